/*
 * Runs a diary page on which a hand writes once it is given the pen. ClickPenHand, also reached
 * from ClickDiary, uses up the pen, saves isDrawSaver and calls PlayDraw, whose routine uncovers
 * the lines one after another. The flag is saved before the drawing, so from then on lockHeld_
 * tells writing from done: it is set while DrawRoutine runs and also blocks closing the popup.
 * SetDraw gives the final look at once, for a load or a drawing cut short.
 */
#include "stages/school/PopEventPenHand.h"

#include <cmath>

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/tween/ease.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hud/UIManager.h"
#include "stage/popups/PopEvent.h"
#include "stages/school/PopEventPenHandScale.h"
#include "stages/school/SchoolLines.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(PopEventPenHand) {
  RT_FIELD(isDrawSaver);
  RT_FIELD(penHandTrf);
  RT_FIELD(penHandYTrf);
  RT_FIELD(penObj);
  RT_FIELD(originPenHandPosition);
  RT_FIELD(popEventPenHandScales);
  RT_FIELD(penItemInfo);
  RT_FIELD(drawingClip);
  RT_FIELD(refuseEvent);
  RT_FIELD(firstOpenDialogueSet);
  RT_METHOD(ClickPenHand);
  RT_METHOD(ClickDiary);
  RT_METHOD(PlayDraw);
}

void PopEventPenHand::DoInit() {
  // hooked_ keeps a repeated DoInit from adding the handler twice; the handler holds a Ref, tested
  // before use, since the popup's action may outlive this component.
  if (!hooked_) {
    if (PopEvent* pop = gameObject()->GetComponent<PopEvent>()) {
      hooked_ = true;
      rt::Ref<PopEventPenHand> self(this);
      pop->staticOpenAction.Add([self] {
        if (self) self->SayFirstOpen();
      });
    }
  }
  if (saver_support::IsResetRequested()) isDrawSaver.SetDefault();
  school_pop::SetLocal2(penHandTrf.Get(), originPenHandPosition);
  SetDraw(isDrawSaver.GetValue());
}

void PopEventPenHand::SetDraw(bool isDraw) {
  penObj.SetActive(isDraw);
  for (auto& l : popEventPenHandScales)
    if (l) l->SetDraw(isDraw);
  // The hand rests where the last line ends, replacing the origin position DoInit has just set.
  if (isDraw && !popEventPenHandScales.empty() && popEventPenHandScales.back() && penHandTrf) {
    rt::Vec2 e = popEventPenHandScales.back()->GetDrawEndPosition();
    penHandTrf->transform.SetPosition({e.x, e.y, penHandTrf->transform.Position().z});
  }
}

void PopEventPenHand::SayFirstOpen() {
  if (tappedOnce_ || isDrawSaver.GetValue() || firstOpenDialogueSet.dialougePieces.empty()) return;
  DialougeStatic::PlayThis(firstOpenDialogueSet, nullptr, true);
}

void PopEventPenHand::ClickPenHand() {
  tappedOnce_ = true;
  if (isDrawSaver.GetValue()) {
    // Done writing, it still answers (not while it writes: the close lock shows).
    if (!lockHeld_) school_lines::Say("school_penHand_done");
    return;
  }
  if (!school_pop::Holds(penItemInfo)) {
    refuseEvent.Invoke();
    return;
  }
  if (ItemManager* im = ItemManager::Instance()) im->RemoveEquipItem();
  isDrawSaver.SetValue(true);
  PlayDraw();
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

void PopEventPenHand::ClickDiary() {
  tappedOnce_ = true;
  if (isDrawSaver.GetValue()) {
    if (!lockHeld_) school_lines::Say("school_penHand_diaryWritten");
    return;
  }
  if (school_pop::Holds(penItemInfo)) {
    ClickPenHand();
    return;
  }
  school_lines::Say("school_penHand_blankDiary");
}

void PopEventPenHand::PlayDraw() {
  StopAllRoutines();
  if (!StartRoutine(DrawRoutine()).IsRunning()) SetDraw(true);  // closed: the final look at once
}

void PopEventPenHand::HoldLock(bool on) {
  // Repeated calls with the same value do nothing, so the lock reason is added and removed in
  // pairs.
  if (on == lockHeld_) return;
  lockHeld_ = on;
  if (UIManager* ui = UIManager::Instance()) {
    if (on) ui->popEventCloseLockReason.AddLockReason(lockReasonStr);
    else ui->popEventCloseLockReason.RemoveLockReason(lockReasonStr);
  }
}

// A close cut short (a scene change) ends the drawing at its final look.
void PopEventPenHand::OnDisable() {
  if (!lockHeld_) return;
  HoldLock(false);
  SetDraw(true);
}

rt::Routine PopEventPenHand::DrawRoutine() {
  HoldLock(true);
  penObj.SetActive(true);
  co_await rt::Seconds(0.3f);
  for (size_t i = 0; i < popEventPenHandScales.size(); ++i)
    if (PopEventPenHandScale* line = popEventPenHandScales[i].Get()) co_await LineRoutine(line);
  HoldLock(false);
}

rt::Routine PopEventPenHand::LineRoutine(PopEventPenHandScale* line) {
  rt::GameObject* hand = penHandTrf ? penHandTrf.Get() : gameObject();
  rt::Vec2 start = line->GetDrawStartPosition();
  rt::Vec3 here = hand->transform.Position();
  // Speed-based: 180 is units per second, so a gap of 90 takes 0.5 s.
  co_await rt::DOMove(hand, {start.x, start.y, here.z}, 180).SetSpeedBased().SetEase(rt::Ease::Linear);
  co_await rt::Seconds(0.2f);
  SoundExtensions::PopPlay(drawingClip);
  rt::GameObject* cover = line->Cover();
  // Not awaited: the cover shrinks, the hand travels and the shake runs over the same 1 s, so the
  // line appears as the pen passes.
  rt::DOScaleX(cover, 0, 1).SetEase(rt::Ease::Linear);
  StartRoutine(Shake(11, 8, 1));
  rt::Vec2 end = line->GetDrawEndPosition();
  co_await rt::DOMove(hand, {end.x, end.y, here.z}, 1).SetEase(rt::Ease::Linear);
  co_await rt::Seconds(0.2f);
}

// Wobbles the Y node in relative steps that sum to zero. Shake(11, 8, 1) has t = 1/11 s: up 4 in
// t/2, ten steps of -8 and +8 in turn, then down 4 in t/2, which is 1 s in all and ends at the
// starting height.
rt::Routine PopEventPenHand::Shake(int count, float length, float duration) {
  rt::GameObject* node = penHandYTrf.Get();
  if (!node || count < 1) co_return;
  const float t = duration / static_cast<float>(count);
  co_await rt::DOLocalMoveY(node, length / 2, t / 2).SetRelative().SetEase(rt::Ease::Linear);
  for (int i = 0; i < count - 1; ++i)
    co_await rt::DOLocalMoveY(node, i % 2 == 0 ? -length : length, t).SetRelative().SetEase(rt::Ease::Linear);
  // With an even count the last full step went down, as in 4 - 8 = -4 for a count of 2, so this
  // half step goes up.
  co_await rt::DOLocalMoveY(node, count % 2 == 0 ? length / 2 : -length / 2, t / 2).SetRelative().SetEase(rt::Ease::Linear);
}
