/*
 * Answers a tap on the egg according to where the hero stands. On the rooftop the tap is handed to
 * getItemAction; otherwise DoubleJump hops the hero in place and then plays the too-high line.
 * lockHeld_ links the parts: it blocks a second hop routine while one runs, and tells OnDisable
 * whether a move lock is still to be given back.
 */
#include "stages/school/EventActionSchoolNetEgg.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/tween/ease.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/actions/EventObject.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stages/school/SchoolRooftopPlusBuild.h"

RT_REGISTER(EventActionSchoolNetEgg) {
  b.Base<EventAction>();
  RT_FIELD(tooHighDialogueSet);
  RT_FIELD(eventGetPivotsOnRoof);
  RT_FIELD(eventGetPivotsOffRoof);
  RT_FIELD(schoolRooftopPlusBuild);
  RT_FIELD(getItemAction);
  RT_METHOD(StartEventAction);
}

void EventActionSchoolNetEgg::SetPivotsOnRoof(bool on) {
  if (EventObject* eo = eventObject.Get()) eo->eventGetPivots = on ? eventGetPivotsOnRoof : eventGetPivotsOffRoof;
}

void EventActionSchoolNetEgg::StartEventAction() {
  SchoolRooftopPlusBuild* roof = schoolRooftopPlusBuild.Get();
  if (roof && roof->isOnRooftop.GetValue()) {
    if (EventActionGetItem* get = getItemAction.Get()) get->StartEventAction();
    return;
  }
  if (!lockHeld_) StartRoutine(DoubleJump());
}

rt::Routine EventActionSchoolNetEgg::DoubleJump() {
  CharacterMoveController* mover = Hero::GetMover();
  if (!mover) co_return;
  mover->moveLockReason.AddLockReason(lockStr);
  lockHeld_ = true;
  for (int hop = 0; hop < 2; ++hop) {
    SoundExtensions::PlayCommon(&SoundManager::jumpingUpClip);
    // Without a graphic the wait is 0.3 s, equal to 0.15 up plus 0.15 down, so the two hops last
    // 0.6 s either way.
    if (rt::GameObject* g = mover->graphicTrf.Get()) {
      co_await rt::DOLocalMoveY(g, mover->basicHeight + 12, 0.15f);
      co_await rt::DOLocalMoveY(g, mover->basicHeight, 0.15f).SetEase(rt::Ease::InQuad);
    } else {
      co_await rt::Seconds(0.3f);
    }
  }
  lockHeld_ = false;
  // The mover is fetched anew, as the one locked above may be gone after the waits.
  if (CharacterMoveController* m = Hero::GetMover()) m->moveLockReason.RemoveLockReason(lockStr);
  if (tooHighDialogueSet.Count() > 0) DialougeStatic::PlayThis(tooHighDialogueSet, nullptr, true);
}

void EventActionSchoolNetEgg::OnDisable() {
  if (!lockHeld_) return;
  lockHeld_ = false;
  if (CharacterMoveController* m = Hero::GetMover()) m->moveLockReason.RemoveLockReason(lockStr);
}
