#pragma once
// The personal-room editor's interface: category buttons and the goods list.
// Minimal so far: categories, selection and the calls the title makes.
#include <vector>

#include "core/GoodsInformation.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class MyRoomCategoryButton;
class MyRoomController;
class MyRoomTrashCan;
class PaletteModeButton;
class ColorSetWindow;

class MyRoomUi : public rt::Component {
  RT_COMPONENT(MyRoomUi)
 public:
  std::vector<rt::Ref<MyRoomCategoryButton>> myRoomCategoryButtons;
  rt::Ref<MyRoomCategoryButton> targetRoomCategoryButton;
  rt::Ref<MyRoomController> myRoomController;
  rt::Ref<MyRoomTrashCan> myRoomTrashCan;
  rt::Ref<PaletteModeButton> paletteModeButton;
  rt::Ref<ColorSetWindow> colorSetWindow;
  rt::Vec2 categoryButtonStartPosi{-72, 0};
  rt::Vec2 categoryButtonGap{24, 0};

  void Init();
  MyRoomCategoryButton* GetButtonByType(GoodsInformation::GoodsType goodsType);
  void SetTargetButton(MyRoomCategoryButton* button);
  void RenewalCategoryButtons();
  // Where the tab of this type sits (play-area units, y down): the first tab's
  // place plus one gap per tab of an owned type before it (every owned tab when
  // the type has none), as RenewalCategoryButtons lays them out.
  rt::Vec2 FindCategoryButtonPosition(GoodsInformation::GoodsType goodsType);
  void Renewal();
  void BuildModeOff();
  void ColorWindowOffWithRoomModeOff();

  int renewalCount = 0;  // run time: how often the list was rebuilt
};
