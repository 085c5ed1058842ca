/*
 * Slides the trash can between its shown and hidden heights and turns its lid as the pointer
 * enters and leaves. coverOpen changes at once, without waiting for the lid's tween.
 */
#include "custom/MyRoomTrashCan.h"

#include "engine/motion/motion.h"
#include "engine/ui/rect_transform.h"
#include "ui/UiTween.h"

RT_REGISTER(MyRoomTrashCan) {
  RT_FIELD(myTrf);
  RT_FIELD(coverTrf);
  RT_FIELD(rotTime);
  RT_METHOD(CoverOpen);
  RT_METHOD(CoverClose);
}

void MyRoomTrashCan::DoOn(bool ins) {
  rt::RectTransform* trf = myTrf.Get();
  // Ends a slide still under way, so that it cannot pull the can back after a quick change.
  UiTween::Kill(trf);
  if (ins)
    UiTween::SetAnchorY(trf, kOnY);
  else
    UiTween::AnchorY(trf, kOnY, 0.3f);
}

void MyRoomTrashCan::DoOff(bool ins) {
  rt::RectTransform* trf = myTrf.Get();
  UiTween::Kill(trf);
  if (ins)
    UiTween::SetAnchorY(trf, kOffY);
  else
    UiTween::AnchorY(trf, kOffY, 0.3f);
}

void MyRoomTrashCan::CoverOpen() {
  // Set before the lid is looked up, so the state holds even without one.
  coverOpen = true;
  if (rt::GameObject* lid = coverTrf.Get()) {
    rt::KillTweensOf(lid);
    rt::DOLocalRotateZ(lid, kLidOpenAngle, rotTime);
  }
}

void MyRoomTrashCan::CoverClose() {
  coverOpen = false;
  if (rt::GameObject* lid = coverTrf.Get()) {
    rt::KillTweensOf(lid);
    rt::DOLocalRotateZ(lid, 0, rotTime);
  }
}

void MyRoomTrashCan::OnPointerEnter(rt::PointerEventData&) { CoverOpen(); }

void MyRoomTrashCan::OnPointerExit(rt::PointerEventData&) { CoverClose(); }
