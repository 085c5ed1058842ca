/*
 * Passes the tap on to heightAction when the hero's tile height equals myHeight, and otherwise
 * plays a short failed jump with movement locked.
 */
#include "stage/actions/EventActionHeight.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/scene/world.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"

RT_REGISTER(EventActionHeight) {
  b.Base<EventAction>();
  RT_FIELD(heightAction);
  RT_FIELD(myHeight);
  RT_METHOD(StartEventAction);
}

void EventActionHeight::StartEventAction() {
  CharacterMoveController* mc = Hero::GetMover();
  if (!mc) return;
  // The match is exact, so a hero standing too high hops as well.
  if (mc->myTileHeight == myHeight) {
    if (heightAction) heightAction->StartEventAction();
    return;
  }
  StartRoutine(FailJumpRoutine());
}

rt::Routine EventActionHeight::FailJumpRoutine() {
  rt::Ref<CharacterMoveController> mc(Hero::GetMover());
  if (!mc) co_return;
  mc->moveLockReason.AddLockReason(heightFailJumpStr);
  for (int hop = 0; hop < 2; ++hop) {
    if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->jumpingUpClip);
    rt::GameObject* pic = mc ? mc->graphicTrf.Get() : nullptr;
    if (!pic) break;
    // Starts from basicHeight and not the current position, so hops cannot add up: a base of 4
    // goes to 16 and back to 4, in 0.3 s per hop.
    float base = mc->basicHeight;
    rt::TweenHandle up = rt::DOLocalMoveY(pic, base + 12, 0.15f);
    co_await up;
    // The hero may have gone during the wait. Leaving by break still reaches the lock removal
    // below.
    if (!mc || !mc->graphicTrf) break;
    rt::TweenHandle down = rt::DOLocalMoveY(mc->graphicTrf.Get(), base, 0.15f).SetEase(rt::Ease::InQuad);
    co_await down;
  }
  if (mc) mc->moveLockReason.RemoveLockReason(heightFailJumpStr);
}
