#pragma once
// The animation test panel's test hero (debug mode only).
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class CharacterAnimationController;

class DebugAnimationTestPanel : public rt::Component {
  RT_COMPONENT(DebugAnimationTestPanel)
 public:
  rt::Ref<CharacterAnimationController> testHero;

  static DebugAnimationTestPanel* Instance();

  void SetDefault();
};
