#pragma once
// Runs one of its scene-bound events by index; animation events call it.
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class AnimationFuctionInvoker : public rt::Component {
  RT_COMPONENT(AnimationFuctionInvoker)
 public:
  std::vector<rt::SceneAction> boundEvents;
  void CallEvent(int index);
};
