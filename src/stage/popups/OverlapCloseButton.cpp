/*
 * Sets a marker's place in the row and its dimmed look once, in ActiveObject. LateUpdate then
 * looks up the top pop-up again each time, so the row follows whichever close button is on top.
 */
#include "stage/popups/OverlapCloseButton.h"

#include "engine/render/sprite_renderer.h"
#include "stage/popups/PopEvent.h"
#include "stage/hud/UIManager.h"

RT_REGISTER(OverlapCloseButton) {
  b.Base<PoolObjectBase>();
  RT_FIELD(myRen);
}

void OverlapCloseButton::ActiveObject(int targetIndex) {
  Obj()->SetActive(true);
  myIndex = targetIndex;
  if (myRen) {
    myRen->sortingOrder = -targetIndex;
    myRen->color.a = kDimAlpha;
  }
}

void OverlapCloseButton::LateUpdate() {
  UIManager* ui = UIManager::Instance();
  PopEvent* top = ui ? ui->GetTopPopEvent() : nullptr;
  if (!top || !top->closeButton) return;
  // With the default gap, index 2 sits 24 units left of the close button.
  rt::Vec3 p = top->closeButton->transform.Position() + gap * static_cast<float>(myIndex);
  Trf()->transform.SetPosition(p);
}
