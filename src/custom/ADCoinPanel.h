#pragma once
// The store's free-coin offer with its cool-down.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class ADCoinPanel : public rt::Component {
  RT_COMPONENT(ADCoinPanel)
 public:
  void Init() {}
  bool CheckTimerEnd();
};
