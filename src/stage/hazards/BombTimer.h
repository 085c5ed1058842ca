#pragma once
// A fixed three-second fuse for one bomb, started from the scene (a button, a
// script): it keeps no save and ignores the room-change lock.
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"

class TimerBomb;

class BombTimer : public rt::Component {
  RT_COMPONENT(BombTimer)
 public:
  rt::Ref<TimerBomb> targetTimerbomb;
  static constexpr float kSeconds = 3;

  void PlayTimer();

 private:
  rt::Routine TimerRoutine();
};
