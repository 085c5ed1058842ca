#pragma once
// The one room's stage script: the way out is down a rope from the window.
#include "engine/core/math.h"
#include "engine/scene/reflect.h"

class OneRoomStage : public rt::Component {
  RT_COMPONENT(OneRoomStage)
 public:
  rt::Vec2 climbMove{0, 18};  // the hero's last steps toward the window

  // Closes the close-ups and clears the stage.
  void ClimbOut();
};
