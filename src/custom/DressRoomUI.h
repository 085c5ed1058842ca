#pragma once
// The dress room's interface. Minimal so far: category choice and the calls
// the title makes.
#include <vector>

#include "core/GoodsInformation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class DressRoomCategorySetButton;
class ColorSetWindow;
class PaletteModeButton;

class DressRoomUI : public rt::Component {
  RT_COMPONENT(DressRoomUI)
 public:
  std::vector<rt::Ref<DressRoomCategorySetButton>> dressRoomCategorySetButtons;
  GoodsInformation::GoodsType targetGoodsType = GoodsInformation::GoodsType::dress;
  int targetPaletteIndex = 0;
  rt::Ref<ColorSetWindow> colorSetWindow;
  rt::Ref<PaletteModeButton> paletteModeButton;

  void Init();
  DressRoomCategorySetButton* GetButtonByType(GoodsInformation::GoodsType goodsType);
  void ClickDressRoomCategorySetButton(DressRoomCategorySetButton* button);
  void Renewal();
  void ColorWindowOffWithDressModeOff();

  int renewalCount = 0;  // run time
};
