/*
 * Runs the dish: its screwed cover, the display for each wish and the handover to the eating.
 * TouchLockerRenewal is the way in: when the customer loop reports the wish as met, the next state
 * is stored and a timed wait begins. After the wait, or as soon as the pop-up closes, the state is
 * stepped back by one and the eating is played. isWaitForClear tells whether that handover is
 * still due, and the pause button stays locked for as long.
 */
#include "stages/street/PopEventTableDish.h"

#include "stage/items/ItemInformation.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "stage/hints/HintInformation.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hud/UIManager.h"
#include "stage/popitems/PopEventItemSetter.h"
#include "stage/popups/PopEvent.h"
#include "stages/street/PopEventDishScrew.h"
#include "stages/street/PopEventStoreSamgimStack.h"
#include "stages/street/StageStoreCustomers.h"

RT_REGISTER(PopEventTableDish) {
  RT_FIELD(myPopEvent);
  RT_FIELD(stageStoreCustomers);
  RT_FIELD(screwDriverItemInfo);
  RT_FIELD(dishScrews);
  RT_FIELD(isDishCoverOpen);
  RT_FIELD(isWon500isOn);
  RT_FIELD(isWon30000isOn);
  RT_FIELD(popEventItemSetter);
  RT_FIELD(popEventStoreSamgimStack);
  RT_FIELD(touchLockerObj);
  RT_FIELD(dishCol);
  RT_FIELD(won500EventObj);
  RT_FIELD(won500FieldObj);
  RT_FIELD(won30000EventObj);
  RT_FIELD(won30000FieldObj);
  RT_FIELD(dishCoverOpenClip);
  RT_FIELD(dishCoverShakeClip);
  RT_FIELD(screwedDialogue);
  RT_FIELD(dishCoverTrf);
  RT_FIELD(dishCoverRen);
  RT_FIELD(dishClosePosition);
  RT_FIELD(dishShakePosition);
  RT_FIELD(dishOpenPosition);
  RT_FIELD(fieldDishCoverTrf);
  RT_FIELD(fieldDishCoverRen);
  RT_FIELD(fieldDishClosePosition);
  RT_FIELD(fieldDishOpenPosition);
  RT_FIELD(dishCoverOrderBase);
  RT_FIELD(fieldDishCoverOrderBase);
  RT_FIELD(cupInWaterItem);
  RT_FIELD(hotHotdogItem);
  RT_FIELD(hintWater);
  RT_FIELD(hintStack);
  RT_FIELD(hintHotDog);
  RT_FIELD(itemSetter);
  RT_FIELD(itemStacker);
  RT_FIELD(fieldItemStacker);
  RT_FIELD(waitClearLockStr);
  RT_FIELD(waitClearTime);
  RT_METHOD(TouchLockerRenewal);
  RT_METHOD(ClickDishCover);
  RT_METHOD(HintCheckPassWaterCupOn);
  RT_METHOD(HintCheckPassHotHotDogOn);
}

namespace table_dish {
void Show(const rt::Ref<rt::GameObject>& o, bool b) {
  if (o) o->SetActive(b);
}
}  // namespace table_dish

void PopEventTableDish::DoInit() {
  if (PopEvent* pop = myPopEvent.Get()) {
    rt::Ref<PopEventTableDish> self(this);
    pop->staticCloseAction.Add(
        [self] {
          if (self) self->CloseAction();
        },
        this);
  }
  if (saver_support::IsResetRequested()) {
    // The defaults must be in place before the flags are read below to set the cover and the
    // money.
    isDishCoverOpen.SetDefault();
    isWon500isOn.SetDefault();
    isWon30000isOn.SetDefault();
  }
  isWaitForClear = false;
  SetDishCoverOpen(isDishCoverOpen.GetValue());
  // The cover object is shown in both states; opening only moves it aside.
  table_dish::Show(dishCoverTrf, true);
  bool w500 = isWon500isOn.GetValue(), w30000 = isWon30000isOn.GetValue();
  table_dish::Show(won500EventObj, w500);
  table_dish::Show(won500FieldObj, w500);
  table_dish::Show(won30000EventObj, w30000);
  table_dish::Show(won30000FieldObj, w30000);
  if (touchLockerObj) touchLockerObj->SetActive(false);
}

ItemInformation* PopEventTableDish::SlotItem() {
  return popEventItemSetter ? popEventItemSetter->GetOnItemInformation() : nullptr;
}

void PopEventTableDish::TouchLockerRenewal() {
  StageStoreCustomers* loop = stageStoreCustomers.Get();
  // Asked before the state moves on below, so the touch locker reflects the customer being served.
  // Without a loop nothing is ever clear.
  bool clear = loop && loop->CheckClear();
  if (touchLockerObj) touchLockerObj->SetActive(clear);
  TryPlayWaitAndClearAnimation();
}

void PopEventTableDish::TryPlayWaitAndClearAnimation() {
  StageStoreCustomers* loop = stageStoreCustomers.Get();
  if (!loop || !loop->CheckClear()) return;
  // Saved before the wait: a restart from here finds the next customer.
  loop->SetNextState();
  // The handle is kept so that CloseAction can stop the wait.
  waitAndPlayCor = StartRoutine(WaitAndClearAnimation());
}

rt::Routine PopEventTableDish::WaitAndClearAnimation() {
  isWaitForClear = true;
  // Every way out of the wait has to remove this reason again, or the pause button stays locked.
  if (UIManager* ui = UIManager::Instance()) ui->pauseButtonLockReason.AddLockReason(waitClearLockStr);
  co_await rt::Seconds(waitClearTime);
  if (UIManager* ui = UIManager::Instance()) ui->pauseButtonLockReason.RemoveLockReason(waitClearLockStr);
  // Cleared before the pop-ups are, so a CloseAction set off by that finds nothing waiting and the
  // eating is not started twice.
  isWaitForClear = false;
  RestoreAndPlayClearAnimation();
  if (UIManager* ui = UIManager::Instance()) ui->ClearPopEventsNoSound();
}

void PopEventTableDish::CloseAction() {
  // An ordinary close, with no serving under way, does nothing.
  if (!isWaitForClear) return;
  // Closing during the wait starts the eating at once.
  if (waitAndPlayCor.IsRunning()) waitAndPlayCor.Stop();
  isWaitForClear = false;
  // The stopped routine never reaches its own unlock, so the reason is removed here.
  if (UIManager* ui = UIManager::Instance()) ui->pauseButtonLockReason.RemoveLockReason(waitClearLockStr);
  RestoreAndPlayClearAnimation();
}

void PopEventTableDish::RestoreAndPlayClearAnimation() {
  StageStoreCustomers* loop = stageStoreCustomers.Get();
  if (!loop) return;
  // A customer whose eating already ran in this load is not stepped back to:
  // the state would stay behind with nobody to advance it.
  if (loop->PlayedEating(loop->GetNowCustomerState() - 1)) return;
  // PlayClearAnimation needs the state of the customer just served, while the stored one is
  // already a step ahead. With 3 stored, the test above asks about 2 and the state goes back to 2
  // before the eating starts.
  RestoreBeforeState();
  loop->PlayClearAnimation();
}

void PopEventTableDish::RestoreBeforeState() {
  if (StageStoreCustomers* loop = stageStoreCustomers.Get()) loop->SetNowCustomerState(loop->GetNowCustomerState() - 1);
}

bool PopEventTableDish::CheckAllScrewOff() {
  // Unset screws count as removed, and with no screws at all the cover is free.
  for (auto& s : dishScrews)
    if (s && !s->IsOff()) return false;
  return true;
}

void PopEventTableDish::ClickDishCover() {
  // A shake still running would put the cover back to its closed position after it had been
  // opened.
  StopAllRoutines();
  if (!CheckAllScrewOff()) {
    StartRoutine(DishShake());
    if (screwedDialogue.Count() > 0) DialougeStatic::PlayThis(screwedDialogue, nullptr, false);
    return;
  }
  isDishCoverOpen.SetValue(true);
  SetDishCoverOpen(true);
  SoundExtensions::FilterPlay(dishCoverOpenClip);
}

rt::Routine PopEventTableDish::DishShake() {
  SoundExtensions::FilterPlay(dishCoverShakeClip);
  // The cover jumps to the shake position for 0.05 seconds and back, without a tween; a missing
  // cover still leaves the sound.
  if (dishCoverTrf) dishCoverTrf->transform.SetLocalPosition(dishShakePosition);
  co_await rt::Seconds(0.05f);
  if (dishCoverTrf) dishCoverTrf->transform.SetLocalPosition(dishClosePosition);
}

void PopEventTableDish::SetDishCoverOpen(bool b) {
  if (dishCoverTrf) dishCoverTrf->transform.SetLocalPosition(b ? dishOpenPosition : dishClosePosition);
  if (fieldDishCoverTrf) fieldDishCoverTrf->transform.SetLocalPosition(b ? fieldDishOpenPosition : fieldDishClosePosition);
  // With a base of 20, the closed cover draws at 30 and the open one at 20. The room's cover needs
  // a step of only 1.
  if (dishCoverRen) dishCoverRen->sortingOrder = dishCoverOrderBase + (b ? 0 : 10);
  if (fieldDishCoverRen) fieldDishCoverRen->sortingOrder = fieldDishCoverOrderBase + (b ? 0 : 1);
  // The dish collider is on only while the cover is closed.
  if (dishCol) dishCol->SetEnabled(!b);
}

// The three modes exclude one another: each hides the other two hints before showing its own.
// Water and hot dog use the single slot, rice balls the stacks.
void PopEventTableDish::SetWaterMode() {
  table_dish::Show(hintStack, false);
  table_dish::Show(hintHotDog, false);
  table_dish::Show(hintWater, true);
  table_dish::Show(itemSetter, true);
  table_dish::Show(itemStacker, false);
}

void PopEventTableDish::SetSamgimMode() {
  table_dish::Show(hintWater, false);
  table_dish::Show(hintHotDog, false);
  table_dish::Show(hintStack, true);
  table_dish::Show(itemSetter, false);
  table_dish::Show(itemStacker, true);
}

void PopEventTableDish::SetHotDogMode() {
  table_dish::Show(hintWater, false);
  table_dish::Show(hintStack, false);
  table_dish::Show(hintHotDog, true);
  table_dish::Show(itemSetter, true);
  table_dish::Show(itemStacker, false);
  // Only this mode touches the room's stack object; the other two leave it as it was.
  table_dish::Show(fieldItemStacker, false);
}

void PopEventTableDish::HintCheckPassWaterCupOn() {
  StageStoreCustomers* loop = stageStoreCustomers.Get();
  int state = loop ? loop->GetNowCustomerState() : 0;
  // From state 2 on the step counts as passed whatever lies in the slot; before that the slot must
  // hold the cup. SlotItem is tested first so that an empty slot does not match an unset
  // cupInWaterItem, both being null. Without a loop the state is 0 and the slot decides.
  HintInformation::HintTriggerInformation::Answer(state < 2 ? SlotItem() && SlotItem() == cupInWaterItem.Get() : true);
}

void PopEventTableDish::HintCheckPassHotHotDogOn() {
  StageStoreCustomers* loop = stageStoreCustomers.Get();
  int state = loop ? loop->GetNowCustomerState() : 0;
  // The same test with the hot dog, which counts as passed from state 4 on.
  HintInformation::HintTriggerInformation::Answer(state < 4 ? SlotItem() && SlotItem() == hotHotdogItem.Get() : true);
}
