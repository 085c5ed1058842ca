#pragma once
// The colour (palette) window, one for the dress room and the personal room:
// a row of slot tabs picks which colour slot of the selected goods item is
// recoloured; a 4-column grid lists the owned palettes after a default-colours
// cell. A tap saves the palette id with what is coloured and recolours at once.
#include <string>
#include <vector>

#include "core/GoodsInformation.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class RectTransform;
}
class ColorSetCategoryButton;
class PoolingManagerUIBase;
class SetDefaultPaletteSlot2;
class TitleController;

class ColorSetWindow : public rt::Component {
  RT_COMPONENT(ColorSetWindow)
 public:
  static constexpr int xlength = 4;
  static constexpr float kGap = 23;

  rt::Ref<rt::RectTransform> myRtrf;
  rt::Vec2 onPosition{33, 20};
  rt::Vec2 offPosition{150, 20};
  bool isOn = false;                             // run time
  rt::Ref<GoodsInformation> targetColoringGoods;  // run time: set by the panels' grid refresh
  std::vector<rt::Ref<ColorSetCategoryButton>> colorSetCategoryButtons;  // tab i edits slot i
  rt::Ref<ColorSetCategoryButton> targetColorSetCategoryButton;          // run time
  int targetPaletteSlotIndex = 0;                                        // run time
  rt::Ref<PoolingManagerUIBase> buttonPoolingManager;
  rt::Ref<rt::RectTransform> targetIconTrf;
  rt::Ref<SetDefaultPaletteSlot2> setDefaultPaletteSlot2;
  rt::Ref<rt::RectTransform> contentsTrf;
  rt::Ref<rt::GameObject> cantUsePanel;
  rt::Ref<TitleController> titleController;

  void Init();
  void SetOn();
  // Closes after `delay` s; hidden when the move ends, unless opened again meanwhile.
  void SetOff(float delay);
  void SetOff2();
  // Older callers: true opens, false closes at once.
  void SetOn(bool open) { open ? SetOn() : SetOff(0); }
  void SetTargetCategoryButton(ColorSetCategoryButton* button);
  void Renewal();
  void CategoryButtonsRenewal();
  void ScrollContentsSizeSet();
  void ScrollCotentsPositionSet();

  bool CheckCanColoring() const;
  GoodsInformation* GetColoringGoodsInformation() const { return targetColoringGoods.Get(); }
  void SetColoringGoodsInformation(GoodsInformation* goods) { targetColoringGoods = goods; }
  static bool CheckHavePalette();

  // A palette button's and the default cell's taps: the item's slot gets the
  // palette (or its default colours), saved and shown at once. Nothing without
  // a target that can be recoloured, or for a slot the item does not have.
  void ApplyPalette(GoodsInformation* palette);
  void ApplyDefault();

  // Colour slots of an item: 1 without one; costumes, furniture and paints by
  // their default colour sets; 1 for any other type.
  static int PaletteSlotCount(GoodsInformation* goods);
  // The saved palette of a slot ("" = default colours). A costume's is read from
  // the equipped goods of its type, as the hero wears it.
  static std::string SlotPaletteId(GoodsInformation* goods, int slot);
  // Grid cell c (0 = default colours) and the content's height for n palettes.
  static rt::Vec2 CellPosition(int cell);
  static float ContentHeight(int paletteCount);

 private:
  bool CanApply() const;
  void AfterApply(GoodsInformation* target);
};
