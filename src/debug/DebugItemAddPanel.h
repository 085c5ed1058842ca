#pragma once
// A grid of buttons, one per item of the current stage: a tap gives the hero
// that item and counts the taps in a per-stage saver (debug mode only).
#include <string>

#include "core/IntStageSaver.h"
#include "core/PoolObjectBase.h"
#include "core/PoolingManagerBase.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class Image;
class RectTransform;
class Text;
}  // namespace rt

class DebugItemAddPanel;

class DebugItemAddButton : public PoolObjectBase {
  RT_COMPONENT(DebugItemAddButton)
 public:
  int index = 0;  // place in the stage's item list
  rt::Ref<DebugItemAddPanel> debugItemAddPanel;
  rt::Ref<rt::RectTransform> myRtf;
  rt::Ref<rt::Image> iconImg;
  rt::Ref<rt::Text> clickCountText;
  IntStageSaver debugClickCountSaver;

  void ClickThis();
  void ShowCount();
};

class DebugItemAddPanel : public PoolingManagerBase {
  RT_COMPONENT(DebugItemAddPanel)
 public:
  int buttonXFullCount = 7;
  rt::Vec2 buttonSize{20, 20};
  rt::Ref<rt::RectTransform> myRtf;
  int yLength = 0;  // run time: the rows of buttons

  static DebugItemAddPanel* Instance();

  void SetButtons();
  void ItemDebugPanelOn();
  void ItemDebugPanelOff();
  // Anchored place of button `index`: columns of buttonXFullCount, rows counted from 1.
  rt::Vec2 ButtonPosition(int index) const;
  // Where the panel sits when shown: below its rows, so the top row ends at the top.
  rt::Vec2 PanelPosition() const;
  // Rows that n buttons fill (a part-filled last row counts).
  int RowsFor(int itemCount) const;
  static std::string ClickCountName(const std::string& itemName);
};
