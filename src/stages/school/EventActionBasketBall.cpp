/*
 * Plays the basketball shot and keeps the scoreboard showing the code window's answer.
 * StartEventAction saves the goal and starts GoalInAnimation, which moves the hero and the ball,
 * then starts GoalPlay for the scoreboard while BallJump finishes the bounces. The ball is moved
 * through two objects, ball2dTrf for its place and ballHeightTrf for its local height. SetClear
 * puts the same end state in place without animation when DoInit finds the goal saved. lockHeld_
 * is shared by the landing callbacks and OnDisable, so whichever comes first releases the UI lock.
 */
#include "stages/school/EventActionBasketBall.h"

#include <cmath>
#include <memory>

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/InputArrayPassword.h"

RT_REGISTER(EventActionBasketBall) {
  b.Base<EventAction>();
  RT_FIELD(basketBallItem);
  RT_FIELD(isGoalSaver);
  RT_FIELD(dialogueSet);
  RT_FIELD(afterGoalDialogueSet);
  RT_FIELD(goalAnim);
  RT_FIELD(ballObj);
  RT_FIELD(ball2dTrf);
  RT_FIELD(ballHeightTrf);
  RT_FIELD(ballRen);
  RT_FIELD(jumpClip);
  RT_FIELD(goalClip);
  RT_FIELD(beepClip);
  RT_FIELD(afterShoot2dPosition);
  RT_FIELD(windowPassword);
  RT_FIELD(scoreText);
  RT_FIELD(scoreDigits);
  RT_FIELD(digitSprites);
  RT_METHOD(StartEventAction);
}

namespace school_hoop {
void SetLocalY(rt::GameObject* go, float y) {
  if (!go) return;
  rt::Vec3 p = go->transform.LocalPosition();
  go->transform.SetLocalPosition({p.x, y, p.z});
}
}  // namespace school_hoop

// answer0 x 100 + answer1 x 10 + answer2.
int EventActionBasketBall::GetAnswerNumber() {
  InputArrayPassword* code = windowPassword.Get();
  if (!code) return 0;
  int n = 0;
  // A missing slot counts as 0 but keeps its place: with only two slots holding 4 and 7, n runs 4,
  // 47, 470.
  for (size_t i = 0; i < 3; ++i) n = n * 10 + (i < code->answerSavers.size() ? code->answerSavers[i].GetValue() : 0);
  return n;
}

void EventActionBasketBall::SetScoreShown(bool b) {
  if (scoreText) scoreText->gameObject()->SetActive(b);
}

void EventActionBasketBall::ShowScore(int n) {
  shownScore_ = n;
  // 305 splits into 3, 0, 5. Thousands are dropped, so 1234 shows as 234.
  int digits[3] = {(n / 100) % 10, (n / 10) % 10, n % 10};
  for (size_t i = 0; i < scoreDigits.size() && i < 3; ++i) {
    if (!scoreDigits[i]) continue;
    int d = digits[i];
    // A digit without a picture leaves that place showing what it had before.
    if (d >= 0 && d < static_cast<int>(digitSprites.size())) scoreDigits[i]->sprite = digitSprites[d];
  }
}

void EventActionBasketBall::DoInit() {
  if (saver_support::IsResetRequested()) isGoalSaver.SetDefault();
  SetClear(isGoalSaver.GetValue());
}

// With b false only the ball and board are hidden; positions and digits are set when they are
// about to be seen.
void EventActionBasketBall::SetClear(bool b) {
  if (ballObj) ballObj->SetActive(b);
  if (b) {
    rt::Vec3 p = gameObject()->transform.Position();
    if (ball2dTrf) ball2dTrf->transform.SetPosition(p + afterShoot2dPosition);
    school_hoop::SetLocalY(ballHeightTrf.Get(), 0);
    ShowScore(GetAnswerNumber());
  }
  SetScoreShown(b);
}

void EventActionBasketBall::StartEventAction() {
  ItemManager* im = ItemManager::Instance();
  if (im && basketBallItem && im->GetEquipItemInformation() == basketBallItem.Get()) {
    im->RemoveEquipItem();
    // Saved before the animation, so an interrupted shot still counts as a goal at the next
    // DoInit.
    isGoalSaver.SetValue(true);
    StartRoutine(GoalInAnimation());
    return;
  }
  // "No ball around" would be wrong with the ball lying by the pole.
  const bool scored = isGoalSaver.GetValue() && afterGoalDialogueSet.Count() > 0;
  DialougeStatic::PlayThis(scored ? afterGoalDialogueSet : dialogueSet, nullptr, true);
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

rt::Routine EventActionBasketBall::GoalInAnimation() {
  if (UIManager* ui = UIManager::Instance()) {
    ui->AddAllLockReason(lockStr);
    lockHeld_ = true;
  }
  Hero* hero = Hero::Get();
  CharacterAnimationController* looks = hero ? hero->characterAnimationController.Get() : nullptr;
  CharacterMoveController* mover = Hero::GetMover();
  rt::GameObject* pivot = mover ? mover->pivot2Trf.Get() : nullptr;
  if (looks) looks->SetEquipItemInformation(basketBallItem.Get());
  SoundExtensions::FilterPlay(jumpClip);
  // The move is relative: 18 up here and 18 down below bring the pivot back to its starting
  // height.
  if (pivot) co_await rt::DOLocalMoveY(pivot, 18, 0.15f).SetRelative();
  else co_await rt::Seconds(0.15f);
  rt::Vec3 hoop = gameObject()->transform.Position();
  if (ballObj) ballObj->SetActive(true);
  if (ball2dTrf) ball2dTrf->transform.SetPosition(hoop + rt::Vec3{0, -18, 0});
  if (ballHeightTrf && looks && looks->itemPivotTrf) ballHeightTrf->transform.SetPosition(looks->itemPivotTrf->transform.Position());
  if (ballRen) {
    ballRen->sortingLayerName = "Default";
    ballRen->sortingOrder = 1;
  }
  if (looks) looks->SetEquipAnimation();
  rt::Ref<EventActionBasketBall> self(this);
  if (pivot) {
    // The landing is not awaited, so the hero comes down while the ball flies. The lock ends with
    // the landing after 0.15 seconds, before the 0.3 second shot is over.
    rt::DOLocalMoveY(pivot, -18, 0.15f).SetRelative().SetEase(rt::Ease::InQuad).OnComplete([self] {
      // OnDisable may have released the lock already; the flag check keeps it from being removed
      // twice.
      if (!self || !self->lockHeld_) return;
      self->lockHeld_ = false;
      if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(self->lockStr);
    });
  } else {
    // No body to land: the lock still lasts the landing's time.
    Invoke(0.15f, [self] {
      if (!self || !self->lockHeld_) return;
      self->lockHeld_ = false;
      if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(self->lockStr);
    });
  }
  // Not awaited, so it runs alongside the height tween below for the same kShotSeconds; together
  // they make the arc.
  if (ball2dTrf) rt::DOMove(ball2dTrf.Get(), hoop + afterShoot2dPosition, kShotSeconds).SetEase(rt::Ease::Linear);
  if (ballHeightTrf) co_await rt::DOLocalMoveY(ballHeightTrf.Get(), 54, kShotSeconds);
  else co_await rt::Seconds(kShotSeconds);
  // The sorting changes at the top of the arc, before the ball drops.
  if (ballRen) {
    ballRen->sortingLayerName = "WallObject";
    ballRen->sortingOrder = 0;
  }
  // Started without waiting, so the scoreboard counts while the ball falls and bounces.
  StartRoutine(GoalPlay());
  if (ballHeightTrf) co_await rt::DOLocalMoveY(ballHeightTrf.Get(), 0, 0.3f).SetEase(rt::Ease::InQuad);
  co_await BallJump(12, 0.3f);
  co_await BallJump(6, 0.2f);
  co_await BallJump(3, 0.15f);
}

rt::Routine EventActionBasketBall::BallJump(float height, float duration) {
  rt::GameObject* h = ballHeightTrf.Get();
  if (!h) co_return;
  // Half the time goes up and half down, by equal relative amounts, so each bounce ends where it
  // began: 12 over 0.3 seconds is 0.15 up and 0.15 down.
  co_await rt::DOLocalMoveY(h, height, duration / 2).SetRelative();
  co_await rt::DOLocalMoveY(h, -height, duration / 2).SetRelative().SetEase(rt::Ease::InQuad);
}

rt::Routine EventActionBasketBall::GoalPlay() {
  co_await rt::Seconds(0.2f);
  SoundExtensions::FilterPlay(goalClip);
  if (goalAnim && goalAnim->HasParameter("GoalPlay")) goalAnim->SetTrigger("GoalPlay");
  int target = GetAnswerNumber();
  SetScoreShown(true);
  ShowScore(0);
  // Held by the tween itself: it may outlive this routine.
  auto counter = std::make_shared<float>(0.0f);
  rt::Ref<EventActionBasketBall> self(this);
  // Named before the co_await: temporaries inside a co_await expression are
  // destroyed twice by this compiler.
  auto readCount = [counter] { return *counter; };
  auto writeCount = [self, counter](float v) {
    *counter = v;
    // Rounded down, so the board reaches a number only when the count does: 299.6 still shows 299.
    if (self) self->ShowScore(static_cast<int>(std::floor(v)));
  };
  auto countUp = rt::DoFloat(readCount, writeCount, static_cast<float>(target), 0.5f).SetEase(rt::Ease::Linear);
  co_await countUp;
  // Sets the exact answer, whatever the last tween step wrote.
  ShowScore(target);
  for (int beep = 0; beep < 3; ++beep) {
    SoundExtensions::FilterPlay(beepClip);
    SetScoreShown(true);
    co_await rt::Seconds(0.5f);
    // Leaving here after the third beep keeps the board lit; it has been on three times and off
    // twice, half a second each.
    if (beep == 2) break;
    SetScoreShown(false);
    co_await rt::Seconds(0.5f);
  }
}

void EventActionBasketBall::OnDisable() {
  if (!lockHeld_) return;
  lockHeld_ = false;
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(lockStr);
}
