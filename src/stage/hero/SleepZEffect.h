#pragma once
// One floating sleep Z: drifts to a point, swaying, and fades at the end.
#include "core/PoolObjectBase.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"

namespace rt {
class SpriteRenderer;
}

class SleepZEffect : public PoolObjectBase {
  RT_COMPONENT(SleepZEffect)
 public:
  rt::Ref<rt::GameObject> rotTrf;
  rt::Ref<rt::SpriteRenderer> myRen;
  float during = 1;

  void PlayZ(rt::Vec2 start, rt::Vec2 end, float dur);

 private:
  rt::Routine SwayRoutine();
  rt::Routine FadeRoutine(float dur);
};
