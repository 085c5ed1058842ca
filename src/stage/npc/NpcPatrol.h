#pragma once
// Walks a stage character back and forth through a list of points, resting at
// each: the simplest life a scene can give a HumanNpc.
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"

class HumanNpc;

class NpcPatrol : public rt::Component {
  RT_COMPONENT(NpcPatrol)
 public:
  rt::Ref<HumanNpc> npc;
  std::vector<rt::Vec2> points;  // local to the patrol's object
  float speed = 18;
  float restTime = 1.5f;

  void OnEnable() override;

 private:
  rt::Routine PatrolRoutine();
};
