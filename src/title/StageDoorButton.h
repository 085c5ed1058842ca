#pragma once
// An empty marker component on stage doors.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class StageDoorButton : public rt::Component {
  RT_COMPONENT(StageDoorButton)
};
