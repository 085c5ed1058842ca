#pragma once
// A wait step for timed routines: holds while the dialogue box is open.
#include "engine/routine/routine.h"

struct WaitForDialogueEnd {
  static bool IsDialogueOn();
  // co_await WaitForDialogueEnd::Wait();
  static rt::Until Wait() { return rt::Until([] { return !IsDialogueOn(); }); }
};
