#pragma once
// Names the goods item being edited in the dress room and the personal room
// (and the palette of the colour slot being chosen), for recordings and checks.
#include <optional>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class Text;
}

class GoodsInformation;

class DebugGoodsNameText : public rt::Component {
  RT_COMPONENT(DebugGoodsNameText)
 public:
  rt::Ref<rt::Text> myText;

  void Update() override;
  // The text for the title screen as it stands; nullopt: leave the text as it is.
  static std::optional<std::string> CurrentText();
  // A palette choice: "기본값" when none is chosen, else that palette's name.
  static std::string PaletteText(const std::string& paletteId);
  static std::string NameOf(GoodsInformation* goods);
};
