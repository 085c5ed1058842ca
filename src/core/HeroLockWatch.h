#pragma once
// Watches for a hero left unable to walk: a move-lock reason held while
// nothing that may hold one is running (no pop-up, dialogue, scene or room
// change, boot). The walkthrough check "hero-not-stuck" (used by the monkey
// test on every frame) fails once that has lasted longer than the limit.
#include <string>

#include "engine/app/script.h"

class HeroLockWatch {
 public:
  explicit HeroLockWatch(double limitSeconds = 5) : limitSeconds_(limitSeconds) {}

  // What may hold the hero's lock right now ("pop-up", "dialogue", "loading",
  // "room change", "boot", and the panels shown over play: "pause panel",
  // "question box", "clear panel"); empty when nothing is running.
  static std::string RunningHolder();
  // The hero's move-lock reasons, comma separated; empty when free or no hero.
  static std::string HeldReasons();

  // Samples the game at `now` (game seconds). Fails once the hero has been
  // locked with no holder running for longer than the limit. A gap of more
  // than half a second since the last sample starts the watch afresh, so
  // samples from different moments never join into one span.
  rt::CheckResult Sample(double now);
  void Reset() { stuckSince_ = -1; lastSample_ = -1; }

 private:
  double limitSeconds_;
  double stuckSince_ = -1;
  double lastSample_ = -1;
};
