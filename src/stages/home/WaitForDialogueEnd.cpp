/*
 * True only while a dialogue is showing; a missing UI manager or panel counts as none.
 */
#include "stages/home/WaitForDialogueEnd.h"

#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/hud/UIManager.h"

bool WaitForDialogueEnd::IsDialogueOn() {
  UIManager* ui = UIManager::Instance();
  DialogueTextPanel* panel = ui ? ui->dialogueTextPanel.Get() : nullptr;
  return panel && panel->isDialogueOn;
}
