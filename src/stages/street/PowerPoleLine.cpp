/*
 * Moves two lines toward each other while a pointer holds them, and back once it is let go.
 * SetDown and SetUp change isDown together with a lock on closing the close-up, and Tick reads
 * isDown to choose the direction for both lines. A line past its electric mark without the rubber
 * item in hand sets off the pole's animation instead of moving on. Opening the close-up puts the
 * lines at rest, and closing it ends the hold.
 */
#include "stages/street/PowerPoleLine.h"

#include "engine/scene/world.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/PopEvent.h"
#include "stages/street/AlleyPowerPole.h"

RT_REGISTER(PowerPoleLine) {
  RT_FIELD(myPopEvent);
  RT_FIELD(alleyPowerPole);
  RT_FIELD(lockStr);
  RT_FIELD(moveSpeed);
  RT_FIELD(upLine);
  RT_FIELD(downLine);
  RT_FIELD(rubberItem);
  RT_METHOD(SetDown);
  RT_METHOD(SetUp);
  RT_METHOD(SetDefault);
}

void PowerPoleLine::LineInformation::RtReflect(rt::TypeBuilder<LineInformation>& b) {
  RT_FIELD(myTrf);
  RT_FIELD(defaultPosition);
  RT_FIELD(targetPosition);
  RT_FIELD(electricPosition);
}

float PowerPoleLine::LineInformation::Y() const {
  // Without an object the rest height stands in, so the checks below still have a value to
  // compare.
  return myTrf ? myTrf->transform.LocalPosition().y : defaultPosition.y;
}

bool PowerPoleLine::LineInformation::CheckElectricShockComplete() const {
  if (powerPoleLine && powerPoleLine->rubberItem && ItemManager::HeldItem() == powerPoleLine->rubberItem.Get())
    return false;
  // With the default values the line goes down from 60 and the mark is 40: at exactly 40 nothing
  // happens yet, at 39.9 it shocks.
  return IsGoUp() ? Y() > electricPosition.y : Y() < electricPosition.y;
}

bool PowerPoleLine::LineInformation::CheckMeetComplete() const {
  return IsGoUp() ? Y() > targetPosition.y : Y() < targetPosition.y;
}

bool PowerPoleLine::LineInformation::CheckReturnComplete() const {
  return IsGoUp() ? Y() < defaultPosition.y : Y() > defaultPosition.y;
}

void PowerPoleLine::LineInformation::SetGoMeet(float dt) {
  // Tested before the meeting point, because the default mark at 40 is reached before the target
  // at 36.
  if (CheckElectricShockComplete()) {
    if (powerPoleLine) powerPoleLine->PlayPowerPoleAnimation();
    return;
  }
  if (CheckMeetComplete() || !myTrf || !powerPoleLine) return;
  rt::Vec2 v = GetTargetVelocity();
  // The target is checked before the step, so a line may pass it by up to one step: 32 / 60, about
  // 0.53 units, at 60 frames a second.
  float step = powerPoleLine->moveSpeed * dt;
  myTrf->transform.SetLocalPosition(myTrf->transform.LocalPosition() + rt::Vec3{v.x * step, v.y * step, 0});
}

void PowerPoleLine::LineInformation::SetReturn(float dt) {
  if (CheckReturnComplete() || !myTrf || !powerPoleLine) return;
  rt::Vec2 v = GetTargetVelocity();
  // Going back is half as fast again: the 24 units from 36 to 60 take 0.5 seconds at 48, against
  // 0.75 on the way in.
  float step = 1.5f * powerPoleLine->moveSpeed * dt;
  myTrf->transform.SetLocalPosition(myTrf->transform.LocalPosition() - rt::Vec3{v.x * step, v.y * step, 0});
}

void PowerPoleLine::LineInformation::SetDefault() {
  if (!myTrf) return;
  // The rest position has only x and y, so the present depth is carried over.
  float z = myTrf->transform.LocalPosition().z;
  myTrf->transform.SetLocalPosition({defaultPosition.x, defaultPosition.y, z});
}

void PowerPoleLine::DoInit() {
  upLine.powerPoleLine = this;
  downLine.powerPoleLine = this;
  // Drops earlier handlers first, so a second init does not hook them twice.
  Unhook();
  PopEvent* pop = myPopEvent.Get();
  if (!pop) return;
  // Remembered apart from myPopEvent, so Unhook reaches the object that was really hooked even if
  // the field changes.
  hookedPop_ = pop;
  rt::Ref<PowerPoleLine> self(this);
  openId_ = pop->staticOpenAction.Add(
      [self] {
        if (self) self->SetDefault();
      },
      this);
  closeId_ = pop->staticCloseAction.Add(
      [self] {
        if (self) self->SetUp();
      },
      this);
}

void PowerPoleLine::Unhook() {
  if (PopEvent* pop = hookedPop_.Get()) {
    pop->staticOpenAction.RemoveOwner(this);
    pop->staticCloseAction.RemoveOwner(this);
  }
  hookedPop_ = nullptr;
}

void PowerPoleLine::SetDefault() {
  // The hold ends first, or the next Tick would pull the lines in again.
  SetUp();
  upLine.SetDefault();
  downLine.SetDefault();
}

void PowerPoleLine::SetDown() {
  isDown = true;
  if (UIManager* ui = UIManager::Instance()) ui->popEventCloseLockReason.AddLockReason(lockStr);
}

void PowerPoleLine::SetUp() {
  isDown = false;
  if (UIManager* ui = UIManager::Instance()) ui->popEventCloseLockReason.RemoveLockReason(lockStr);
}

void PowerPoleLine::PlayPowerPoleAnimation() {
  if (AlleyPowerPole* pole = alleyPowerPole.Get()) pole->PlayPowerPoleAnimation();
}

void PowerPoleLine::OnPointerDown(rt::PointerEventData&) { SetDown(); }
void PowerPoleLine::OnPointerUp(rt::PointerEventData&) { SetUp(); }

void PowerPoleLine::Tick(float dt) {
  // Set on each tick as well, so the movement does not rely on DoInit having run first.
  upLine.powerPoleLine = this;
  downLine.powerPoleLine = this;
  if (isDown) {
    upLine.SetGoMeet(dt);
    downLine.SetGoMeet(dt);
  } else {
    upLine.SetReturn(dt);
    downLine.SetReturn(dt);
  }
}

void PowerPoleLine::Update() { Tick(rt::Time::deltaTime()); }

// Hidden with its close-up (or gone): a hold cannot outlive it.
void PowerPoleLine::OnDisable() {
  if (isDown) SetUp();
}

void PowerPoleLine::OnDestroy() {
  if (isDown) SetUp();
  // Takes the handlers off, so the close-up keeps none for a component that is gone.
  Unhook();
}
