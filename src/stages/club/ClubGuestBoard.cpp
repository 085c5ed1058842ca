/*
 * Runs a seating puzzle: one tap lifts a figure, a tap on a free square moves it there, and once
 * the figures stand on their answer squares the doors open and the kiwi floor rises. The board
 * holds the one selection state, nowPanState with targetGuestChar, and figures and squares consult
 * it before acting on a tap. Places are kept as square indexes in each figure's saver, not as
 * positions. DoInit has to run first, since it numbers the squares, places the figures and sets
 * the doors as saved.
 */
#include "stages/club/ClubGuestBoard.h"

#include <algorithm>

#include "core/AudioSourcePool.h"
#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_renderer.h"
#include "stage/hud/UIManager.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/popups/PopEvent.h"
#include "stages/club/StageClub.h"
#include "stages/club/StageClubUI.h"

namespace club_board {
void SetLocalX(const rt::Ref<rt::GameObject>& o, float x) {
  if (!o) return;
  rt::Vec3 p = o->transform.LocalPosition();
  o->transform.SetLocalPosition({x, p.y, p.z});
}
void SetLocalY(const rt::Ref<rt::GameObject>& o, float y) {
  if (!o) return;
  rt::Vec3 p = o->transform.LocalPosition();
  o->transform.SetLocalPosition({p.x, y, p.z});
}
void Play(const rt::AudioClipRef& clip) {
  if (clip) SoundExtensions::FilterPlay(clip);
}
// A guest stands over a square: the square's place, its own depth (so it takes the tap first).
rt::Vec3 OnSquare(rt::GameObject* guest, PopEventClubPuzzleGuestSquare* square) {
  rt::Vec3 p = square->gameObject()->transform.Position();
  return {p.x, p.y, guest->transform.Position().z};
}
}  // namespace club_board

// fullTime is both the playing time given to PlayFadeInOut and the moment the source is given
// back. Returns null if no source could be had. isActive is tested so that a source already handed
// back isn't disabled a second time.
AudioSourcePool* ClubPlayFadeLoop(const rt::AudioClipRef& clip, float fullTime, float fadeTime) {
  AudioSourcePool* pool = SoundExtensions::PopLoopPlay(clip);
  if (!pool) return nullptr;
  pool->PlayFadeInOut(fullTime, fadeTime);
  // Handed back to its pool once the fade-out has ended, so no loop is left behind.
  rt::Ref<AudioSourcePool> src(pool);
  rt::MakeSequence().AppendInterval(fullTime).AppendCallback([src] {
    if (src && src->isActive) src->DisableObject();
  });
  return pool;
}

// ---------- the bobbing arrow over a free square ----------

RT_REGISTER(SquareBlueArrow) {
  RT_FIELD(myTrf);
  RT_FIELD(myRen);
}

// Old tweens are killed first, or loops would pile up, and alpha returns to 1 because the fade-out
// left it at 0. From y 3 the relative move of 5 swings between 3 and 8, a quarter second each way.
void SquareBlueArrow::OnEnable() {
  rt::GameObject* t = myTrf ? myTrf.Get() : gameObject();
  rt::KillTweensOf(t);
  t->transform.SetLocalPosition({0, 3, 0});
  if (myRen) {
    rt::KillTweensOf(myRen.Get());
    myRen->color.a = 1;
  }
  rt::DOLocalMoveY(t, 5, 0.25f).SetRelative().SetSnapping().SetLoops(-1, rt::LoopType::Yoyo);
}

// Fades from the present alpha and then deactivates the object, so the next activation runs
// OnEnable again. The tween is tied to the renderer, which lets OnEnable cancel it. Without a
// renderer the arrow goes at once.
void SquareBlueArrow::DoFadeOutPlay(float fadeTime) {
  rt::Ref<SquareBlueArrow> self(this);
  auto hide = [self] {
    if (self) self->gameObject()->SetActive(false);
  };
  if (!myRen) {
    hide();
    return;
  }
  rt::SpriteRenderer* r = myRen.Get();
  rt::DOValue(
      r, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, 0, fadeTime)
      .OnComplete(hide);
}

// ---------- a guest piece ----------

RT_REGISTER(PopEventClubPuzzleGuestChar) {
  RT_FIELD(popEventClubPuzzleGuest);
  RT_FIELD(mySquareIndexSaver);
  RT_FIELD(startSquareIndex);
  RT_FIELD(answerIndex);
  RT_FIELD(myTrf);
  RT_FIELD(sgTrf);
  RT_FIELD(targetedObj);
  RT_FIELD(jumpTime);
  RT_METHOD(ClickThis);
}

// Null when there is no board or the saved index is out of range: with six squares, 0 to 5 are
// valid.
PopEventClubPuzzleGuestSquare* PopEventClubPuzzleGuestChar::GetMySquare() {
  PopEventClubPuzzleGuest* p = popEventClubPuzzleGuest.Get();
  int i = mySquareIndexSaver.GetValue();
  if (!p || i < 0 || i >= static_cast<int>(p->squares.size())) return nullptr;
  return p->squares[static_cast<size_t>(i)].Get();
}

void PopEventClubPuzzleGuestChar::Init() {
  // startSquareIndex has to be the default before CheckResetDefault runs, as GetMySquare reads the
  // value straight after.
  mySquareIndexSaver.DeafaultValue = startSquareIndex;
  mySquareIndexSaver.CheckResetDefault();
  PopEventClubPuzzleGuestSquare* sq = GetMySquare();
  rt::GameObject* t = myTrf ? myTrf.Get() : gameObject();
  if (sq) t->transform.SetPosition(club_board::OnSquare(t, sq));
  SetTargetOn(false);
}

void PopEventClubPuzzleGuestChar::SetTargetOn(bool b) {
  if (targetedObj) targetedObj->SetActive(b);
  // Held, the figure stands lifted off its box: the marker alone did not read as picked up.
  if (rt::GameObject* sg = sgTrf.Get()) {
    // A hop still running on sgTrf would overwrite the height set here. SelectTile calls this
    // before starting its own hop, which would otherwise be killed.
    rt::KillTweensOf(sg);
    rt::Vec3 p = sg->transform.LocalPosition();
    sg->transform.SetLocalPosition({p.x, b ? kHeldLift : 0.0f, p.z});
  }
}

// Picks the figure up when nothing is selected and puts it down when it is the selected one. A tap
// on a second figure while one is held does nothing, and neither does a tap during its jump.
void PopEventClubPuzzleGuestChar::ClickThis() {
  PopEventClubPuzzleGuest* p = popEventClubPuzzleGuest.Get();
  if (!p || isJumping || p->IsSolved()) return;
  if (p->nowPanState == PopEventClubPuzzleGuest::PanState::Idle) {
    p->SetCharSelectMode(this);
    SoundExtensions::PlayCommon(&SoundManager::getItemClip);
    p->TellPickedUp();
  } else if (p->nowPanState == PopEventClubPuzzleGuest::PanState::CharSelected && p->targetGuestChar.Get() == this) {
    p->CancleSelectMode();
    SoundExtensions::PlayCommon(&SoundManager::tapClip);
  }
}

void PopEventClubPuzzleGuestChar::PlayJump(float delay) {
  playingJump = true;
  JumpingUp(delay);
}

// Loops with JumpingDown: up to 9, back to 0, a pause of 0.3 seconds, and up again. playingJump is
// tested only here, so clearing it lets a hop already begun land at 0 instead of stopping in the
// air.
void PopEventClubPuzzleGuestChar::JumpingUp(float delay) {
  if (!playingJump || !sgTrf) return;
  rt::Ref<PopEventClubPuzzleGuestChar> self(this);
  rt::DOLocalMoveY(sgTrf.Get(), 9, jumpTime / 2).SetDelay(delay).OnComplete([self] {
    if (self) self->JumpingDown();
  });
}

void PopEventClubPuzzleGuestChar::JumpingDown() {
  if (!sgTrf) return;
  rt::Ref<PopEventClubPuzzleGuestChar> self(this);
  rt::DOLocalMoveY(sgTrf.Get(), 0, jumpTime / 2).SetEase(rt::Ease::InQuad).OnComplete([self] {
    if (self) self->JumpingUp(0.3f);
  });
}

// ---------- a square ----------

RT_REGISTER(PopEventClubPuzzleGuestSquare) {
  RT_FIELD(popEventClubPuzzleGuest);
  RT_FIELD(myArrow);
  RT_METHOD(ClickThis);
}

void PopEventClubPuzzleGuestSquare::SetArrowActive(bool b) {
  if (myArrow) myArrow->gameObject()->SetActive(b);
}

bool PopEventClubPuzzleGuestSquare::IsArrowShown() { return myArrow && myArrow->gameObject()->ActiveSelf(); }

// Both loops return for an occupied square, so SelectTile is reached only with a free one. It
// makes no such test itself; without the loops two figures could share a square.
void PopEventClubPuzzleGuestSquare::ClickThis() {
  PopEventClubPuzzleGuest* p = popEventClubPuzzleGuest.Get();
  if (!p || p->IsSolved()) return;
  if (p->nowPanState == PopEventClubPuzzleGuest::PanState::Idle) {
    // The box under a figure picks the figure up, as the figure itself does.
    for (auto& c : p->chars)
      if (c && c->mySquareIndexSaver.GetValue() == myIndex) {
        c->ClickThis();
        return;
      }
    p->TellChooseFirst();
    return;
  }
  if (p->nowPanState != PopEventClubPuzzleGuest::PanState::CharSelected || !p->targetGuestChar) return;
  // The lifted figure's own box sets it down, as a tap on the figure does;
  // another figure's box keeps the selection and says so with a tap.
  for (auto& c : p->chars)
    if (c && c->mySquareIndexSaver.GetValue() == myIndex) {
      if (c.Get() == p->targetGuestChar.Get()) c->ClickThis();
      else SoundExtensions::PlayCommon(&SoundManager::tapClip);
      return;
    }
  p->SelectTile(this, p->targetGuestChar.Get());
}

// ---------- the board ----------

RT_REGISTER(PopEventClubPuzzleGuest) {
  RT_FIELD(myPopEvent);
  RT_FIELD(isClearSaver);
  RT_FIELD(squares);
  RT_FIELD(chars);
  RT_FIELD(selectLockReason);
  RT_FIELD(doorCoverTrf);
  RT_FIELD(doorOpenSpeed);
  RT_FIELD(doorLeftClosePosi);
  RT_FIELD(doorLeftOpenPosi);
  RT_FIELD(doorLeftTrf);
  RT_FIELD(doorRightClosePosi);
  RT_FIELD(doorRightOpenPosi);
  RT_FIELD(doorRightTrf);
  RT_FIELD(kiwiUpSpeed);
  RT_FIELD(kiwiGroundTrf);
  RT_FIELD(downValue);
  RT_FIELD(upValue);
  RT_FIELD(kiwiOnAnimationLock);
  RT_FIELD(stageClearStartPosition);
  RT_FIELD(stageClearCenterPosition);
  RT_FIELD(stageClearEndPosition);
  RT_FIELD(stageClearObj);
  RT_FIELD(clearClip);
  RT_FIELD(doorOpenClip);
  RT_FIELD(groundMoveClip);
  RT_FIELD(firstOpenDialogue);
  RT_FIELD(pickedUpText);
  RT_FIELD(chooseFirstText);
  RT_FIELD(noticeFromY);
  RT_METHOD(ClickDebugButton);
}

void PopEventClubPuzzleGuest::DoInit() {
  if (myPopEvent) {
    rt::Ref<PopEventClubPuzzleGuest> self(this);
    // Closing the pop-up with a figure lifted puts it down, and the pick-up notice may show again
    // at the next opening.
    myPopEvent->staticCloseAction.Add([self] {
      if (!self) return;
      if (self->nowPanState == PanState::CharSelected) self->CancleSelectMode();
      self->toldPickedUp_ = false;
    });
    myPopEvent->staticOpenAction.RemoveOwner(this);
    myPopEvent->staticOpenAction.Add([self] {
      if (self) self->SayFirstOpen();
    }, this);
  }
  saidFirstOpen_ = false;
  isClearSaver.CheckResetDefault();
  for (size_t i = 0; i < squares.size(); ++i)
    if (squares[i]) {
      // A square's index is its place in the list, and the savers and answerIndex refer to it, so
      // reordering squares changes what saved places mean.
      squares[i]->myIndex = static_cast<int>(i);
      squares[i]->SetArrowActive(false);
    }
  for (size_t i = 0; i < chars.size(); ++i)
    if (chars[i]) {
      chars[i]->myIndex = static_cast<int>(i);
      chars[i]->Init();
    }
  nowPanState = PanState::Idle;
  targetGuestChar = nullptr;
  SetClear(isClearSaver.GetValue());
}

// Plays at most once after each DoInit, however often the pop-up is opened.
void PopEventClubPuzzleGuest::SayFirstOpen() {
  if (saidFirstOpen_ || IsSolved() || firstOpenDialogue.dialougePieces.empty()) return;
  saidFirstOpen_ = true;
  DialougeStatic::PlayThis(firstOpenDialogue, nullptr, true);
}

// Puts doors, cover and floor straight into their end positions. KiwiOnRoutine must finish in the
// same state as the true case here, or a reload would look different.
void PopEventClubPuzzleGuest::SetClear(bool b) {
  club_board::SetLocalX(doorLeftTrf, b ? doorLeftOpenPosi : doorLeftClosePosi);
  club_board::SetLocalX(doorRightTrf, b ? doorRightOpenPosi : doorRightClosePosi);
  club_board::SetLocalY(kiwiGroundTrf, b ? upValue : downValue);
  if (doorCoverTrf) doorCoverTrf->SetActive(!b);
  if (kiwiGroundTrf) kiwiGroundTrf->SetActive(b);
}

// An empty list or a missing figure counts as unsolved. With answers 2, 0 and 5, figures on 2, 0
// and 4 still give false.
bool PopEventClubPuzzleGuest::CheckClear() {
  if (chars.empty()) return false;
  for (auto& c : chars)
    if (!c || c->mySquareIndexSaver.GetValue() != c->answerIndex) return false;
  return true;
}

void PopEventClubPuzzleGuest::SetCharSelectMode(PopEventClubPuzzleGuestChar* targetChar) {
  nowPanState = PanState::CharSelected;
  targetGuestChar = targetChar;
  if (targetChar) targetChar->SetTargetOn(true);
  // The lifted figure's own square counts as taken too. With figures on 0, 1 and 4 of six squares,
  // the arrows show on 2, 3 and 5.
  std::vector<int> taken;
  for (auto& c : chars)
    if (c) taken.push_back(c->mySquareIndexSaver.GetValue());
  for (auto& s : squares)
    if (s) s->SetArrowActive(std::find(taken.begin(), taken.end(), s->myIndex) == taken.end());
}

void PopEventClubPuzzleGuest::TellPickedUp() {
  if (toldPickedUp_ || pickedUpText.IsEmpty()) return;
  toldPickedUp_ = true;
  StageClub* club = StageClub::Current();
  if (StageClubUI* ui = club ? club->stageClubUI.Get() : nullptr)
    ui->MakePopUpText(pickedUpText.GetLocalizedString(), 1.6f, noticeFromY);
}

// Unlike the pick-up notice this repeats on each such tap, and the sound comes even when there is
// no text.
void PopEventClubPuzzleGuest::TellChooseFirst() {
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
  if (chooseFirstText.IsEmpty()) return;
  StageClub* club = StageClub::Current();
  if (StageClubUI* ui = club ? club->stageClubUI.Get() : nullptr)
    ui->MakePopUpText(chooseFirstText.GetLocalizedString(), 1.6f, noticeFromY);
}

// Hides the arrows at once. SelectTile resets the state itself, since calling this would cut its
// arrow fade short.
void PopEventClubPuzzleGuest::CancleSelectMode() {
  nowPanState = PanState::Idle;
  if (targetGuestChar) targetGuestChar->SetTargetOn(false);
  targetGuestChar = nullptr;
  for (auto& s : squares)
    if (s) s->SetArrowActive(false);
}

void PopEventClubPuzzleGuest::SelectTile(PopEventClubPuzzleGuestSquare* targetSquare,
                                         PopEventClubPuzzleGuestChar* jumpingChar) {
  if (!targetSquare || !jumpingChar) return;
  // Saved before the jump starts, so CheckClear judges the board as it will stand after landing,
  // and a solve is stored without waiting for the animation.
  jumpingChar->mySquareIndexSaver.SetValue(targetSquare->myIndex);
  jumpingChar->SetTargetOn(false);
  bool solved = CheckClear();
  if (solved) {
    // Locked from the solving move until the kiwi floor is up.
    UIManager::SetAllLock(selectLockReason, true);
    isClearSaver.SetValue(true);
  }
  for (auto& s : squares)
    if (s && s->IsArrowShown() && s->myArrow) s->myArrow->DoFadeOutPlay(0.2f);
  SoundExtensions::PlayCommon(&SoundManager::jumpingUpClip);
  jumpingChar->isJumping = true;
  rt::GameObject* t = jumpingChar->myTrf ? jumpingChar->myTrf.Get() : jumpingChar->gameObject();
  float half = jumpingChar->jumpTime / 2;
  // The figure rises and falls on sgTrf while the move below carries it evenly to the square,
  // which makes an arc. With a jumpTime of 0.4 it climbs to 16 in 0.2 seconds and drops in the
  // next 0.2.
  if (rt::GameObject* sg = jumpingChar->sgTrf.Get()) {
    rt::Ref<rt::GameObject> sgRef(sg);
    rt::DOLocalMoveY(sg, 16, half).OnComplete([sgRef, half] {
      if (sgRef) rt::DOLocalMoveY(sgRef.Get(), 0, half).SetEase(rt::Ease::InQuad);
    });
  }
  rt::Ref<PopEventClubPuzzleGuest> self(this);
  rt::Ref<PopEventClubPuzzleGuestChar> guest(jumpingChar);
  rt::DOMove(t, club_board::OnSquare(t, targetSquare), jumpingChar->jumpTime)
      .SetEase(rt::Ease::Linear)
      .OnComplete([self, guest, solved] {
        // Taps on this figure count again only after landing. On a solve the selection lock is
        // released and KiwiOnRoutine carries on under its own lock.
        if (guest) guest->isJumping = false;
        if (!self || !solved) return;
        UIManager::SetAllLock(self->selectLockReason, false);
        self->PlayKiwiOnAnimation();
      });
  // The selection ends at take-off, not at landing, so after an ordinary move another figure can
  // be picked up while this one is in the air.
  nowPanState = PanState::Idle;
  targetGuestChar = nullptr;
}

// Replays only the animation; neither the clear saver nor the figures' places change.
void PopEventClubPuzzleGuest::ClickDebugButton() {
  if (GameManager::IsDebugOn()) PlayKiwiOnAnimation();
}

rt::RoutineHandle PopEventClubPuzzleGuest::PlayKiwiOnAnimation() { return StartRoutine(KiwiOnRoutine()); }

rt::Routine PopEventClubPuzzleGuest::KiwiOnRoutine() {
  // Begins from the closed state whatever was there before, so the debug button can replay it on a
  // solved board. The cover's scale is reset for the same reason, as the opening shrinks its x to
  // 0.
  club_board::SetLocalX(doorLeftTrf, doorLeftClosePosi);
  club_board::SetLocalX(doorRightTrf, doorRightClosePosi);
  club_board::SetLocalY(kiwiGroundTrf, downValue);
  if (doorCoverTrf) {
    doorCoverTrf->SetActive(true);
    doorCoverTrf->transform.SetLocalScale({1, 19, 1});
  }
  UIManager::SetAllLock(kiwiOnAnimationLock, true);
  club_board::Play(clearClip);
  if (rt::GameObject* banner = stageClearObj.Get()) {
    banner->SetActive(true);
    banner->transform.SetLocalPosition({stageClearStartPosition.x, stageClearStartPosition.y, 0});
  }
  // The starts are staggered into a wave: 0, 0.125, 0.25 seconds and so on.
  for (size_t i = 0; i < chars.size(); ++i)
    if (chars[i]) chars[i]->PlayJump(0.125f * static_cast<float>(i));
  if (stageClearObj)
    co_await rt::DOLocalMove(stageClearObj.Get(), {stageClearCenterPosition.x, stageClearCenterPosition.y, 0}, 0.85f)
        .SetEase(rt::Ease::OutBack);
  co_await rt::Seconds(0.7f);
  if (stageClearObj) {
    co_await rt::DOLocalMove(stageClearObj.Get(), {stageClearEndPosition.x, stageClearEndPosition.y, 0}, 0.5f)
        .SetEase(rt::Ease::Linear);
    stageClearObj->SetActive(false);
  }
  for (auto& c : chars)
    if (c) c->StopJump();
  club_board::Play(doorOpenClip);
  if (kiwiGroundTrf) kiwiGroundTrf->SetActive(true);
  if (doorCoverTrf) {
    co_await rt::DOScaleX(doorCoverTrf.Get(), 0, doorOpenSpeed).SetSpeedBased().SetEase(rt::Ease::Linear);
    doorCoverTrf->SetActive(false);
  }
  // Only the right door is awaited. The left runs beside it at the same speed, so the two end
  // together only if their distances match.
  if (doorLeftTrf) rt::DOLocalMoveX(doorLeftTrf.Get(), doorLeftOpenPosi, doorOpenSpeed).SetSpeedBased().SetEase(rt::Ease::Linear);
  if (doorRightTrf)
    co_await rt::DOLocalMoveX(doorRightTrf.Get(), doorRightOpenPosi, doorOpenSpeed).SetSpeedBased().SetEase(rt::Ease::Linear);
  co_await rt::Seconds(0.5f);
  // Distance over speed plus a short tail: from -40 to 0 at speed 20 the sound lasts 2.1 seconds.
  // kiwiUpSpeed must be above zero.
  if (groundMoveClip) ClubPlayFadeLoop(groundMoveClip, (upValue - downValue) / kiwiUpSpeed + 0.1f, 0.2f);
  if (kiwiGroundTrf)
    co_await rt::DOLocalMoveY(kiwiGroundTrf.Get(), upValue, kiwiUpSpeed).SetSpeedBased().SetEase(rt::Ease::Linear);
  // Unset parts above are skipped instead of ending the routine, so the lock is released without
  // them too.
  UIManager::SetAllLock(kiwiOnAnimationLock, false);
}
