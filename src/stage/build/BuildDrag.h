#pragma once
// The drag handle of a placed object (or of the hero in the personal room):
// its own touch area on the drag layer, the size of the object's body box.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class BoxCollider2D;
}
class BuildObject;

class BuildDrag : public rt::Component {
  RT_COMPONENT(BuildDrag)
 public:
  bool isHero = false;
  rt::Ref<BuildObject> buildObject;
  rt::Ref<rt::BoxCollider2D> myCol;

  // Shows or hides this handle and, for an object, the handles of what stands on it.
  void SetActive(bool b);
};
