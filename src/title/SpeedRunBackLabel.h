#pragma once
// One drifting label behind the speed-run list; it spawns its successor below
// before it leaves the top, so the chain repeats without gaps.
#include <vector>

#include "core/PoolObjectBase.h"
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
}

class SpeedRunPanel;

class SpeedRunBackLabel : public PoolObjectBase {
  RT_COMPONENT(SpeedRunBackLabel)
 public:
  rt::Ref<SpeedRunPanel> speedRunPanel;
  std::vector<rt::Ref<rt::SpriteRenderer>> spriteRenderers;
  float speed = 50;
  float makeTopHeight = 146;
  float makeBottomHeight = -174;
  float destroyHeight = 174;
  bool isMade = false;
  float gap = 81;  // unused

  void Update() override;
};
