#pragma once
// The personal room's trash can that slides in while an object is dragged.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class RectTransform;
}

class MyRoomTrashCan : public rt::Component {
  RT_COMPONENT(MyRoomTrashCan)
 public:
  rt::Ref<rt::RectTransform> myTrf;
  bool coverOpen = false;  // run time
  float rotTime = 0.5f;

  void DoOn(bool ins);
  void DoOff(bool ins);
};
