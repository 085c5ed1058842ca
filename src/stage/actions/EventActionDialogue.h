#pragma once
// Plays a dialogue on the dialogue panel with the hero held still.
#include "engine/scene/reflect.h"
#include "core/DialogueSet2.h"
#include "stage/actions/EventAction.h"

class EventActionDialogue : public EventAction {
  RT_COMPONENT(EventActionDialogue)
 public:
  DialogueSet2 dialogueSet2;
  bool playSound = true;

  void StartEventAction() override;
};
