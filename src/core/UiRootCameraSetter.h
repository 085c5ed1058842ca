#pragma once
// Attaches a newly loaded scene's screen interface to the game camera.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt { class Canvas; }

class UiRootCameraSetter : public rt::Component {
  RT_COMPONENT(UiRootCameraSetter)
 public:
  rt::Ref<rt::Canvas> myUiRoot;
  void Awake() override;
};
