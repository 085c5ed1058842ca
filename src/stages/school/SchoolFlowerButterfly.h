#pragma once
// The butterfly over the flower bed: it flutters from one random point of a
// small circle to the next, never leaving the circle.
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
class Random;
}

class SchoolFlowerButterfly : public rt::Component {
  RT_COMPONENT(SchoolFlowerButterfly)
 public:
  rt::Ref<rt::GameObject> myMoveTrf;  // not read
  rt::Ref<rt::GameObject> myTrf;
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::Vec2 centerPosition{};
  float radius = 9;
  float moveSpeed = 9;

  void Start() override;
  void OnEnable() override;
  // Flight steps begun and steps skipped for being too short (tests read them).
  int StepCount() const { return steps_; }
  int SkippedCount() const { return skipped_; }
  // The source of the targets (the global one unless a test sets another).
  static void SetFlightRandom(rt::Random* random);

 private:
  rt::Routine RandomMoveLoop();
  rt::Routine GoTo(rt::Vec2 start, rt::Vec2 target);
  rt::GameObject* Trf() const { return myTrf ? myTrf.Get() : gameObject(); }
  bool centred_ = false;
  int steps_ = 0;
  int skipped_ = 0;
};
