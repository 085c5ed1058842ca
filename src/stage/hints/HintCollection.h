#pragma once
// A stage's hints. Not built yet: registered so the stage's field that points
// at it loads; it holds nothing.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class HintCollection : public rt::Component {
  RT_COMPONENT(HintCollection)
};
