#pragma once
// The colour (palette) window of the dress room and the personal room.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class GoodsInformation;

class ColorSetWindow : public rt::Component {
  RT_COMPONENT(ColorSetWindow)
 public:
  bool isOn = false;  // run time
  rt::Ref<rt::GameObject> myObj;
  rt::Ref<GoodsInformation> targetGoods;  // run time
  int targetPaletteSlot = 0;              // run time: the colour slot being chosen

  void Renewal();
  void SetOn(bool b);
};
