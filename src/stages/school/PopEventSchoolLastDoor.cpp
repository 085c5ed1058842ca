/*
 * Opens the gate for the right held item and, once it is open, starts the ending on the next
 * click. ClickDoor picks between the ending, the locked shake and OpenRoutine, which saves the
 * flag and then steps through the frames. SetDoorVisual keeps the close-up and the yard's gate in
 * step.
 */
#include "stages/school/PopEventSchoolLastDoor.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/PopEvent.h"
#include "stages/school/CabinetDoorObjectShaker.h"
#include "stages/school/StageSchool.h"

RT_REGISTER(PopEventSchoolLastDoor) {
  RT_FIELD(lockedDialogueSet);
  RT_FIELD(doorShaker);
  RT_FIELD(doorKeyItem);
  RT_FIELD(isOpenSaver);
  RT_FIELD(stageSchool);
  RT_FIELD(keyHoleTrf);
  RT_FIELD(doorAnimations);
  RT_FIELD(fieldCloseObject);
  RT_FIELD(fieldOpenObject);
  RT_METHOD(ClickDoor);
  RT_METHOD(SetOpen);
  RT_METHOD(SetClose);
  RT_METHOD(SetDoorVisual);
}

void PopEventSchoolLastDoor::DoInit() {
  if (saver_support::IsResetRequested()) isOpenSaver.SetDefault();
  if (isOpenSaver.GetValue()) SetOpen();
  else SetClose();
}

void PopEventSchoolLastDoor::SetDoorVisual(int index) {
  for (size_t i = 0; i < doorAnimations.size(); ++i)
    if (rt::GameObject* f = doorAnimations[i].Get()) {
      bool on = static_cast<int>(i) == index;
      if (f->ActiveSelf() != on) f->SetActive(on);
    }
  // With no frames SetOpen passes -1, which equals size - 1, so the empty test is what keeps the
  // yard's gate shut.
  bool open = !doorAnimations.empty() && index == static_cast<int>(doorAnimations.size()) - 1;
  if (fieldCloseObject) fieldCloseObject->SetActive(!open);
  if (fieldOpenObject) fieldOpenObject->SetActive(open);
}

void PopEventSchoolLastDoor::SetOpen() { SetDoorVisual(static_cast<int>(doorAnimations.size()) - 1); }
void PopEventSchoolLastDoor::SetClose() { SetDoorVisual(0); }

void PopEventSchoolLastDoor::ClickDoor() {
  // The open flag is saved before the frames play, so without this test a click during them would
  // start the ending.
  if (opening_) return;
  if (isOpenSaver.GetValue()) {
    // The close-up gives way so the hero is seen walking out through the gate.
    if (PopEvent* pop = gameObject()->GetComponent<PopEvent>(); pop && pop->isOn) pop->PopOffNoSound();
    if (StageSchool* s = stageSchool.Get()) s->PlayClearAnimtion();
    return;
  }
  ItemManager* im = ItemManager::Instance();
  ItemInformation* held = im ? im->GetEquipItemInformation() : nullptr;
  // The null test matters when doorKeyItem is unset: empty hands would otherwise match it.
  if (!held || held != doorKeyItem.Get()) {
    if (CabinetDoorObjectShaker* sh = doorShaker.Get()) sh->DoShake();
    if (lockedDialogueSet.Count() > 0) DialougeStatic::PlayThis(lockedDialogueSet, nullptr, false);
    return;
  }
  rt::Vec3 from = keyHoleTrf ? keyHoleTrf->transform.Position() : gameObject()->transform.Position();
  im->EquipItemFadeUpAnimation(from);
  opening_ = true;
  StartRoutine(OpenRoutine());
}

rt::Routine PopEventSchoolLastDoor::OpenRoutine() {
  UIManager* ui = UIManager::Instance();
  if (ui) ui->AddAllLockReason(kOpenLockStr);
  isOpenSaver.SetValue(true);
  SoundExtensions::PlayCommon(&SoundManager::woodDoorOpenClip);
  // Starts at 1, as frame 0 is the shut gate. Five frames would take four waits of 0.08, or 0.32
  // seconds.
  for (int f = 1; f < static_cast<int>(doorAnimations.size()); ++f) {
    SetDoorVisual(f);
    co_await rt::Seconds(kFrameSeconds);
  }
  opening_ = false;
  // Fetched again, since the manager may have changed during the waits.
  if ((ui = UIManager::Instance())) ui->RemoveAllLockReason(kOpenLockStr);
}
