#pragma once
// The settings window's store page: random boxes and free coins.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class ADCoinPanel;

class StorePanel : public rt::Component {
  RT_COMPONENT(StorePanel)
 public:
  rt::Ref<ADCoinPanel> adCoinPanel;

  void Init();
};
