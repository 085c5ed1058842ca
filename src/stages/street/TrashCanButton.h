#pragma once
// One letter button of the alley trash can's lock: a tap steps its letter.
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
}
class AlleyTrashCanEvent;
struct IntStageSaver;

class TrashCanButton : public rt::Component {
  RT_COMPONENT(TrashCanButton)
 public:
  rt::Ref<AlleyTrashCanEvent> alleyTrashCan;
  int index = 0;  // set at stage start
  rt::Ref<rt::SpriteRenderer> numberRen;

  void ClickThis();
  void SetText();
  IntStageSaver* GetMySaver();
};
