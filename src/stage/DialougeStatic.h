#pragma once
// The shared entry point that plays a dialogue in the hub's dialogue box.
#include <functional>

#include "stage/DialogueSet2.h"

class DialougeStatic {
 public:
  // Does nothing when there is no dialogue box (no hub loaded).
  static void PlayThis(const DialogueSet2& dialogueSet, std::function<void()> afterAction, bool isMoveLock);
};
