#pragma once
// The dress room: tabs of the equipable types (skin, hair, dress, hat), a grid
// of the owned goods of the selected one (a tap equips at once) and the colour
// window for what is worn.
#include <vector>

#include "core/GoodsInformation.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class RectTransform;
}
class ColorSetWindow;
class DressRoomCategorySetButton;
class PaletteModeButton;
class PoolingManagerUIBase;
class SetDefaultPaletteSlot;

class DressRoomUI : public rt::Component {
  RT_COMPONENT(DressRoomUI)
 public:
  std::vector<rt::Ref<DressRoomCategorySetButton>> dressRoomCategorySetButtons;
  GoodsInformation::GoodsType targetGoodsType = GoodsInformation::GoodsType::skinColor;  // run time
  int targetPaletteIndex = 0;                                                            // run time
  rt::Ref<PoolingManagerUIBase> skinButtonPoolingManager;
  rt::Ref<rt::RectTransform> targetIconTrf;
  rt::Ref<rt::RectTransform> contentsTrf;
  rt::Vec2 slotStartPosi{17, -14};
  rt::Vec2 slotIconGap{23, -23};
  int xlength = 7;
  rt::Ref<ColorSetWindow> colorSetWindow;
  rt::Ref<PaletteModeButton> paletteModeButton;
  rt::Ref<SetDefaultPaletteSlot> setDefaultPaletteSlot;

  void Init();
  void ClickDressRoomCategorySetButton(DressRoomCategorySetButton* button);
  // A tab tapped by the player: nothing for the type already shown.
  void TapCategory(DressRoomCategorySetButton* button);
  void Renewal();
  DressRoomCategorySetButton* GetButtonByType(GoodsInformation::GoodsType goodsType);
  void ColorWindowOffWithDressModeOff();
  void ScrollCotentsPositionSet();
  void ScrollContentsSizeSet();
  GoodsInformation* GetTargetGoodsInformation();

  rt::Vec2 SlotPosition(int index) const;
  // Grid height for n slots (7 a row): 0 empty, else 1 + 23 a row, 2 more from 4 rows.
  static float ContentHeight(int slotCount, int perRow = 7);

  int renewalCount = 0;  // run time: how often the grid was rebuilt
};
