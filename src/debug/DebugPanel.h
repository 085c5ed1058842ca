#pragma once
// The debug panel's switches between its sub-panels (debug mode only).
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class DebugPanel : public rt::Component {
  RT_COMPONENT(DebugPanel)
 public:
  rt::Ref<rt::GameObject> itemAddPanel;
  rt::Ref<rt::GameObject> animationTestPanel;
  rt::Ref<rt::GameObject> rewardTestPanel;

  static DebugPanel* Instance();

  void SetDebugStage();
  void SetDebugTitle();
  void SetDebugReward();

 private:
  void Show(bool itemAdd, bool animationTest, bool rewardTest);
};
