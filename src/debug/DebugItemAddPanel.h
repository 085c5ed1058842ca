#pragma once
// A grid of buttons, one per item kind of the current stage, each counting its
// clicks in a per-stage saver (debug mode only).
#include <string>
#include <vector>

#include "core/IntStageSaver.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class ItemInformation;

class DebugItemAddPanel : public rt::Component {
  RT_COMPONENT(DebugItemAddPanel)
 public:
  struct ItemButton {
    rt::Ref<ItemInformation> item;
    rt::Vec2 position;  // on the panel's grid
    IntStageSaver clickCountSaver;
  };

  int buttonXFullCount = 5;
  rt::Vec2 buttonSize{30, 30};
  std::vector<ItemButton> buttons;  // run time: the pool's buttons in use

  static DebugItemAddPanel* Instance();

  void SetButtons();
  // Grid place of button `index`: columns of buttonXFullCount, rows counted from 1.
  rt::Vec2 ButtonPosition(int index) const;
  static std::string ClickCountName(const std::string& itemName);
};
