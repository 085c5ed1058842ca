#pragma once
// Keeps the customisation buttons' icons in step with what the hero wears.
// In debug runs, R and Q add a dress and a room random box.
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class ImageChanger;

class CustomVisualButtonIconSetter : public rt::Component {
  RT_COMPONENT(CustomVisualButtonIconSetter)
 public:
  std::vector<rt::Ref<ImageChanger>> imageChangers;

  void Renewal();
  void Caching();
  // The free-box keys; only in debug mode.
  void DebugKeyCheck();

  void Update() override;
};
