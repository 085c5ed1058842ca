/*
 * Turns a press into a path search and logs the result; nothing here moves the body. Start creates
 * the seeker that Update needs, Update starts the search, and its callback goes through DoMove to
 * the routine that prints the waypoints.
 */
#include "debug/PathTestMover.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/anim/animator.h"
#include "engine/nav/seeker.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/Hero.h"
#include "stage/nav/MoveTargetFlag.h"
#include "stage/nav/NavHost.h"
#include "stage/touch/TouchController.h"

RT_REGISTER(PathTestMover) {
  RT_FIELD(myRb);
  RT_METHOD(HideHero);
  RT_METHOD(StopMove);
}

// Defined here because the header only forward-declares rt::Seeker, and destroying the unique_ptr
// needs the full type.
PathTestMover::PathTestMover() = default;
PathTestMover::~PathTestMover() = default;

void PathTestMover::Start() {
  seeker_ = std::make_unique<rt::Seeker>(NavHost::Nav());
  HideHero();
}

void PathTestMover::HideHero() {
  GameManager* gm = GameManager::Instance();
  Hero* hero = gm ? gm->GetHero() : nullptr;
  if (CharacterAnimationController* a = hero ? hero->characterAnimationController.Get() : nullptr) {
    if (a->bodyObj) a->bodyObj->SetActive(false);
    if (a->shaodowObj) a->shaodowObj->SetActive(false);
  }
  TouchController* tc = TouchController::Instance();
  if (MoveTargetFlag* flag = tc ? tc->moveTargetFlag.Get() : nullptr) {
    // Only the marker's renderers are disabled, so its objects stay active, whereas the hero's
    // body and shadow are deactivated whole.
    if (flag->baseRen) flag->baseRen->SetEnabled(false);
    if (flag->flagAnim)
      if (auto* pic = flag->flagAnim->gameObject()->GetComponent<rt::SpriteRenderer>()) pic->SetEnabled(false);
  }
}

// Rounds each axis to the nearest multiple of the tile size. With a size of 2, (2.9, -1.2) becomes
// (2, -2).
rt::Vec2 PathTestMover::SnapToTile(rt::Vec2 world) {
  float t = static_cast<float>(MyExtensions::tileSize);
  return {std::round(world.x / t) * t, std::round(world.y / t) * t};
}

// Without a rigidbody, the component's own object serves as the body.
rt::Vec3 PathTestMover::BodyPosition() const {
  rt::GameObject* go = myRb ? myRb->gameObject() : gameObject();
  return go->transform.Position();
}

void PathTestMover::Update() {
  if (!seeker_ || !rt::Input::AnyTouchBegan()) return;
  for (const rt::Touch& t : rt::Input::Touches()) {
    if (t.phase != rt::TouchPhase::Began) continue;
    rt::Vec2 p = MyExtensions::FilterPointerInScreen(t.position);
    rt::Vec2 target = SnapToTile(rt::Input::PlayAreaToWorld(p));
    // The callback may run after this component is gone, so it holds a reference and tests it
    // first.
    rt::Ref<PathTestMover> self(this);
    seeker_->StartPath(BodyPosition(), {target.x, target.y, 0}, [self](const rt::PathPtr& path) {
      if (self) self->DoMove(path);
    });
    // One search per frame, for the first new touch.
    break;
  }
}

void PathTestMover::DoMove(const rt::PathPtr& path) { moveCor = StartRoutine(DoMoveCor(path)); }

rt::Routine PathTestMover::DoMoveCor(rt::PathPtr path) {
  moveCorOn = true;
  // Read when the result arrives, not when the search began. With the body at (3, 2), a waypoint
  // at (5, 1) is logged as (2, -1).
  rt::Vec3 body = BodyPosition();
  if (path)
    for (const rt::Vec3& w : path->Points()) rt::Log("path probe: ({}, {})", w.x - body.x, w.y - body.y);
  StopMove();
  co_return;
}

// Only clears the flag; it does not cancel the routine held in moveCor.
void PathTestMover::StopMove() { moveCorOn = false; }
