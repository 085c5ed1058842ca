/*
 * Answers taps on the cat with a snore until the power pole is clear, then sends the cat off and
 * shows the key. StartEventAction leads to MakeSleepEffect, which either snores, guarded by
 * effectPlaying, or saves isCatSleepSaver and starts AwakeAnimation. DoInit reads the same flag,
 * so a scene loaded after the waking goes straight to the end state without the walk.
 */
#include "stages/street/AlleySleepingCat.h"

#include <cmath>
#include <vector>

#include "core/GameManager.h"
#include "core/PoolingManagerBase.h"
#include "core/SoundExtensions.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/tween/ease.h"
#include "stage/hero/Hero.h"
#include "stage/hero/SleepZEffect.h"
#include "stages/street/PopEventPowerPole.h"
#include "stages/street/StreetHeldLock.h"

RT_REGISTER(AlleySleepingCat) {
  b.Base<EventAction>();
  RT_FIELD(eventPowerPole);
  RT_FIELD(sleepZPoolManager);
  RT_FIELD(zUpDir);
  RT_FIELD(catAni);
  RT_FIELD(sleepClip);
  RT_FIELD(awakeClip);
  RT_FIELD(isCatSleepSaver);
  RT_FIELD(keyObj);
  RT_FIELD(yMovePosition);
  RT_FIELD(xMovePosition);
  RT_FIELD(MovePosition2_1);
  RT_FIELD(MovePosition2_2);
  RT_FIELD(MovePosition2_3);
  RT_METHOD(MakeSleepEffect);
  RT_METHOD(SetFlip);
}

void AlleySleepingCat::DoInit() {
  isCatSleepSaver.CheckResetDefault();
  if (IsGone()) SetAwake(false);
}

void AlleySleepingCat::StartEventAction() { MakeSleepEffect(); }

void AlleySleepingCat::MakeSleepEffect() {
  GameManager* gm = GameManager::Instance();
  PopEventPowerPole* pole = eventPowerPole.Get();
  if (gm && gm->gameState == GameManager::GameState::Stage && pole && pole->IsClear()) {
    if (IsGone()) return;
    // Saved before the animation starts, so a second tap during the walk stops at IsGone, and a
    // reload midway still finds the cat gone and the key out.
    isCatSleepSaver.SetValue(true);
    StartRoutine(AwakeAnimation());
    return;
  }
  if (effectPlaying) return;
  effectPlaying = true;
  StartRoutine(MakeSleepEffects());
}

void AlleySleepingCat::SetAwake(bool withAnimation) {
  if (withAnimation) {
    StartRoutine(AwakeAnimation());
    return;
  }
  if (keyObj) keyObj->SetActive(true);
  gameObject()->SetActive(false);
}

// The pool's place and the drift switch sides together: unflipped, the Zs start at x -8 and drift
// left; flipped, they start at 8 and drift right.
void AlleySleepingCat::SetFlip(bool fliped) {
  isFliepd = fliped;
  if (PoolingManagerBase* pool = sleepZPoolManager.Get())
    pool->gameObject()->transform.SetLocalPosition(fliped ? rt::Vec3{8, 8, 0} : rt::Vec3{-8, 8, 0});
  zUpDir = fliped ? rt::Vec3{1, 1.5f, 0} : rt::Vec3{-1, 1.5f, 0};
}

AlleySleepingCat::CatPath AlleySleepingCat::ChoosePath(rt::Vec2 heroPosition, rt::Vec2 catPosition) {
  // Equal distances go to B. A hero 40 units aside and 10 up gives 40 > 10, so A; a missing hero,
  // whom AwakeAnimation puts at the cat's own position, gives 0 > 0, so B.
  float dx = std::fabs(heroPosition.x - catPosition.x);
  float dy = std::fabs(heroPosition.y - catPosition.y);
  return dx > dy ? CatPath::A : CatPath::B;
}

void AlleySleepingCat::Play(const char* state) {
  if (rt::Animator* a = catAni.Get()) a->Play(state);
}

// One run lasts 2 x 0.35 + 0.15 = 0.85 seconds, and effectPlaying swallows further snore taps
// until then.
rt::Routine AlleySleepingCat::MakeSleepEffects() {
  rt::Ref<AlleySleepingCat> self(this);
  Play("Shake");
  SoundExtensions::FilterPlay(sleepClip);
  effectPlaying = true;
  for (int i = 0; i < 2; ++i) {
    if (PoolingManagerBase* pool = sleepZPoolManager.Get())
      if (SleepZEffect* z = pool->PopObject<SleepZEffect>()) {
        rt::Vec3 p = pool->gameObject()->transform.Position();
        // With the default zUpDir of (-1, 1.5), a Z ends 18 units left of the pool and 27 above
        // it.
        rt::Vec3 e = p + rt::Vec3{zUpDir.x * 18, zUpDir.y * 18, zUpDir.z * 18};
        z->PlayZ({p.x, p.y}, {e.x, e.y}, 1.5f);
      }
    co_await rt::Seconds(0.35f);
    if (!self) co_return;
  }
  co_await rt::Seconds(0.15f);
  if (!self) co_return;
  effectPlaying = false;
}

rt::Routine AlleySleepingCat::AwakeAnimation() {
  rt::Ref<AlleySleepingCat> self(this);
  {
    // Held by scope, so the early exits taken when the cat is destroyed during a wait release it
    // too.
    StreetHeldLock lock("CatOut");
    Play("EyeBlank");
    co_await rt::Seconds(1);
    if (!self) co_return;
    SoundExtensions::FilterPlay(awakeClip);
    Play("Awake");
    co_await rt::Seconds(0.7f);
    if (!self) co_return;
    rt::Vec3 e = transform().LocalEulerAngles();
    transform().SetLocalEulerAngles({e.x, e.y + 180, e.z});
    if (keyObj) keyObj->SetActive(true);
    co_await rt::Seconds(0.7f);
    if (!self) co_return;

    GameManager* gm = GameManager::Instance();
    Hero* hero = gm ? gm->hero.Get() : nullptr;
    rt::Vec3 cat = transform().Position();
    rt::Vec3 h = hero ? hero->BodyPosition() : cat;
    struct Leg {
      rt::Vec3 to;
      float speed;
    };
    std::vector<Leg> legs;
    if (ChoosePath({h.x, h.y}, {cat.x, cat.y}) == CatPath::A)
      legs = {{yMovePosition, 54}, {xMovePosition, 72}};
    else
      legs = {{MovePosition2_1, 54}, {MovePosition2_2, 54}, {MovePosition2_3, 72}};
    for (size_t i = 0; i < legs.size(); ++i) {
      if (i > 0) {
        Play("Idle");
        co_await rt::Seconds(0.3f);
        if (!self) co_return;
      }
      Play("Walk");
      rt::Vec3 to{legs[i].to.x, legs[i].to.y, transform().Position().z};
      // Speed-based, so the third argument is units per second: the default second leg of path A,
      // from x -18 to 90, takes 108 / 72 = 1.5 seconds.
      co_await rt::DOMove(gameObject(), to, legs[i].speed).SetSpeedBased().SetEase(rt::Ease::Linear);
      if (!self) co_return;
    }
  }  // the lock goes before the cat hides
  gameObject()->SetActive(false);
}
