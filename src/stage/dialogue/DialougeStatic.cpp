#include "stage/dialogue/DialougeStatic.h"

#include "engine/core/log.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/hud/UIManager.h"

// Without a dialogue box the lines cannot show; the after-action still runs,
// so callers that hold a lock until it (the hands-up sequence) let go again.
void DialougeStatic::PlayThis(const DialogueSet2& dialogueSet, std::function<void()> afterAction, bool isMoveLock) {
  UIManager* ui = UIManager::Instance();
  if (ui && ui->dialogueTextPanel) {
    ui->dialogueTextPanel->PlayDialogue(dialogueSet, std::move(afterAction), isMoveLock);
    return;
  }
  rt::Log("DialougeStatic: no dialogue box to play {} line(s) on", dialogueSet.Count());
  if (afterAction) afterAction();
}
