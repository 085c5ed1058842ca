#pragma once
// One scale of the lab: its plate takes one animal; it shows the animal's
// weight and, in the room, the animal standing on it.
#include "core/DialogueSet2.h"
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
  // An empty plate tapped with nothing in hand says what goes there; an
  // animal set where the poster shows another one is told it is wrong.
  DialogueSet2 emptyDialogueSet;
  DialogueSet2 wrongDialogueSet;
  DialogueSet2 doneDialogueSet;  // once solved the plates no longer take taps
  // An animal lifted off says so, or the reading's drop to 0 reads as a fault.
  DialogueSet2 takeBackDialogueSet;

  void SetText();
  void SetFieldSprite();
  void Renewal();
  void ItemChangeEvent();
  // The plate's tap: the item setter's, with the lines above.
  void ClickScale();
  // The poster's animal stands here (false on an empty plate).
  bool HoldsPosterAnimal();

 private:
  bool isClicking_ = false;
};
