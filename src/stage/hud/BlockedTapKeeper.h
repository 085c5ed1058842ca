#pragma once
// A close-up often holds the global lock for a short animation (a pour, a
// slide); its screen blocker then takes every press, and a quick player's
// tap on the next part was lost without a sign. One such tap is kept and
// pressed again as soon as the lock lifts, when the lock was short and the
// same close-up is still on top of the same stage. Taps on the room behind
// are never kept: walk orders during a lock are refused, not queued.
#include "engine/core/math.h"

class UIManager;

class BlockedTapKeeper {
 public:
  // The longest a kept tap waits for the lock to lift; past it the lock is
  // a sequence, not an animation, and the tap is dropped.
  static constexpr double kKeepSeconds = 1.0;
  // Run by the hub once a frame.
  static void Step(UIManager* ui);
  // A tap is kept now.
  static bool Holding();
  // Drops the kept tap (a scene change, tests).
  static void Forget();
};
