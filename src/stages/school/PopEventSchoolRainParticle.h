#pragma once
// One raindrop of the desert globe: it falls straight down at a fixed speed
// to its end height, then fades and goes back to its pool.
#include "core/PoolObjectBase.h"
#include "engine/core/math.h"

namespace rt {
class Animator;
}

class PopEventSchoolRainParticle : public PoolObjectBase {
  RT_COMPONENT(PopEventSchoolRainParticle)
 public:
  rt::Ref<rt::Animator> myAnim;
  float dropSpeed = 250;
  rt::Vec2 targetEndPosi{};
  bool isFalling = false;

  void DoRainDrop(rt::Vec2 start, rt::Vec2 end);
  void Update() override;
  // Hidden while not falling (its fade ended): back to the pool.
  void OnDisable() override;
  void DisableObject() override;
  // Seconds a landed drop stays before it goes (its fade; no animation: at once).
  float fadeSeconds = 0.2f;

 private:
  float landedFor_ = -1;
  bool returning_ = false;
};
