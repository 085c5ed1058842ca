#include "custom/MyRoomTrashCan.h"

#include "engine/ui/rect_transform.h"
#include "ui/UiTween.h"

RT_REGISTER(MyRoomTrashCan) {
  RT_FIELD(myTrf);
  RT_FIELD(rotTime);
}

void MyRoomTrashCan::DoOn(bool ins) {
  rt::RectTransform* trf = myTrf.Get();
  UiTween::Kill(trf);
  if (ins)
    UiTween::SetAnchorY(trf, -24);
  else
    UiTween::AnchorY(trf, -24, 0.3f);
}

void MyRoomTrashCan::DoOff(bool ins) {
  rt::RectTransform* trf = myTrf.Get();
  UiTween::Kill(trf);
  if (ins)
    UiTween::SetAnchorY(trf, 24);
  else
    UiTween::AnchorY(trf, 24, 0.3f);
}
