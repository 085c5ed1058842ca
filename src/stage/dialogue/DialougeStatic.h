#pragma once
// The shared entry point that plays a dialogue in the hub's dialogue box.
#include <functional>

#include "core/DialogueSet2.h"

class DialougeStatic {
 public:
  // Without a dialogue box (no hub loaded) only the after-action runs.
  static void PlayThis(const DialogueSet2& dialogueSet, std::function<void()> afterAction, bool isMoveLock);
};
