/*
 * Gates the hall's side door on the fuse box puzzle. CheckCanGo hands a solved tap to the ordinary
 * side door, and otherwise starts DarkRoutine, which plays the dark lines under a named UI lock.
 */
#include "stages/club/ClubToiletDoor.h"

#include "stage/actions/EventActionSideDoor.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hud/UIManager.h"
#include "stages/club/ClubSwitchPuzzles.h"

RT_REGISTER(ClubToiletDoor) {
  RT_FIELD(darkDialogueSet);
  RT_FIELD(popEventFuseBox);
  RT_FIELD(eventActionSideDoor);
  RT_METHOD(CheckCanGo);
}

void ClubToiletDoor::CheckCanGo() {
  if (popEventFuseBox && popEventFuseBox->IsSolved()) {
    if (eventActionSideDoor) eventActionSideDoor->ClickOpenDoorNotClose();
    return;
  }
  StartRoutine(DarkRoutine());
}

rt::Routine ClubToiletDoor::DarkRoutine() {
  static const std::string kLock = "CantGoDark";
  UIManager* ui = UIManager::Instance();
  if (ui) ui->AddAllLockReasonWD(kLock);
  DialogueTextPanel* panel = ui ? ui->dialogueTextPanel.Get() : nullptr;
  if (panel) co_await panel->DialougeFadeOut(0.3f);
  co_await rt::Seconds(0.5f);
  DialougeStatic::PlayThis(darkDialogueSet, nullptr, true);
  // One frame passes before the polling, so the dialogue flag is not read in the same frame as
  // PlayThis.
  co_await rt::Frames(1);
  co_await rt::Until([] {
    UIManager* u = UIManager::Instance();
    return !u || !u->dialogueTextPanel || !u->dialogueTextPanel->isDialogueOn;
  });
  co_await rt::Seconds(0.2f);
  // Fetched again because the UI may have gone during the waits.
  ui = UIManager::Instance();
  if (ui) {
    ui->RemoveAllLockReasonWD(kLock);
    if (ui->dialogueTextPanel) ui->dialogueTextPanel->DialougeFadeIn(0.3f);
  }
}
