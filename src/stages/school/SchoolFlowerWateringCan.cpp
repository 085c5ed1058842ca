/*
 * Runs one pour as a coroutine: the can is placed by the pot, tips, shows water, rights itself and
 * hides, while a lock keeps the hero from moving. PlayWateringAnimation starts it, and the routine
 * takes the lock and the tap listener near its start and gives both back near its end; OnDisable
 * gives them back when the can is hidden early. Touches in between pass from OnTouchBegan to
 * KeepTap, and the routine replays the kept one last. Whether the puzzle is solved is read once,
 * before the tilt, and selects the ending.
 */
#include "stages/school/SchoolFlowerWateringCan.h"

#include "core/SoundExtensions.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/items/ItemManager.h"
#include "stages/school/SchoolFlowerPlantPuzzle.h"
#include "core/MyExtensions.h"
#include "engine/input/input.h"
#include "stage/touch/TouchController.h"
#include "stage/touch/TouchThing.h"

RT_REGISTER(SchoolFlowerWateringCan) {
  RT_FIELD(schoolFlowerPlantPuzzle);
  RT_FIELD(myRen);
  RT_FIELD(waterRen);
  RT_FIELD(myTrf);
  RT_FIELD(visualTrf);
  RT_FIELD(waterOnCan);
  RT_FIELD(waterOffCan);
  RT_FIELD(addPosition);
  RT_FIELD(wateringClip);
  RT_FIELD(targetRot);
  RT_FIELD(waterStart);
  RT_FIELD(waterEnd);
  RT_FIELD(wateringMoveLockStr);
}

namespace school_can {
CharacterAnimationController* HeroLooks() {
  Hero* h = Hero::Get();
  return h ? h->characterAnimationController.Get() : nullptr;
}
void ShowRen(const rt::Ref<rt::SpriteRenderer>& r, bool b) {
  if (r) r->gameObject()->SetActive(b);
}
}  // namespace school_can

rt::RoutineHandle SchoolFlowerWateringCan::PlayWateringAnimation(rt::Vec3 potPosition, rt::GameObject* pot) {
  rt::GameObject* t = myTrf ? myTrf.Get() : gameObject();
  t->SetActive(true);
  pouringPot_ = pot;
  // A tap left over from an earlier pour must not be replayed at the end of this one.
  queued_ = nullptr;
  playing_ = StartRoutine(WateringAnimation(potPosition));
  return playing_;
}

void SchoolFlowerWateringCan::ReleaseLock() {
  // Both the end of the routine and OnDisable come here; the flag makes the second call do
  // nothing.
  if (!lockHeld_) return;
  lockHeld_ = false;
  if (CharacterMoveController* mover = Hero::GetMover()) mover->moveLockReason.RemoveLockReason(wateringMoveLockStr);
}

// The can's object hidden mid-pour (a scene change) never leaves the hero
// locked, and a kept tap is dropped with it.
void SchoolFlowerWateringCan::OnDisable() {
  ListenForTaps(false);
  queued_ = nullptr;
  ReleaseLock();
}

void SchoolFlowerWateringCan::ListenForTaps(bool on) {
  TouchController* tc = TouchController::Instance();
  // Asking for the current state again does nothing, so the callback is not added twice. With no
  // controller, switching off still clears the flag, so a later switch on registers afresh.
  if (on == listening_ || !tc) {
    if (!on) listening_ = false;
    return;
  }
  listening_ = on;
  if (on) {
    rt::Ref<SchoolFlowerWateringCan> self(this);
    tc->TouchActionAdd([self] {
      if (self) self->OnTouchBegan();
    }, this);
  } else {
    tc->TouchActionRemove(this);
  }
}

// The touch controller drops taps while the hero is locked; read the new
// touch here the way it would have.
void SchoolFlowerWateringCan::OnTouchBegan() {
  TouchController* tc = TouchController::Instance();
  if (!tc) return;
  for (int i = 0; i < rt::Input::TouchCount(); ++i) {
    rt::Touch t = rt::Input::GetTouch(i);
    if (t.phase != rt::TouchPhase::Began) continue;
    // A new touch on the UI ends the scan, even if another finger began in the scene in the same
    // frame.
    if (rt::Input::IsPointerOverUI(t.fingerId) || rt::Input::IsPointOverUI(t.position)) return;
    KeepTap(tc->TouchToWorld(t.pixelPosition, t.position));
    return;
  }
}

void SchoolFlowerWateringCan::KeepTap(rt::Vec2 world) {
  TouchController* tc = TouchController::Instance();
  TouchThing* thing = tc ? tc->GetTouching(world) : nullptr;
  if (!thing) return;
  rt::GameObject* pot = pouringPot_.Get();
  // Climbs from the tapped thing to its root, so a tap on a child of the pouring pot is refused
  // too. A refused tap, or one that hits nothing, leaves an earlier kept tap in place.
  for (rt::GameObject* o = thing->gameObject(); o && pot; o = o->Parent())
    if (o == pot) return;
  queued_ = thing;
  queuedAt_ = world;
}

rt::Routine SchoolFlowerWateringCan::WateringAnimation(rt::Vec3 potPosition) {
  SchoolFlowerPlantPuzzle* puzzle = schoolFlowerPlantPuzzle.Get();
  rt::GameObject* t = myTrf ? myTrf.Get() : gameObject();
  rt::GameObject* tilt = visualTrf ? visualTrf.Get() : t;
  t->transform.SetPosition(potPosition + addPosition);
  tilt->transform.SetLocalEulerAngles({0, 0, 0});
  // A solved pour fades the can to alpha 0, so full alpha is put back before it is shown again.
  if (myRen) {
    rt::Color c = myRen->color;
    c.a = 1;
    myRen->color = c;
  }
  school_can::ShowRen(waterRen, false);
  bool solved = puzzle && puzzle->IsSolved();
  if (CharacterMoveController* mover = Hero::GetMover()) {
    mover->moveLockReason.AddLockReason(wateringMoveLockStr);
    // Set only when a lock was really added, so ReleaseLock never removes a reason this can did
    // not add.
    lockHeld_ = true;
  }
  ListenForTaps(true);
  if (CharacterAnimationController* looks = school_can::HeroLooks()) looks->SetEquipItemInformation(nullptr);
  if (solved)
    if (ItemManager* im = ItemManager::Instance()) im->RemoveEquipItem();
  co_await rt::DORotate(tilt, targetRot, 0.3f);
  school_can::ShowRen(waterRen, true);
  SoundExtensions::FilterPlay(wateringClip);
  // The soil darkens as the water lands, and the pour lasts long enough to be seen.
  if (puzzle) puzzle->ShowWatered(true);
  co_await rt::Seconds(kPourSeconds);
  school_can::ShowRen(waterRen, false);
  if (solved) {
    if (puzzle) puzzle->PlayClearAnimation();
    // The fade is not awaited: it runs beside the 0.3 s turn back and has the extra 0.1 s to
    // finish before the can is hidden. The hero is held for about 0.3 + 1.6 + 0.3 + 0.1 = 2.3 s in
    // all.
    if (myRen) rt::DOFade(myRen.Get(), 0, 0.3f).SetEase(rt::Ease::Linear);
  }
  co_await rt::DORotate(tilt, {0, 0, 0}, 0.3f);
  co_await rt::Seconds(0.1f);
  if (!solved)
    if (CharacterAnimationController* looks = school_can::HeroLooks()) looks->SetEquipAnimation();
  // Listening stops before the lock goes, so one touch is not both kept here and handled by the
  // touch controller.
  ListenForTaps(false);
  ReleaseLock();
  // The kept tap goes through as if made now (walk there, then its action);
  // taken first, as hiding the can drops it.
  rt::Ref<TouchThing> kept = queued_;
  rt::Vec2 keptAt = queuedAt_;
  queued_ = nullptr;
  t->SetActive(false);
  // The thing may have been destroyed or hidden during the pour, so both are checked before the
  // tap is replayed.
  if (TouchThing* thing = kept.Get())
    if (thing->gameObject()->ActiveInHierarchy()) thing->DoTouch({keptAt.x, keptAt.y, 0});
}
