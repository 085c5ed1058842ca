/*
 * Adds up frame time in a routine, hands the bomb its burnt share each frame and sets it off at
 * kSeconds.
 */
#include "stage/hazards/BombTimer.h"

#include "engine/scene/world.h"
#include "stage/hazards/TimerBomb.h"

RT_REGISTER(BombTimer) {
  RT_FIELD(targetTimerbomb);
  RT_METHOD(PlayTimer);
}

void BombTimer::PlayTimer() { StartRoutine(TimerRoutine()); }

rt::Routine BombTimer::TimerRoutine() {
  float elapsed = 0;
  while (true) {
    elapsed += rt::Time::deltaTime();
    TimerBomb* bomb = targetTimerbomb.Get();
    // Looked up anew each frame; ends quietly without a bomb.
    if (!bomb) co_return;
    if (elapsed >= kSeconds) {
      bomb->DoBoom();
      co_return;
    }
    bomb->SetTimerPercent(elapsed / kSeconds);
    co_await rt::Frames(1);
  }
}
