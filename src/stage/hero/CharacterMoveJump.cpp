// The hero's jumps onto raised spots and back, and his death and revive: the
// part of CharacterMoveController that moves him off the walking grid.
#include <cmath>

#include "core/CameraController.h"
#include "core/MyExtensions.h"
#include "core/SoundExtensions.h"
#include "core/UnitManager.h"
#include "engine/motion/motion.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sorting.h"
#include "engine/scene/world.h"
#include "engine/ui/pointer_events.h"
#include "stage/layout/AngleCollection.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/touch/GroundBlockTouch.h"
#include "stage/hero/Hero.h"
#include "stage/nav/MoveTargetFlag.h"
#include "stage/touch/TouchController.h"
#include "stage/touch/TouchThing.h"
#include "stage/hud/UIManager.h"

namespace {

// The four-way sector vector of v (the hero's own table when he has looks).
rt::Vec2 Sector(const CharacterMoveController* m, rt::Vec2 v) {
  // A hero with looks is sorted by his own table, so jump directions agree with the facing his
  // looks use.
  if (CharacterAnimationController* a = m->Looks()) return a->angleCollection4.GetVector(v);
  // Built on the first call and then shared by all heroes without looks.
  static AngleCollection standard = AngleCollection::Make4();
  return standard.GetVector(v);
}

// Only y is tested, so a sideways or zero vector is neither up nor down.
bool IsUp(rt::Vec2 d) { return d.y > 0.5f; }
bool IsDown(rt::Vec2 d) { return d.y < -0.5f; }

// Null when there is no UIManager or it has no catcher, so callers test the result before use.
GroundBlockTouch* TouchCatcher() {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->groundBlockTouch.Get() : nullptr;
}

rt::Vec2 SnapToTileCentre(rt::Vec2 p) {
  return MyExtensions::GetTilePositionToWorldPosition(MyExtensions::GetTilePosition(p));
}

}  // namespace

// With basicHeight -4, height 0 and extra 4 the result is 0; each further tile of height adds one
// tileSize.
float CharacterMoveController::StandHeight(int height, float extra) const {
  return extra + basicHeight + static_cast<float>(height * MyExtensions::tileSize);
}

void CharacterMoveController::SetSortingOrder(int order) {
  if (CharacterAnimationController* a = Looks())
    if (rt::SortingGroup* g = a->orderGroup.Get()) g->sortingOrder = order;
}

void CharacterMoveController::SetShadow(bool on) {
  if (CharacterAnimationController* a = Looks())
    if (a->shaodowObj) a->shaodowObj->SetActive(on);
}

float CharacterMoveController::GraphicHeight() const {
  return graphicTrf ? graphicTrf->transform.LocalPosition().y : basicHeight;
}

// Keeps the graphic's x and resets its z to 0.
void CharacterMoveController::SetGraphicHeight(float y) {
  if (!graphicTrf) return;
  rt::Vec3 p = graphicTrf->transform.LocalPosition();
  graphicTrf->transform.SetLocalPosition({p.x, y, 0});
}

// Slides the body in a straight line, one step per frame, starting a frame after the call. At t =
// 0.25 of 0.5 seconds k is 0.5, halfway; a late frame at 0.52 is held to k = 1, so the body can't
// overshoot. A duration of zero or less moves nothing and goes straight to `done`.
rt::Routine CharacterMoveController::BodyTween(rt::Vec2 from, rt::Vec2 to, float duration,
                                               std::function<void()> done) {
  float t = 0;
  while (t < duration) {
    co_await rt::Frames(1);
    t += rt::Time::deltaTime();
    float k = std::min(1.0f, t / duration);
    rt::Vec2 p{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
    if (rt::Rigidbody2D* rb = myRb2d.Get())
      rb->SetPosition(p);
    else
      transform().SetPosition({p.x, p.y, transform().Position().z});
  }
  if (done) done();
}

// Runs two motions side by side: the body slides to the target over 0.5 seconds while the graphic
// alone rises for 0.25 and falls for 0.25. Presses are caught for the jump back only once the body
// has arrived.
void CharacterMoveController::DoJump(int height, float extraHeight, rt::Vec2 target, float jumpValue) {
  // A hero already raised stays up until he jumps back: a second jump would
  // forget the floor tile he came from.
  if (isJumping || isJumpReturning || myTileHeight > 0) return;
  isJumping = true;
  lastJumpValue = jumpValue;
  addHeight = extraHeight;
  rt::Vec2 body = BodyPosition();
  // The floor tile he leaves (not a point between tiles, when he jumped mid-walk).
  beforeJumpOriginPosition = SnapToTileCentre(body);
  rt::Vec2 d = Sector(this, {target.x - body.x, target.y - body.y});
  myTileHeight = height;
  SetShadow(false);
  // The callbacks run later, when the controller may be gone, so each one checks this reference
  // before using it.
  rt::Ref<CharacterMoveController> self(this);
  StartRoutine(BodyTween(body, target, 0.5f, [self] {
    CharacterMoveController* m = self.Get();
    if (!m) return;
    if (GroundBlockTouch* c = TouchCatcher())
      c->GroundBlockTouchOn([self](rt::PointerEventData& e) {
        if (self) self->CheckJumpBack(e);
      }, nullptr, nullptr);
    m->isJumping = false;
  }));
  // Jumping up, he gets order 1 at take-off; in other directions the change waits for the top of
  // the arc.
  if (IsUp(d)) SetSortingOrder(1);
  if (rt::GameObject* g = graphicTrf.Get()) {
    rt::KillTweensOf(g);
    // With basicHeight -4, height 0, extraHeight 4 and jumpValue 10, the graphic peaks at 10 and
    // settles at 0.
    float top = StandHeight(height, extraHeight) + jumpValue;
    float rest = StandHeight(height, extraHeight);
    rt::Ref<rt::GameObject> gr(g);
    rt::DOLocalMoveY(g, top, 0.25f).OnComplete([self, gr, rest] {
      if (!self || !gr) return;
      self->SetSortingOrder(1);
      rt::DOLocalMoveY(gr.Get(), rest, 0.25f).SetEase(rt::Ease::InQuad);
    });
  }
  SoundExtensions::FilterPlay(jumpingSoundClip);
}

// Mirrors DoJump towards the stored floor tile. A call made while a jump in either direction is
// running is dropped, and its `afterLanding` is not run. The move lock taken here is held until
// `land` runs.
void CharacterMoveController::jumpReturn(std::function<void()> afterLanding) {
  if (isJumping || isJumpReturning) return;
  isJumpReturning = true;
  moveLockReason.AddLockReason(jumpingStr);
  // Copied before the fields are cleared, because the top of the arc below is still measured from
  // the raised height.
  int h = myTileHeight;
  float e = addHeight;
  myTileHeight = 0;
  addHeight = 0;
  rt::Vec2 from = BodyPosition();
  rt::Vec2 to = beforeJumpOriginPosition;
  rt::Vec2 d = Sector(this, {to.x - from.x, to.y - from.y});
  FaceNear(d);
  StartRoutine(BodyTween(from, to, 0.5f, nullptr));
  rt::Ref<CharacterMoveController> self(this);
  bool down = IsDown(d);
  // Shared ending for both branches below. The jump flag and the lock reason are cleared before
  // `afterLanding`, so a walk ordered from there no longer meets this jump's lock.
  auto land = [self, down, to, afterLanding] {
    CharacterMoveController* m = self.Get();
    if (!m) return;
    // Exactly on the tile he left, whatever the frame times summed to.
    if (rt::Rigidbody2D* rb = m->myRb2d.Get()) rb->SetPosition(to);
    m->isJumpReturning = false;
    if (down) m->SetSortingOrder(0);
    m->moveLockReason.RemoveLockReason(jumpingStr);
    if (afterLanding) afterLanding();
  };
  if (rt::GameObject* g = graphicTrf.Get()) {
    rt::KillTweensOf(g);
    rt::Ref<rt::GameObject> gr(g);
    float top = lastJumpValue + StandHeight(h, e);
    float floor = basicHeight;
    rt::DOLocalMoveY(g, top, 0.25f).OnComplete([self, gr, down, floor, land] {
      if (!self || !gr) return;
      // The reverse of take-off: unless he jumps down, order 0 returns at the top of the arc;
      // jumping down, he keeps order 1 until he lands.
      if (!down) self->SetSortingOrder(0);
      self->SetShadow(true);
      rt::DOLocalMoveY(gr.Get(), floor, 0.25f).SetEase(rt::Ease::InQuad).OnComplete(land);
    });
  } else {
    // No graphic to wait for: land with the body.
    StartRoutine([](std::function<void()> f) -> rt::Routine {
      // `f` is a parameter rather than a capture because a coroutine keeps its parameters in its
      // own frame, while captures live in the lambda object, which is gone after this statement.
      // The wait equals the body's slide time.
      co_await rt::Seconds(0.5f);
      f();
    }(land));
    SetShadow(true);
  }
  SoundExtensions::FilterPlay(jumpingSoundClip);
}

void CharacterMoveController::CheckJumpBack(rt::PointerEventData& e) { CheckJumpBackAt(e.worldPosition); }

// An object under the press comes first, and the catcher then stays on. Otherwise the hero jumps
// back to the floor and walks on to the pressed tile from there.
void CharacterMoveController::CheckJumpBackAt(rt::Vec2 p) {
  if (isJumping || isJumpReturning) return;
  TouchController* tc = touchController ? touchController.Get() : TouchController::Instance();
  if (tc)
    if (TouchThing* thing = tc->GetTouching(p)) {
      thing->DoTouch({p.x, p.y, 0});  // that object decides (it may jump back itself)
      return;
    }
  if (GroundBlockTouch* c = TouchCatcher()) c->GroundBlockTouchOff();
  // The marker and the later walk both use this tile centre, not the raw press point.
  rt::Vec2 q = SnapToTileCentre(p);
  if (MoveTargetFlag* flag = targetFlag.Get())
    flag->Twinkle({q.x, q.y, 0}, {}, MoveTargetFlag::TargetFlagType::Move);
  rt::Ref<CharacterMoveController> self(this);
  jumpReturn([self, q] {
    CharacterMoveController* m = self.Get();
    if (!m) return;
    UIManager* ui = UIManager::Instance();
    // A press on the tile he lands on needs no walk, so the marker is just put out; an open pause
    // panel drops the walk in the same way.
    bool same = MyExtensions::GetTilePosition(m->beforeJumpOriginPosition) == MyExtensions::GetTilePosition(q);
    if (same || (ui && ui->isPausePanelOn)) {
      if (MoveTargetFlag* flag = m->targetFlag.Get()) flag->SetActive(false);
      return;
    }
    m->SearchPathAndMove(q, nullptr, nullptr, nullptr, false);
  });
}

// Puts the graphic on the floor at once, without a jump. The tweens are killed first, since a
// running one would overwrite the height set here. The body's position is not changed.
void CharacterMoveController::SetHeightOrigin() {
  if (GroundBlockTouch* c = TouchCatcher()) c->GroundBlockTouchOff();
  if (graphicTrf) rt::KillTweensOf(graphicTrf.Get());
  SetGraphicHeight(basicHeight);
  SetShadow(true);
  addHeight = 0;
  myTileHeight = 0;
}

// ----- death and revive -----

void CharacterMoveController::PlayDeadAnimation(rt::Vec2 knockback) {
  if (Hero* h = hero.Get()) h->SetDead();
  MoveOff(false);
  StartRoutine(DeadAnimationRoutine(knockback));
}

rt::Routine CharacterMoveController::DeadAnimationRoutine(rt::Vec2 v) {
  CharacterAnimationController* a = Looks();
  if (a) a->SetFaceDead();
  rt::Vec2 last = a ? a->lastV2 : lastFacing;
  Dir4 side;
  // Death is shown facing left or right only. A last facing of (1, 0) gives Right; (0, -1) or a
  // diagonal leaves the side to chance.
  if (last.x > 0.5f && std::fabs(last.y) < 0.5f)
    side = Dir4::Right;
  else if (last.x < -0.5f && std::fabs(last.y) < 0.5f)
    side = Dir4::Left;
  else
    side = MyExtensions::GetPercentBool(0.5f) ? Dir4::Right : Dir4::Left;
  FaceDir4(side);
  rt::GameObject* pivot = pivot2Trf.Get();
  if (pivot) {
    rt::Vec3 e = pivot->transform.LocalEulerAngles();
    rt::DORotate(pivot, {e.x, e.y, -90}, 0.25f);
  }
  // A knockback of (1, 0) becomes 27 units in 0.5 seconds, or 54 units per second. The handle is
  // not awaited, so the slide runs alongside the bounce below.
  MoveTo({v.x * 27, v.y * 27}, 0.5f);
  if (!pivot) co_return;
  // With a rest height of 7 the pivot goes to 19, 3, 9 and 3. It stays 4 below rest until
  // SetOrigin puts it back.
  float rest = originPivotPosition.y;
  co_await rt::DOLocalMoveY(pivot, rest + 12, 0.2f);
  co_await rt::DOLocalMoveY(pivot, rest - 4, 0.15f).SetEase(rt::Ease::InQuad);
  co_await rt::DOLocalMoveY(pivot, rest + 2, 0.1f);
  co_await rt::DOLocalMoveY(pivot, rest - 4, 0.1f).SetEase(rt::Ease::InQuad);
}

// Returns true while the slide should go on. The wall test is made on the next position before
// moving, so the body stops at its last free spot, and the first contact ends the whole slide.
// Without a UnitManager there is no wall test.
bool CharacterMoveController::MoveToStep() {
  float step = rt::Time::fixedDeltaTime();
  moveToTimer_ += step;
  rt::Vec2 body = BodyPosition();
  rt::Vec2 next{body.x + moveToVelocity_.x * step, body.y + moveToVelocity_.y * step};
  float radius = myCol ? myCol->WorldRadius() : 6;
  UnitManager* um = UnitManager::Instance();
  uint32_t walls = um ? um->bloackLayers : 0;
  if (walls && rt::Physics2D::OverlapCircle(next, radius, walls)) return false;  // against a wall: stays
  if (rt::Rigidbody2D* rb = myRb2d.Get())
    rb->MovePosition(next);
  else
    transform().SetPosition({next.x, next.y, transform().Position().z});
  return moveToTimer_ < moveToDuration_;
}

void CharacterMoveController::FixedUpdate() {
  if (moveToActive_ && !MoveToStep()) moveToActive_ = false;
}

// Replaces any slide in progress. A duration that is zero, negative or NaN gives an empty handle
// and avoids the division below.
rt::RoutineHandle CharacterMoveController::MoveTo(rt::Vec2 offset, float duration) {
  moveToActive_ = false;
  if (!(duration > 0)) return {};
  moveToVelocity_ = {offset.x / duration, offset.y / duration};
  moveToTimer_ = 0;
  moveToDuration_ = duration;
  // The first step is taken at once and needs the velocity, timer and duration set above;
  // FixedUpdate takes the rest.
  moveToActive_ = MoveToStep();
  return StartRoutine(MoveToRoutine(offset, duration));
}

rt::Routine CharacterMoveController::MoveToRoutine(rt::Vec2, float) {
  co_await rt::Until([this] { return !moveToActive_; });
}

// A second call stops the sequence still waiting, so only the newest one goes on to revive him.
rt::RoutineHandle CharacterMoveController::DeadAndRevive(rt::Vec2 knockback, Dir4 dir, rt::Vec2i tile) {
  if (deadCor_) deadCor_.Stop();
  deadCor_ = StartRoutine(DeadAndReviveRoutine(knockback, dir, tile));
  return deadCor_;
}

rt::Routine CharacterMoveController::DeadAndReviveRoutine(rt::Vec2 knockback, Dir4 dir, rt::Vec2i tile) {
  PlayDeadAnimation(knockback);
  co_await rt::Seconds(1);
  CameraController* cam = CameraController::Current();
  if (cam)
    co_await cam->DoFadeOut(0.5f);
  else
    co_await rt::Seconds(0.5f);  // the same timeline without a screen to fade
  co_await rt::Seconds(0.3f);
  // Ends any slide still active, so that it can't push the body off the revive tile after the
  // teleport.
  moveToActive_ = false;
  isMoveInit = false;
  SetOrigin(dir);
  Teleport(tile, true);
  // Not awaited: the handle finishes as the screen starts to clear.
  if (cam) cam->DoFadeIn(0.5f);
}

// Undoes the death pose. The pivot's tweens are killed before the reset, or they would go on
// moving and turning it.
void CharacterMoveController::SetOrigin(Dir4 dir) {
  if (Hero* h = hero.Get()) h->SetNotDead();
  CharacterAnimationController* a = Looks();
  if (a) a->SetFaceNormal();
  if (rt::GameObject* pivot = pivot2Trf.Get()) {
    rt::KillTweensOf(pivot);
    pivot->transform.SetLocalPosition(originPivotPosition);
    pivot->transform.SetLocalEulerAngles({0, 0, 0});
  }
  FaceDir4(dir);
}
