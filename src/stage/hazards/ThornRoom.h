#pragma once
// A room with thorns: touching them kills the hero, who is revived at the
// side of the thorns he last came from (two saved sides, set by sensors).
#include "core/BoolStageSaver.h"
#include "engine/core/math.h"
#include "engine/scene/reflect.h"

class ThornRoom : public rt::Component {
  RT_COMPONENT(ThornRoom)
 public:
  rt::Vec2i upRevivePosition{0, 0};
  rt::Vec2i downRevivePosition{0, 0};
  BoolStageSaver isReviveUp{"Thorn.isReviveUp", false};

  void PlayDeadAnimation();
  void SetReviveUp();
  void SetReviveDown();
};
