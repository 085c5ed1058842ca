#pragma once
// A marker drawn beside the top pop-up's close button for every pop-up hidden
// under it, so the player sees how many closes are left. It is dimmed, so it
// never reads as a second close button.
#include "core/PoolObjectBase.h"
#include "engine/core/math.h"

namespace rt {
class SpriteRenderer;
}

class OverlapCloseButton : public PoolObjectBase {
  RT_COMPONENT(OverlapCloseButton)
 public:
  rt::Ref<rt::SpriteRenderer> myRen;
  int myIndex = 0;
  rt::Vec3 gap{-12, 0, 0};  // not editor data
  static constexpr float kDimAlpha = 0.45f;

  void ActiveObject(int targetIndex);
  void LateUpdate() override;
};
