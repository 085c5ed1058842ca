#pragma once
// One scale of the lab: its plate takes one animal; it shows the animal's
// weight and, in the room, the animal standing on it.
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
class SpriteText;
}  // namespace rt
class PopEventItemSetter;
class PopEventSchoolScalePuzzle;

class PopEventSchoolScale : public rt::Component {
  RT_COMPONENT(PopEventSchoolScale)
 public:
  int myIndex = 0;  // set at start
  rt::Ref<PopEventSchoolScalePuzzle> popEventSchoolScalePuzzle;
  rt::Ref<PopEventItemSetter> myItemSetter;
  rt::Ref<rt::SpriteRenderer> myFieldRen;
  rt::Ref<rt::SpriteText> myText;

  void SetText();
  void SetFieldSprite();
  void Renewal();
  void ItemChangeEvent();
};
