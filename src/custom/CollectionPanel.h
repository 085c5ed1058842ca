#pragma once
// The settings window's collection page (goods collected).
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class CollectionPanel : public rt::Component {
  RT_COMPONENT(CollectionPanel)
 public:
  void Init() {}
};
