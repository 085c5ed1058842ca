/*
 * Wipes a scribble off a sheet by widening its covers one after the other, and remembers that it
 * is gone. ClickPaper checks for the eraser, starts EraseRoutine and saves at once. SetEraseDoodle
 * sets either look without motion and serves the start, the end of the routine and a wipe that is
 * cut short.
 */
#include "stages/school/PopEventSchoolDoodle.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hud/UIManager.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(PopEventSchoolDoodle) {
  RT_FIELD(pivotTrfs);
  RT_FIELD(isErase);
  RT_FIELD(eraserItemInfo);
  RT_FIELD(fieldPaperRen);
  RT_FIELD(doodleFieldSprite);
  RT_FIELD(eraseFieldSprite);
  RT_FIELD(eraseClip);
  RT_FIELD(drawingObj);
  RT_FIELD(refuseEvent);
  RT_FIELD(drawingDialogueSet);
  RT_METHOD(ClickPaper);
  RT_METHOD(PlayEraseDoodleAnimation);
}

void PopEventSchoolDoodle::DoInit() {
  if (saver_support::IsResetRequested()) isErase.SetDefault();
  SetEraseDoodle(isErase.GetValue());
}

void PopEventSchoolDoodle::SetEraseDoodle(bool erased) {
  for (auto& p : pivotTrfs)
    if (p) {
      rt::Vec3 s = p->transform.LocalScale();
      // The 80 is the width EraseRoutine widens to; the two must stay equal or the covers jump at
      // the end.
      p->transform.SetLocalScale({erased ? 80.0f : 0.0f, s.y, s.z});
    }
  if (fieldPaperRen) fieldPaperRen->sprite = erased ? eraseFieldSprite : doodleFieldSprite;
  school_pop::Show(drawingObj, erased);
}

void PopEventSchoolDoodle::ClickPaper() {
  // An erased sheet keeps a second eraser in the bag and says what it shows.
  if (isErase.GetValue()) {
    SayDrawing();
    return;
  }
  if (!school_pop::Holds(eraserItemInfo)) {
    refuseEvent.Invoke();
    return;
  }
  PlayEraseDoodleAnimation();
  // Saved while the covers still move, so a cut-short wipe counts as done and another tap cannot
  // start a second one.
  isErase.SetValue(true);
  if (ItemManager* im = ItemManager::Instance()) im->RemoveEquipItem();
}

void PopEventSchoolDoodle::PlayEraseDoodleAnimation() {
  StopAllRoutines();
  // If the routine is not running after the start, the sheet goes straight to its erased look.
  if (!StartRoutine(EraseRoutine()).IsRunning()) SetEraseDoodle(true);
}

void PopEventSchoolDoodle::HoldLock(bool on) {
  // Keeps each added lock reason paired with one removal.
  if (on == lockHeld_) return;
  lockHeld_ = on;
  if (UIManager* ui = UIManager::Instance()) {
    if (on) ui->popEventCloseLockReason.AddLockReason(lockReasonStr);
    else ui->popEventCloseLockReason.RemoveLockReason(lockReasonStr);
  }
}

void PopEventSchoolDoodle::OnDisable() {
  // A held lock means the wipe was still under way, so the sheet is finished here and the pop-up
  // can close again.
  if (!lockHeld_) return;
  HoldLock(false);
  SetEraseDoodle(true);
}

rt::Routine PopEventSchoolDoodle::EraseRoutine() {
  HoldLock(true);
  for (size_t i = 0; i < pivotTrfs.size(); ++i) {
    rt::GameObject* p = pivotTrfs[i].Get();
    if (!p) continue;
    SoundExtensions::PopPlay(eraseClip);
    // Speed based, so 180 is units per second: a cover going from 0 to 80 takes about 0.44
    // seconds.
    co_await rt::DOScaleX(p, 80, 180).SetSpeedBased().SetEase(rt::Ease::Linear);
  }
  HoldLock(false);
  SetEraseDoodle(true);
  // Said as the drawing shows, so its numbers are tied to the sill plant at once.
  SayDrawing();
}

void PopEventSchoolDoodle::SayDrawing() {
  if (drawingDialogueSet.Count() > 0) DialougeStatic::PlayThis(drawingDialogueSet, nullptr, false);
}
