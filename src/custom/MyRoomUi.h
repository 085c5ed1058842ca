#pragma once
// The personal-room editor: tabs of the owned room goods types, the grid of
// owned goods of the open tab, placing mode for furniture, the trash can, the
// colour window's button and the furniture tutorial's first start.
#include <vector>

#include "core/GoodsInformation.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class RectTransform;
}

class BuildObject;
class ColorSetWindow;
class MyRoomCategoryButton;
class MyRoomController;
class MyRoomGoodsButton;
class MyRoomTrashCan;
class PaletteModeButton;
class PoolingManagerUIBase;

class MyRoomUi : public rt::Component {
  RT_COMPONENT(MyRoomUi)
 public:
  std::vector<rt::Ref<MyRoomCategoryButton>> myRoomCategoryButtons;
  rt::Ref<MyRoomCategoryButton> targetRoomCategoryButton;  // run time
  rt::Ref<MyRoomController> myRoomController;
  rt::Ref<PoolingManagerUIBase> myRoomGoodsButtonPoolManger;
  rt::Ref<rt::RectTransform> targetIconTrf;  // the selection marker
  rt::Ref<rt::RectTransform> contentsTrf;    // the grid's scrolling content
  rt::Ref<MyRoomTrashCan> myRoomTrashCan;
  rt::Ref<ColorSetWindow> colorSetWindow;
  rt::Ref<PaletteModeButton> paletteModeButton;

  // Layout constants.
  static constexpr int xlength = 7;
  static constexpr rt::Vec2 categoryButtonStartPosi{-71, -5};
  static constexpr rt::Vec2 categoryButtonGap{29, 0};
  // Placing area of the room, in tiles.
  static constexpr rt::Vec2i kBuildPivot{-5, -10};
  static constexpr rt::Vec2i kBuildSize{15, 20};

  void Init();
  void SetTargetButton(MyRoomCategoryButton* button);
  void Renewal();
  void RenewalCategoryButtons();
  // Where the tab of this type sits (play-area units, y down): the first tab's
  // place plus one gap per tab of an owned type before it (every owned tab when
  // the type has none), as RenewalCategoryButtons lays them out.
  rt::Vec2 FindCategoryButtonPosition(GoodsInformation::GoodsType goodsType);
  MyRoomCategoryButton* GetButtonByType(GoodsInformation::GoodsType goodsType);
  void BuildModeOn();
  void BuildModeOff();
  BuildObject* GetTargetBuild();
  void ColorWindowOffWithRoomModeOff();
  void ScrollCotentsPositionSet();
  void ScrollContentsSizeSet();
  bool CheckShowTutorialPanel();
  void ClickGoodsButton(MyRoomGoodsButton* button);

  // Grid height for n buttons: 1 + 23 a row, 2 more from the fourth row; 0 when empty.
  static float GridHeight(int n);

  int renewalCount = 0;  // run time: how often the grid was rebuilt
  int shownButtonCount = 0;  // run time

 private:
  static bool InRoomMode();
  void MarkerAt(MyRoomGoodsButton* button);
  void SetColorTarget(GoodsInformation* goods);
};
