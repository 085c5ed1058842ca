#pragma once
// Draws each finger's id where it touches (debug recordings of multi-touch).
#include "core/PoolObjectBase.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class Text;
}
class PoolingManagerBase;

// One pooled label.
class TextPool : public PoolObjectBase {
  RT_COMPONENT(TextPool)
 public:
  rt::Ref<rt::Text> myText;
};

class DebugTouchController : public rt::Component {
  RT_COMPONENT(DebugTouchController)
 public:
  rt::Ref<PoolingManagerBase> poolingManager;
  void Update() override;
};
