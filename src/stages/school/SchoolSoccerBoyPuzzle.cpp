/*
 * Works out where a kick ends, saves that, then plays it. MakeKickPlan follows the boys' facings
 * from the first boy to a goal, a hit or a stop, and KickRoutine animates the plan it is given.
 * SaveLastState runs before the animation and makes the plan again, so facings must not change
 * between the two. DoInit rebuilds the field from the same savers, through ShowSolved once the
 * goal is scored. The flags kicking_ and lockHeld_ guard against a second kick and a lock left
 * behind.
 */
#include "stages/school/SchoolSoccerBoyPuzzle.h"

#include <algorithm>
#include <cmath>

#include "core/CameraController.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/actions/FieldSpBubbleJump.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemInformation.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/SectionInformation.h"
#include "stages/school/SchoolSoccerBall.h"
#include "stages/school/SchoolSoccerBoyEventAction.h"

RT_REGISTER(SchoolSoccerBoyPuzzle) {
  RT_FIELD(schoolSoccerBoyEventActions);
  RT_FIELD(soccerballItem);
  RT_FIELD(ballPositions);
  RT_FIELD(isClearSaver);
  RT_FIELD(lastBallPositionSaver);
  RT_FIELD(ballKickedSaver);
  RT_FIELD(soccerBallGetItemAction);
  RT_FIELD(clearPosition);
  RT_FIELD(clearHeight);
  RT_FIELD(FollowSpeed);
  RT_FIELD(fieldSoccerBall);
  RT_FIELD(goalSg);
  RT_FIELD(goalAnim);
  RT_FIELD(netAnim);
  RT_FIELD(netRen);
  RT_FIELD(wallParticleObj);
  RT_FIELD(dustParticle);
  RT_FIELD(netTouchThing);
  RT_FIELD(clearDialogueSet);
  RT_FIELD(notMeDialogueSet);
  RT_FIELD(flatBallItem);
  RT_FIELD(flatBallDialogueSet);
  RT_FIELD(goalDialogueSet);
  RT_FIELD(kickClip1);
  RT_FIELD(kickClip2);
  RT_FIELD(hitClip);
  RT_FIELD(destroyClip);
  RT_FIELD(myRoomInformation);
}

namespace school_soccer {
// Moves in the plane and keeps the depth; a null object is ignored, so callers can pass unset
// references.
void SetLocal2(rt::GameObject* go, rt::Vec2 v) {
  if (!go) return;
  rt::Vec3 p = go->transform.LocalPosition();
  go->transform.SetLocalPosition({v.x, v.y, p.z});
}
rt::Vec2 Local2(rt::GameObject* go) {
  rt::Vec3 p = go ? go->transform.LocalPosition() : rt::Vec3{};
  return {p.x, p.y};
}
void Play(const rt::Ref<rt::Animator>& a, const char* state) {
  if (a) a->Play(state);
}
}  // namespace school_soccer

void SchoolSoccerBoyPuzzle::DoInit() {
  if (saver_support::IsResetRequested()) {
    isClearSaver.SetDefault();
    lastBallPositionSaver.SetDefault();
    ballKickedSaver.SetDefault();
  }
  SchoolSoccerBall* ball = fieldSoccerBall.Get();
  if (isClearSaver.GetValue()) {
    ShowSolved();
    return;
  }
  SetBallPosition(lastBallPositionSaver.GetValue());
  if (ball) {
    school_soccer::SetLocal2(ball->trfHeight.Get(), {0, 0});
    // No ball lies on the field before the first kick; after a miss it lies where
    // it stopped until it is taken again.
    EventActionGetItem* get = soccerBallGetItemAction.Get();
    ball->SetActive(ballKickedSaver.GetValue() && !(get && get->CheckIsGet()));
  }
  if (netTouchThing) netTouchThing->SetActive(false);
}

// Used both on load and at the end of a scoring kick, so the two leave the field in the same
// state. The ball stays visible but loses its tap area, and the net's tap area comes on instead.
void SchoolSoccerBoyPuzzle::ShowSolved() {
  SchoolSoccerBall* ball = fieldSoccerBall.Get();
  if (ball) {
    school_soccer::SetLocal2(ball->trf2D.Get(), clearPosition);
    school_soccer::SetLocal2(ball->trfHeight.Get(), clearHeight);
    if (ball->visaulObj) ball->visaulObj->SetActive(true);
    if (ball->touchThingObj) ball->touchThingObj->SetActive(false);
  }
  school_soccer::Play(goalAnim, "BreakIdle");
  school_soccer::Play(netAnim, "BreakIdle");
  if (wallParticleObj) wallParticleObj->SetActive(true);
  if (netRen) netRen->sortingLayerName = "Ground";
  if (netTouchThing) netTouchThing->SetActive(true);
}

void SchoolSoccerBoyPuzzle::SetBallPosition(rt::Vec2 p) {
  SchoolSoccerBall* ball = fieldSoccerBall.Get();
  if (!ball) return;
  // The ground object moves first, because SetTilePosition reads its position.
  school_soccer::SetLocal2(ball->trf2D.Get(), p);
  ball->SetTilePosition();
}

// Collects the boys the ball visits and where it comes to rest. If the first boy passes to B, B to
// C, and C's facing is a Goal entry, boys holds those three and end is Goal. restPosition is
// overwritten at each boy, so a chain that just stops leaves the ball at the last one. No boy
// enters twice, so the walk ends.
SchoolSoccerBoyPuzzle::KickPlan SchoolSoccerBoyPuzzle::MakeKickPlan() {
  KickPlan plan;
  SchoolSoccerBoyEventAction* boy = nullptr;
  for (auto& b : schoolSoccerBoyEventActions)
    if (b && b->isFirstBoy) {
      boy = b.Get();
      break;
    }
  // With no boy marked as first, the head of the list starts the chain.
  if (!boy && !schoolSoccerBoyEventActions.empty()) boy = schoolSoccerBoyEventActions[0].Get();
  while (boy) {
    plan.boys.push_back(boy);
    const auto* info = boy->GetMyDirInformation();
    // Same fixed left as in KickRoutine, which puts the ball at the first boy's left-facing spot.
    Dir4 facing = boy->isFirstBoy ? Dir4::Left : boy->GetDir4();
    plan.restPosition = boy->GetBallPosition(facing);
    if (!info) break;  // nothing to do: the ball stays at his feet
    const auto& a = info->ballAnimation;
    if (a.ballAnimationType == SchoolSoccerBoyEventAction::BallAnimationType::Goal) {
      plan.end = KickEnd::Goal;
      return plan;
    }
    if (a.ballAnimationType == SchoolSoccerBoyEventAction::BallAnimationType::ShootAndHit) {
      plan.hits = true;
      plan.hitPosition = a.hitPosition;
      // A reflect position of about zero (length under 1e-5) means no bounce: hit (300, 50) with
      // reflect (0, 0) rests at (300, 50).
      plan.restPosition = a.reflectPosition.SqrLength() < 1e-10f ? a.hitPosition : a.reflectPosition;
      return plan;
    }
    SchoolSoccerBoyEventAction* next = a.passBoy.Get();
    // A pass to nobody, or back into the chain, ends here: the ball stops at the passer.
    if (!next || std::find(plan.boys.begin(), plan.boys.end(), next) != plan.boys.end()) break;
    boy = next;
  }
  return plan;
}

void SchoolSoccerBoyPuzzle::SaveLastState() {
  KickPlan plan = MakeKickPlan();
  // Clears the record that the ball was picked up, so a ball that missed can lie on the field
  // again.
  if (EventActionGetItem* get = soccerBallGetItemAction.Get()) get->getItemSaver.SetValue(false);
  ballKickedSaver.SetValue(true);
  if (plan.end == KickEnd::Goal) {
    isClearSaver.SetValue(true);
    // No rest position is needed after a goal, since ShowSolved places the ball at clearPosition.
    return;
  }
  lastBallPositionSaver.SetValue(plan.restPosition);
}

void SchoolSoccerBoyPuzzle::StartKick() {
  if (kicking_) return;
  KickPlan plan = MakeKickPlan();
  // KickRoutine takes the front and back of this list, so an empty plan must not reach it.
  if (plan.boys.empty()) return;
  StartRoutine(KickRoutine(std::move(plan)));
}

void SchoolSoccerBoyPuzzle::ReleaseLock() {
  // Runs from the end of the kick and from OnDisable; the flag makes a second call do nothing and
  // leaves alone a lock this puzzle did not add.
  if (!lockHeld_) return;
  lockHeld_ = false;
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason("shootLockStr");
}

rt::Routine SchoolSoccerBoyPuzzle::MoveBall(rt::Vec2 to, float speed) {
  SchoolSoccerBall* ball = fieldSoccerBall.Get();
  rt::GameObject* t = ball ? ball->trf2D.Get() : nullptr;
  if (!t) co_return;
  float d = rt::Vec2::Distance(school_soccer::Local2(t), to);
  // Time is distance over speed, so 360 units at 180 take 2 seconds. A speed of zero or less gives
  // no duration, and the ball is then placed at once instead of dividing by zero.
  float dur = speed > 0 ? d / speed : 0;
  rt::Vec3 p = t->transform.LocalPosition();
  if (dur <= 0) {
    t->transform.SetLocalPosition({to.x, to.y, p.z});
    co_return;
  }
  co_await rt::DOLocalMove(t, {to.x, to.y, p.z}, dur).SetEase(rt::Ease::Linear);
}

rt::Routine SchoolSoccerBoyPuzzle::KickRoutine(KickPlan plan) {
  kicking_ = true;
  if (UIManager* ui = UIManager::Instance()) {
    // lockHeld_ is set only when the lock was really added, so ReleaseLock matches it.
    ui->AddAllLockReason("shootLockStr");
    lockHeld_ = true;
  }
  // Saved first: a restart during the kick shows its end.
  SaveLastState();
  SchoolSoccerBoyEventAction* first = plan.boys.front();
  SchoolSoccerBall* ball = fieldSoccerBall.Get();
  if (ball) {
    ball->SetActive(true);
    school_soccer::SetLocal2(ball->trf2D.Get(), first->GetBallPosition(Dir4::Left));
    school_soccer::SetLocal2(ball->trfHeight.Get(), {0, 0});
  }
  if (FieldSpBubbleJump* bubble = first->bubbleJump.Get()) bubble->PlayOnAnimation(bubble->gameObject()->transform.Position());
  FollowBallCamOn();
  co_await rt::Seconds(0.6f);
  if (first->bubbleJump) first->bubbleJump->gameObject()->SetActive(false);
  co_await rt::Seconds(0.3f);
  // Written as i + 1 < size, so a lone boy skips the passes and goes straight to the last shot.
  // Each pass ends at the receiver's ball spot for his own facing, where his shot then starts.
  for (size_t i = 0; i + 1 < plan.boys.size(); ++i) {
    SchoolSoccerBoyEventAction* from = plan.boys[i];
    SchoolSoccerBoyEventAction* to = plan.boys[i + 1];
    from->Trigger("PlayShoot");
    SoundExtensions::FilterPlay(kickClip1);
    to->Trigger("PlayShootProvide");
    co_await MoveBall(to->GetBallPosition(), from->ballSpeed);
    co_await rt::Seconds(0.1f);
  }
  SchoolSoccerBoyEventAction* last = plan.boys.back();
  last->Trigger("PlayShoot");
  if (plan.end == KickEnd::Goal) {
    SoundExtensions::FilterPlay(kickClip2);
    if (goalSg) goalSg->SetActive(false);
    // The goal shot flies 2.5 times as fast: 180 becomes 450.
    float speed = last->ballSpeed * 2.5f;
    rt::Vec2 from = ball ? school_soccer::Local2(ball->trf2D.Get()) : rt::Vec2{};
    // The rise is timed on the x distance alone, while MoveBall uses the full one. From x 100 to
    // 550 at 450 the ball is up after 1 second, never later than it arrives.
    float riseTime = speed > 0 ? std::fabs(from.x - clearPosition.x) / speed : 0;
    if (ball && ball->trfHeight) rt::DOLocalMoveY(ball->trfHeight.Get(), clearHeight.y, riseTime).SetEase(rt::Ease::Linear);
    // The delayed call holds a Ref and tests it when it fires, rather than relying on a bare this.
    rt::Ref<SchoolSoccerBoyPuzzle> self(this);
    Invoke(0.15f, [self] {
      if (!self) return;
      school_soccer::Play(self->goalAnim, "PlayBreak");
      school_soccer::Play(self->netAnim, "PlayBreak");
    });
    co_await MoveBall(clearPosition, speed);
    SoundExtensions::FilterPlay(destroyClip);
    if (goalSg) goalSg->SetActive(true);
    ShowSolved();
    if (dustParticle) dustParticle->Play();
    if (goalDialogueSet.Count() > 0) DialougeStatic::PlayThis(goalDialogueSet, nullptr, true);
    co_await rt::Seconds(0.5f);
  } else {
    if (plan.hits) {
      SoundExtensions::FilterPlay(kickClip1);
      co_await MoveBall(plan.hitPosition, last->ballSpeed);
      // When the ball rests where it hit, there is no second move and no bounce sound.
      if (rt::Vec2::Distance(plan.hitPosition, plan.restPosition) > 1e-5f) {
        SoundExtensions::FilterPlay(hitClip);
        // The bounce rolls back at 30 percent of the shot's speed, 54 for 180.
        co_await MoveBall(plan.restPosition, last->ballSpeed * 0.3f);
      }
    }
    if (ball) {
      // Wherever it stopped is where it is saved to lie.
      school_soccer::SetLocal2(ball->trf2D.Get(), plan.restPosition);
      ball->SetTilePosition();
    }
  }
  // The follow has to stop before the glide below starts, or both would set the camera position at
  // once.
  FollowBallCamOff();
  CameraController* cam = CameraController::Current();
  SectionInformation* section = myRoomInformation ? myRoomInformation->GetTargetSectionInformation() : nullptr;
  if (cam && cam->myTrf && section) rt::DOMove(cam->myTrf.Get(), section->GetCameraPosition(), 0.7f);
  // The glide is not awaited: taps come back after 0.5 seconds while it runs for 0.7.
  co_await rt::Seconds(0.5f);
  // After a goal the first boy does not get ready again, which matches DoInit for a solved puzzle.
  if (plan.end != KickEnd::Goal) first->Trigger("PlayShootProvide");
  ReleaseLock();
  kicking_ = false;
}

float SchoolSoccerBoyPuzzle::ClampCameraX(float x) {
  RoomInformation* room = myRoomInformation.Get();
  return room ? room->ClampCameraX(x) : x;
}
void SchoolSoccerBoyPuzzle::FollowBallCamOn() {
  // Stops an earlier follow first, so two routines never pull at the camera together.
  FollowBallCamOff();
  follow_ = StartRoutine(FollowRoutine());
}

void SchoolSoccerBoyPuzzle::FollowBallCamOff() { StopRoutine(follow_); }

rt::Routine SchoolSoccerBoyPuzzle::FollowRoutine() {
  CameraController* cam = CameraController::Current();
  rt::GameObject* rig = cam ? cam->myTrf.Get() : nullptr;
  if (!rig) co_return;
  // Height is taken once at the start, so the camera follows the ball sideways only.
  float y = rig->transform.Position().y;
  for (;;) {
    SchoolSoccerBall* ball = fieldSoccerBall.Get();
    if (ball && ball->trf2D) {
      float bx = ball->trf2D->transform.Position().x;
      float rx = rig->transform.Position().x;
      // The share of the gap closed this frame: FollowSpeed 5 at 0.02 seconds closes a tenth. The
      // cap at 1 keeps a long frame from overshooting the ball.
      float f = std::min(FollowSpeed * rt::Time::deltaTime(), 1.0f);
      rig->transform.SetPosition({ClampCameraX(rx + (bx - rx) * f), y, -10});
    }
    co_await rt::Frames(1);
  }
}

// A hide mid-kick (a scene change) never leaves the global lock held.
void SchoolSoccerBoyPuzzle::OnDisable() {
  ReleaseLock();
  // Left true, this would make StartKick refuse each later kick. The result itself is not lost, as
  // KickRoutine saves it before animating.
  kicking_ = false;
}
