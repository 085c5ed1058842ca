#include "stage/actions/EventActionDialogue.h"

#include "stage/actions/TapAnswer.h"
#include "stage/dialogue/DialougeStatic.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"

RT_REGISTER(EventActionDialogue) {
  b.Base<EventAction>();
  RT_FIELD(dialogueSet2);
  RT_FIELD(playSound);
  RT_METHOD(StartEventAction);
}

// A plain description: an item used on it gets the refusal instead.
void EventActionDialogue::StartEventAction() {
  TapAnswer::Describe([this] {
    DialougeStatic::PlayThis(dialogueSet2, nullptr, true);
    if (!playSound) return;
    if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->tapClip);
  });
}
