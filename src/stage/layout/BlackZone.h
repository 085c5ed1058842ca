#pragma once
// A darkened zone around the visible part of a section.
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class BlackZone : public rt::Component {
  RT_COMPONENT(BlackZone)
 public:
  rt::Ref<rt::GameObject> visualTrf;
  rt::Ref<rt::GameObject> visualRen;
  rt::Vec2 nowPlusV2;
  rt::Vec2 nowSize;
  rt::Vec2 targetPlusV2{18, 18};
  rt::Vec2 debugSize{18, 18};

  void SetSize(rt::Vec2 targetPlusV2, rt::Vec2 targetSize);
  void DebugButton() {}
};
