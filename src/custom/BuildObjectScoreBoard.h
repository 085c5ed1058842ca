#pragma once
// The score board: three random digits in the second colour of its palette.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class SpriteText;
}

class BuildObjectSkinController;
struct ColorGradation;

class BuildObjectScoreBoard : public rt::Component {
  RT_COMPONENT(BuildObjectScoreBoard)
 public:
  rt::Ref<rt::SpriteText> myText;
  rt::Ref<BuildObjectSkinController> buildObjectSkinController;

  void AfterChangeColor();
  void SetRandomText();
  void LateUpdate() override;

  // Colour 1 of a palette into the text; false (and the colour kept) when the
  // palette is missing or has fewer than two colours.
  bool ApplyTextColor(const ColorGradation* cg);
};
