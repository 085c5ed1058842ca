#include "stages/school/SchoolRooftopPlusBuild.h"

#include "core/PoolObjectBase.h"
#include "core/PoolingManagerBase.h"
#include "core/SaverSupport.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/actions/EventObject.h"
#include "stage/build/BuildObject.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/hints/HintInformation.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/StageInformation.h"
#include "stages/school/EventActionSchoolLadderClimb.h"
#include "stages/school/EventActionSchoolNetEgg.h"

RT_REGISTER(SchoolRooftopPlusBuild) {
  RT_FIELD(myRoomInformation);
  RT_FIELD(addBlockObj);
  RT_FIELD(canclimbPositions);
  RT_FIELD(isOnRooftop);
  RT_FIELD(ladderPoolingManager);
  RT_FIELD(ordinaryPivots);
  RT_FIELD(onTheRoofPivots);
  RT_FIELD(eventActionSchoolNetEgg);
  RT_FIELD(rooftopLockStr);
  RT_METHOD(HintTriggerPassCheckOnRoof);
}

void SchoolRooftopPlusBuild::DoInit() {
  if (!hooked_) {
    hooked_ = true;
    if (StageInformation* stage = StageInformation::Current()) {
      rt::Ref<SchoolRooftopPlusBuild> self(this);
      stage->afterInitActions.Add([self] {
        if (self) self->AfterInit();
      });
    }
  }
  if (saver_support::IsResetRequested()) isOnRooftop.SetDefault();
  SetOnTheRoof(isOnRooftop.GetValue());
  if (isOnRooftop.GetValue()) StartRoutine(SetParentAfter());
}

void SchoolRooftopPlusBuild::AfterInit() { SetOnTheRoof(isOnRooftop.GetValue()); }

void SchoolRooftopPlusBuild::SetOnTheRoof(bool on) {
  if (addBlockObj) addBlockObj->SetActive(!on);
  if (PoolingManagerBase* pool = ladderPoolingManager.Get()) {
    for (auto& used : pool->popList) {
      PoolObjectBase* o = used.Get();
      if (!o) continue;
      rt::GameObject* go = o->gameObject();
      if (EventObject* eo = go->GetComponentInChildren<EventObject>(true)) eo->eventGetPivots = on ? onTheRoofPivots : ordinaryPivots;
      if (auto* climb = go->GetComponentInChildren<EventActionSchoolLadderClimb>(true)) climb->SetActions(on);
    }
  }
  if (EventActionSchoolNetEgg* egg = eventActionSchoolNetEgg.Get()) egg->SetPivotsOnRoof(on);
}

// The hero is held for two frames while the build system puts the ladders back.
rt::Routine SchoolRooftopPlusBuild::SetParentAfter() {
  CharacterMoveController* mover = Hero::GetMover();
  if (mover) {
    mover->moveLockReason.AddLockReason(rooftopLockStr);
    lockHeld_ = true;
  }
  co_await rt::Frames(2);
  if (lockHeld_) {
    lockHeld_ = false;
    if (CharacterMoveController* m = Hero::GetMover()) m->moveLockReason.RemoveLockReason(rooftopLockStr);
  }
}

void SchoolRooftopPlusBuild::OnDisable() {
  if (!lockHeld_) return;
  lockHeld_ = false;
  if (CharacterMoveController* m = Hero::GetMover()) m->moveLockReason.RemoveLockReason(rooftopLockStr);
}

rt::Vec2i SchoolRooftopPlusBuild::GetClimbTilePosition(rt::Vec2i relative) {
  rt::Vec2i origin = myRoomInformation ? myRoomInformation->OriginTile() : rt::Vec2i{0, 0};
  return {origin.x + relative.x, origin.y + relative.y};
}

rt::Vec3 SchoolRooftopPlusBuild::GetClimbWorldPosition(rt::Vec2i relative) {
  rt::Vec3 o = myRoomInformation ? myRoomInformation->OriginPosition() : rt::Vec3{};
  return {o.x + relative.x * 18.0f, o.y + relative.y * 18.0f, o.z};
}

bool SchoolRooftopPlusBuild::CheckContainsCanClimbPositon(rt::Vec2i tile) {
  for (rt::Vec2i rel : canclimbPositions) {
    rt::Vec2i t = GetClimbTilePosition(rel);
    if (t.x == tile.x && t.y == tile.y) return true;
  }
  return false;
}

void SchoolRooftopPlusBuild::HintTriggerPassCheckOnRoof() {
  EventActionSchoolNetEgg* egg = eventActionSchoolNetEgg.Get();
  EventActionGetItem* get = egg ? egg->getItemAction.Get() : nullptr;
  HintInformation::HintTriggerInformation::Answer(isOnRooftop.GetValue() || (get && get->CheckIsGet()));
}
