#pragma once
// The blast of a bomb: a hero within its radius dies and is revived on his
// tile; the fresh bomb stays hidden meanwhile. Lives apart from the bombs, so
// it outlasts the one that went off.
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"

class TimerBomb;

class MakeBombFire : public rt::Component {
  RT_COMPONENT(MakeBombFire)
 public:
  float radius = 27;  // one and a half tiles

  // `at` is where the bomb was; `fieldBomb` false for a bomb in the hero's hands.
  rt::RoutineHandle BoomCheck(rt::Vec2 at, bool fieldBomb, TimerBomb* replacement);

  // The blast's own object for a bomb that names none (the first in the scene).
  static MakeBombFire* Find(MakeBombFire* named);

 private:
  rt::Routine BoomRoutine(rt::Vec2 at, bool fieldBomb, rt::Ref<TimerBomb> replacement);
};
