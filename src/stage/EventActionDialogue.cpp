/*
 * An event action that shows its dialogue on the UIManager's panel and then plays the tap sound if
 * playSound is set. The two halves are independent: each looks up its own manager and is skipped
 * when that is absent.
 */
#include "stage/EventActionDialogue.h"

#include "stage/DialogueTextPanel.h"
#include "stage/UIManager.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"

RT_REGISTER(EventActionDialogue) {
  b.Base<EventAction>("EventAction")
      .Field("dialogueSet2", &EventActionDialogue::dialogueSet2)
      .Field("playSound", &EventActionDialogue::playSound)
      .Method("StartEventAction", &EventActionDialogue::StartEventAction);
}

void EventActionDialogue::StartEventAction() {
  // The nullptr means no action follows the dialogue, and true asks for the move lock. A missing
  // panel skips this step without leaving the method, so the sound can still play.
  if (UIManager* ui = UIManager::Instance())
    if (DialogueTextPanel* panel = ui->dialogueTextPanel.Get()) panel->PlayDialogue(dialogueSet2, nullptr, true);
  if (!playSound) return;
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->tapClip);
}
