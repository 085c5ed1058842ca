#include "stage/actions/EventActionDialogue.h"

#include "stage/dialogue/DialougeStatic.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"

RT_REGISTER(EventActionDialogue) {
  b.Base<EventAction>("EventAction")
      .Field("dialogueSet2", &EventActionDialogue::dialogueSet2)
      .Field("playSound", &EventActionDialogue::playSound)
      .Method("StartEventAction", &EventActionDialogue::StartEventAction);
}

void EventActionDialogue::StartEventAction() {
  DialougeStatic::PlayThis(dialogueSet2, nullptr, true);
  if (!playSound) return;
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->tapClip);
}
