/*
 * Plays two things for a sleeping character: a short burst of sleep marks on a tap, and a long
 * scripted wake-up that ends with the sleeper gone and a key shown. The wake-up is one coroutine
 * that drives camera, sleeper and hero in turn, with its waits setting the timing. It is started
 * through a separate host and so checks after its waits that this component still exists. SetAwake
 * reaches the same end state at once, and both share isPlayedFoodAnimation, so the scene cannot
 * start after either.
 */
#include "stages/home/SleepNpcPuzzle.h"

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/PoolingManagerBase.h"
#include "core/SoundExtensions.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/tween/ease.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/hero/SleepZEffect.h"
#include "stage/npc/HumanNpc.h"
#include "stage/hud/UIManager.h"
#include "stages/home/ApartDish.h"
#include "stages/home/ApartHost.h"

RT_REGISTER(SleepNpcPuzzle) {
  b.Base<EventAction>();
  RT_FIELD(popEventDish);
  RT_FIELD(touchThingObj);
  RT_FIELD(lastKeyObj);
  RT_FIELD(dishObj);
  RT_FIELD(humanNpc);
  RT_FIELD(smellEffectObj);
  RT_FIELD(sleepZPoolManager);
  RT_FIELD(sleepClip);
  RT_FIELD(sleepSprite);
  RT_FIELD(awakeSprite);
  RT_FIELD(blanketRen);
  RT_FIELD(blanketOffSprite);
  RT_FIELD(dishFrontPosition);
  RT_FIELD(heroRightPosition);
  RT_FIELD(zoomTrf);
  RT_FIELD(awakeEventLockStr);
  RT_FIELD(blanketOffClip);
  RT_FIELD(jumpClip);
  RT_FIELD(dishClip);
  RT_METHOD(MakeSleepEffect);
  RT_METHOD(PlayGetFoodAnimation);
}

namespace {
void Show(const rt::Ref<rt::GameObject>& go, bool b) {
  if (go) go->SetActive(b);
}
// The object that is moved and hidden as the sleeper: myTrf when it is set, otherwise the
// component's own object. The npc must not be null.
rt::GameObject* NpcTrf(HumanNpc* npc) { return npc->myTrf ? npc->myTrf.Get() : npc->gameObject(); }
Hero* TheHero() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->hero.Get() : nullptr;
}
}  // namespace

void SleepNpcPuzzle::StartEventAction() { MakeSleepEffect(); }

void SleepNpcPuzzle::MakeSleepEffect() {
  // Taps during a burst are dropped. The flag clears about 0.85 s after the start: 0.35 s between
  // the two marks and 0.5 s after the second.
  if (effectPlaying) return;
  effectPlaying = true;
  StartRoutine(SleepMarkRoutine());
}

rt::Routine SleepNpcPuzzle::SleepMarkRoutine() {
  SoundExtensions::FilterPlay(sleepClip);
  for (int i = 0; i < 2; ++i) {
    if (i > 0) co_await rt::Seconds(0.35f);
    if (PoolingManagerBase* pool = sleepZPoolManager.Get())
      if (SleepZEffect* z = pool->PopObject<SleepZEffect>()) {
        rt::Vec3 p = pool->gameObject()->transform.Position();
        z->PlayZ({p.x, p.y}, {p.x - 36, p.y + 54}, 3);
      }
  }
  co_await rt::Seconds(0.5f);
  effectPlaying = false;
}

// Puts the room in its final state without the scene. Keep it in step with the end of
// WakeUpRoutine, which makes the same changes one at a time.
void SleepNpcPuzzle::SetAwake() {
  isPlayedFoodAnimation = true;
  Show(touchThingObj, false);
  Show(dishObj, false);
  Show(smellEffectObj, false);
  Show(lastKeyObj, true);
  if (HumanNpc* npc = humanNpc.Get()) NpcTrf(npc)->SetActive(false);
  if (blanketRen) blanketRen->sprite = blanketOffSprite;
}

void SleepNpcPuzzle::PlayGetFoodAnimation() {
  if (isPlayedFoodAnimation) return;
  // Set before the routine starts, so a second call during the scene cannot start another one.
  isPlayedFoodAnimation = true;
  apart::SequenceHost(this)->StartRoutine(WakeUpRoutine());
}

rt::Routine SleepNpcPuzzle::WakeUpRoutine() {
  // A weak handle to this component, tested after the waits: members may be touched only while it
  // still holds.
  rt::Ref<SleepNpcPuzzle> self(this);
  isWakeUpRunning = true;
  // Lives in the coroutine frame, so it lasts through all the waits and ends with the routine,
  // whichever exit is taken.
  apart::HeldLock lock(awakeEventLockStr);
  CameraController* cam = CameraController::Current();
  rt::Ref<rt::GameObject> rig(cam ? cam->Rig() : nullptr);
  // The camera's starting place, kept for the way back. Its z is also used in the move to zoomTrf,
  // so the camera only pans in the plane.
  rt::Vec3 camBack = rig ? rig->transform.Position() : rt::Vec3{};
  if (cam) cam->DoSetZoom(1.5f, 1, rt::Ease::OutQuad);
  if (rig && zoomTrf) {
    rt::Vec3 z = zoomTrf->transform.Position();
    co_await rt::DOMove(rig.Get(), {z.x, z.y, camBack.z}, 1);
    if (!self) co_return;
  }
  if (!self) co_return;

  Hero* hero = TheHero();
  // Decided once, before anyone moves, and used for the rest of the scene. At 18 units a tile, the
  // default tile (-2, 19) is (-36, 342), the same point as dishFrontPosition: a hero there stands
  // where the sleeper will land and has to step aside.
  bool heroBeside = hero && hero->GetHeroTilePosition() == heroRightPosition;
  CharacterAnimationController* heroAnim = hero ? hero->characterAnimationController.Get() : nullptr;
  HumanNpc* npc = humanNpc.Get();
  rt::SpriteRenderer* body = npc ? npc->visualRen.Get() : nullptr;
  auto picture = [&](const rt::SpritePtr& s) {
    if (body) body->sprite = s;
  };

  // Two blinks between the sleeping and the waking picture, set by hand. The animator is enabled
  // only after the last of them.
  picture(sleepSprite);
  co_await rt::Seconds(0.2f);
  if (!self) co_return;
  picture(awakeSprite);
  co_await rt::Seconds(0.2f);
  if (!self) co_return;
  picture(sleepSprite);
  co_await rt::Seconds(0.2f);
  if (!self) co_return;
  picture(awakeSprite);
  co_await rt::Seconds(0.5f);
  if (!self) co_return;

  if (npc && npc->visualAnim) npc->visualAnim->SetEnabled(true);
  if (npc) npc->SetDir(Dir4::Down);
  if (blanketRen) blanketRen->sprite = blanketOffSprite;
  // Draws the sleeper just above the blanket, for example 6 over a blanket at 5. The order goes
  // back to 0 once the dish is taken.
  if (body && blanketRen) body->sortingOrder = blanketRen->sortingOrder + 1;
  SoundExtensions::FilterPlay(blanketOffClip);
  if (heroBeside && heroAnim) heroAnim->SetDir(Dir4::Left);
  co_await rt::Seconds(0.5f);
  if (!self) co_return;

  if (npc) {
    npc->SetDir(Dir4::Right);
    rt::GameObject* t = NpcTrf(npc);
    // The world position is read before the parent is dropped and set again after, so the sleeper
    // does not shift when it leaves its parent.
    rt::Vec3 world = t->transform.Position();
    t->SetParent(nullptr);
    t->transform.SetPosition(world);
    npc->PlayJumpAnimation(dishFrontPosition, 12, 0.3f);
  }
  SoundExtensions::FilterPlay(jumpClip);
  if (!heroBeside && heroAnim) heroAnim->SetDir(Dir4::Right);
  co_await rt::Seconds(0.1f);
  if (!self) co_return;

  // Both branches take 0.2 s after the 0.1 s above, which adds up to the 0.3 given to the jump, so
  // the shadow comes on at the landing whether or not the hero steps aside.
  if (heroBeside && hero && hero->characterMoveController) {
    if (heroAnim) heroAnim->MoveAnimationActive(true);
    rt::Vec3 hp = hero->gameObject()->transform.Position();
    rt::RoutineHandle step = hero->characterMoveController->PlayAutoMove({hp.x + 18, hp.y}, 0.2f);
    co_await step;
    if (!self) co_return;
    if (heroAnim) heroAnim->MoveAnimationActive(false);
  } else {
    co_await rt::Seconds(0.2f);
    if (!self) co_return;
  }
  if (npc && npc->shadowObj) npc->shadowObj->SetActive(true);
  co_await rt::Seconds(0.3f);
  if (!self) co_return;

  if (npc) npc->SetDir(Dir4::Up);
  co_await rt::Seconds(0.3f);
  if (!self) co_return;

  SoundExtensions::FilterPlay(dishClip);
  if (npc) npc->SetItemOn();
  Show(touchThingObj, false);
  Show(dishObj, false);
  Show(smellEffectObj, false);
  Show(lastKeyObj, true);
  co_await rt::Seconds(0.3f);
  if (!self) co_return;

  // Zoom and pan back are not awaited; they run while the sleeper starts to walk off.
  if (CameraController* c = CameraController::Current()) c->DoSetZoom(1, 1, rt::Ease::OutQuad);
  if (rig) rt::DOMove(rig.Get(), camBack, 1);
  if (body) body->sortingOrder = 0;
  if (npc) npc->SetDir(Dir4::Down);
  if (heroBeside && heroAnim && npc) heroAnim->LookCorOn(NpcTrf(npc));

  // Each leg runs along one axis. From the default landing point (-36, 342) that is 54 down, 54
  // right and 36 down, with a 0.3 s pause between legs.
  const rt::Vec2 path[] = {{-36, 288}, {18, 288}, {18, 252}};
  for (int i = 0; i < 3 && npc; ++i) {
    if (i > 0) co_await rt::Seconds(0.3f);
    if (!self) co_return;
    rt::RoutineHandle walk = npc->PlayMove(path[i], 54, true);
    co_await walk;
    if (!self) co_return;
  }

  if (npc) NpcTrf(npc)->SetActive(false);
  // Ends the following look started before the walk, under the same heroBeside condition.
  if (heroBeside && heroAnim) heroAnim->LookCorOff();
  isWakeUpRunning = false;
}
