#include "stages/home/WaitForDialogueEnd.h"

#include "stage/DialogueTextPanel.h"
#include "stage/UIManager.h"

bool WaitForDialogueEnd::IsDialogueOn() {
  UIManager* ui = UIManager::Instance();
  DialogueTextPanel* panel = ui ? ui->dialogueTextPanel.Get() : nullptr;
  return panel && panel->isDialogueOn;
}
