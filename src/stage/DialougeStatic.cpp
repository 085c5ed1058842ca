/*
 * Passes a dialogue to the panel held by the UIManager, so callers need not find the panel
 * themselves.
 */
#include "stage/DialougeStatic.h"

#include "stage/DialogueTextPanel.h"
#include "stage/UIManager.h"

void DialougeStatic::PlayThis(const DialogueSet2& dialogueSet, std::function<void()> afterAction, bool isMoveLock) {
  UIManager* ui = UIManager::Instance();
  // Both the manager and its panel are tested. If either is absent, afterAction is dropped without
  // being called, so a caller must not depend on it to continue.
  if (ui && ui->dialogueTextPanel) ui->dialogueTextPanel->PlayDialogue(dialogueSet, std::move(afterAction), isMoveLock);
}
