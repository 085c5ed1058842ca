#pragma once
// Plays a dialogue on the dialogue panel with the hero held still.
#include "engine/scene/reflect.h"
#include "stage/DialogueSet2.h"
#include "stage/EventAction.h"

class EventActionDialogue : public EventAction {
  RT_COMPONENT(EventActionDialogue)
 public:
  DialogueSet2 dialogueSet2;
  bool playSound = true;

  void StartEventAction() override;
};
