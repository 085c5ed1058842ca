/*
 * Hands opening and closing to UIManager and adds the sound, the room tint and the opening actions
 * around it. Both closing methods do nothing while popEventCloseLockReason is locked. While the
 * pop-up is on and follows the camera, LateUpdate keeps it at the camera pivot, shifted by its
 * place in the stack.
 */
#include "stage/popups/PopEvent.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/render/sprite_renderer.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/StageInformation.h"
#include "stage/hud/UIManager.h"

RT_REGISTER(PopEvent) {
  RT_FIELD(myObj);
  RT_FIELD(closeButton);
  RT_FIELD(closeButtonRen);
  RT_FIELD(backgroundRen);
  RT_FIELD(isUseCustomBackGroundColor);
  RT_FIELD(isWall);
  RT_FIELD(isCamFollow);
  RT_METHOD(PopOn);
  RT_METHOD(PopOff);
  RT_METHOD(PopOffNoSound);
  RT_METHOD(SetCamFollow);
}

void PopEvent::PopOn() {
  // Lets the end of the method test that this pop-up still exists before it runs staticOpenAction.
  rt::Ref<PopEvent> self(this);
  if (UIManager* ui = UIManager::Instance()) ui->PopOn(this);
  UIManager::PlayCommonSound(&SoundManager::pushButtonClip);
  if (!isUseCustomBackGroundColor && backgroundRen) {
    GameManager* gm = GameManager::Instance();
    StageInformation* stage = gm ? gm->targetStageInformation.Get() : nullptr;
    if (RoomInformation* room = stage ? stage->targetRoomInformation.Get() : nullptr)
      backgroundRen->color = isWall ? room->wallColor : room->groundColor;
  }
  if (self && !staticOpenAction.Empty()) staticOpenAction.Invoke();
}

void PopEvent::PopOff() {
  UIManager* ui = UIManager::Instance();
  // Tested before the sound, so a refused close is silent too.
  if (ui && ui->popEventCloseLockReason.IsLock()) return;
  if (ui) ui->PopOff(this);
  UIManager::PlayCommonSound(&SoundManager::closeBackButtonClip);
}

void PopEvent::PopOffNoSound() {
  UIManager* ui = UIManager::Instance();
  if (ui && ui->popEventCloseLockReason.IsLock()) return;
  if (ui) ui->PopOff(this);
}

void PopEvent::SetCamFollow(bool b) { isCamFollow = b; }

void PopEvent::LateUpdate() {
  if (!isCamFollow || !isOn) return;
  UIManager* ui = UIManager::Instance();
  float gap = ui ? ui->popEventGap : 320.0f;
  rt::Vec3 base = UIManager::CameraPivotPosition();
  rt::Vec3 pos = transform().Position();
  // With a gap of 320, index 0 sits on the pivot and index 1 sits 320 above it. The window keeps
  // its own z.
  rt::Vec3 want{base.x, base.y + gap * static_cast<float>(myIndex), pos.z};
  if (want.x != pos.x || want.y != pos.y) transform().SetPosition(want);
}
