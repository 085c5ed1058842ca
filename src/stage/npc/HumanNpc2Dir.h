#pragma once
// A stage character that only faces left or right and up or down.
#include <string>

#include "engine/scene/reflect.h"
#include "core/Dir4.h"

namespace rt {
class Animator;
}

class HumanNpc2Dir : public rt::Component {
  RT_COMPONENT(HumanNpc2Dir)
 public:
  rt::Ref<rt::GameObject> myTrf;
  rt::Ref<rt::Animator> visualAnim;
  Dir4 nowDir = Dir4::Down;
  rt::Ref<rt::GameObject> rotTrf;
  std::string seeYStr = "SeeY";
  std::string isMoveStr = "isMove";

  void SetDir(bool isRight, bool isUp);
  void SetMoveActive(bool b);
};
