/*
 * Runs a sleeper who shows a sleep effect when tapped and wakes when TryWakeUpHero finds the hero
 * on one of the listed tiles. Waking saves a flag, plays a jump, swaps the sleeper for a standing
 * man behind a fade and frees the seats he blocked. DoInit restores that end state from the flag
 * without the animation. Once he is awake, the same call only plays the standing man's reaction.
 */
#include "stages/street/EventActionSubwaySleepboy.h"

#include <algorithm>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "core/PoolingManagerBase.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "stage/build/GroundSpace.h"
#include "stage/hero/Hero.h"
#include "stage/hero/SleepZEffect.h"
#include "stages/street/StreetHeldLock.h"

RT_REGISTER(EventActionSubwaySleepboy) {
  b.Base<EventAction>();
  RT_FIELD(isWakeUpSaver);
  RT_FIELD(myRen);
  RT_FIELD(sleepSprite);
  RT_FIELD(wakeUpSprite);
  RT_FIELD(sleeperObj);
  RT_FIELD(touchObj);
  RT_FIELD(wakeUpManObj);
  RT_FIELD(standingAnim);
  RT_FIELD(groundSpace);
  RT_FIELD(deletePutSpaces);
  RT_FIELD(sleepZPoolManager);
  RT_FIELD(sleepClip);
  RT_FIELD(makeSoundCheckPositions);
  RT_FIELD(makeSoundCheckPositionsStanding);
  RT_FIELD(seatPostion);
  RT_FIELD(jumpTrf);
  RT_FIELD(lockReason);
  RT_METHOD(MakeSleepEffect);
  RT_METHOD(TryWakeUpHero);
  RT_METHOD(PlayWakeUpAnimation);
}

void EventActionSubwaySleepboy::DoInit() {
  isWakeUpSaver.CheckResetDefault();
  SetWakeUp(isWakeUpSaver.GetValue());
}

// Waking also takes the sleeper's tiles off the seats' lock list. Passing false does not put them
// back; it only switches the two objects.
void EventActionSubwaySleepboy::SetWakeUp(bool b) {
  if (rt::GameObject* me = sleeperObj ? sleeperObj.Get() : nullptr) me->SetActive(!b);
  if (wakeUpManObj) wakeUpManObj->SetActive(b);
  if (!b) return;
  if (GroundSpace* seats = groundSpace.Get()) {
    auto& locked = seats->lockV2List;
    // Removes every copy of the tile and does nothing if it is absent, so waking twice does no
    // harm.
    for (const rt::Vec2i& t : deletePutSpaces) locked.erase(std::remove(locked.begin(), locked.end(), t), locked.end());
  }
}

void EventActionSubwaySleepboy::StartEventAction() { MakeSleepEffect(); }

void EventActionSubwaySleepboy::MakeSleepEffect() {
  if (effectPlaying) return;
  // Set before the routine starts, so taps during the effect are dropped. The routine clears it
  // after two waits of 0.35 seconds and one of 0.5, about 1.2 seconds in all.
  effectPlaying = true;
  StartRoutine(MakeSleepEffects());
}

rt::Routine EventActionSubwaySleepboy::MakeSleepEffects() {
  // The object may be destroyed during a wait, so this Ref is tested after each one before a
  // member is touched.
  rt::Ref<EventActionSubwaySleepboy> self(this);
  SoundExtensions::FilterPlay(sleepClip);
  effectPlaying = true;
  for (int i = 0; i < 2; ++i) {
    if (PoolingManagerBase* pool = sleepZPoolManager.Get())
      if (SleepZEffect* z = pool->PopObject<SleepZEffect>()) {
        rt::Vec3 p = pool->gameObject()->transform.Position();
        // Each Z starts at the pool's position and ends 18 to the right and 27 up.
        z->PlayZ({p.x, p.y}, {p.x + 18, p.y + 27}, 1.5f);
      }
    co_await rt::Seconds(0.35f);
    if (!self) co_return;
  }
  co_await rt::Seconds(0.5f);
  if (!self) co_return;
  effectPlaying = false;
}

rt::Vec2i EventActionSubwaySleepboy::TileOf(rt::GameObject* go) const {
  // Without an object the tile of this component is used, so a missing standing man is measured
  // from here.
  rt::Vec3 p = go ? go->transform.Position() : transform().Position();
  return MyExtensions::GetTilePosition({p.x, p.y});
}

void EventActionSubwaySleepboy::TryWakeUpHero() {
  GameManager* gm = GameManager::Instance();
  Hero* hero = gm ? gm->hero.Get() : nullptr;
  if (!hero) return;
  rt::Vec3 hp = hero->BodyPosition();
  rt::Vec2i heroTile = MyExtensions::GetTilePosition({hp.x, hp.y});
  if (!IsAwake()) {
    rt::Vec2i me = TileOf(gameObject());
    // The listed positions are offsets from the sleeper's tile: with him on (4, 2), an offset of
    // (1, 0) matches a hero on (5, 2).
    for (const rt::Vec2i& o : makeSoundCheckPositions)
      if (heroTile == rt::Vec2i{me.x + o.x, me.y + o.y}) {
        PlayWakeUpAnimation();
        return;
      }
    return;
  }
  // Once awake, offsets are taken from the standing man's tile and use their own list, as he may
  // stand elsewhere.
  rt::Vec2i man = TileOf(wakeUpManObj.Get());
  for (const rt::Vec2i& o : makeSoundCheckPositionsStanding)
    if (heroTile == rt::Vec2i{man.x + o.x, man.y + o.y}) {
      if (rt::Animator* a = standingAnim.Get()) a->Play("StandingAwake");
      return;
    }
}

void EventActionSubwaySleepboy::PlayWakeUpAnimation() {
  // A second sound during the animation must not start it again.
  if (isWakeUpPlaying) return;
  isWakeUpPlaying = true;
  StreetHeldLock::Host(this)->StartRoutine(WakeUpAnimation());
}

rt::Routine EventActionSubwaySleepboy::WakeUpAnimation() {
  rt::Ref<EventActionSubwaySleepboy> self(this);
  {
    // The lock lives as long as this block, so it ends on each early co_return as well as on the
    // normal way out, ahead of the fade in.
    StreetHeldLock lock(lockReason);
    // Saved before the first wait, so if the stage is left during the animation he is awake on the
    // next start.
    isWakeUpSaver.SetValue(true);
    if (myRen) myRen->sprite = wakeUpSprite;
    SoundExtensions::PlayCommon(&SoundManager::jumpingUpClip);
    rt::Ref<rt::GameObject> jump(jumpTrf.Get());
    if (jump) {
      // A hop of 21 units above the seat and back, 0.175 seconds each way. Without a jump object
      // the hop is skipped and the rest still runs.
      co_await rt::DOLocalMoveY(jump.Get(), seatPostion + 21, 0.175f);
      if (!self || !jump) co_return;
      co_await rt::DOLocalMoveY(jump.Get(), seatPostion, 0.175f).SetEase(rt::Ease::InQuad);
      if (!self) co_return;
    }
    co_await rt::Seconds(0.7f);
    if (!self) co_return;
    if (CameraController* cam = CameraController::Current()) co_await cam->DoFadeOut(0.3f);
    if (!self) co_return;
    // The swap waits for the fade out to finish, so it is not seen.
    if (wakeUpManObj) wakeUpManObj->SetActive(true);
    if (jumpTrf) jumpTrf->SetActive(false);
    if (touchObj) touchObj->SetActive(false);
    co_await rt::Seconds(0.5f);
    if (!self) co_return;
  }
  // Completes the swap by hiding the sleeper's object and freeing his tiles, the same call DoInit
  // makes for a saved wake-up.
  SetWakeUp(true);
  isWakeUpPlaying = false;
  // No member is used after this wait, so self needs no further test.
  if (CameraController* cam = CameraController::Current()) co_await cam->DoFadeIn(0.3f);
}
