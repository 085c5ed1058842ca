#pragma once
// One pooled click mark of the debug cursor: plays its frames once, then goes
// back to its pool.
#include <vector>

#include "core/PoolObjectBase.h"
#include "engine/render/sprite_atlas.h"

namespace rt {
class Image;
}

class DebugClickEffect : public PoolObjectBase {
  RT_COMPONENT(DebugClickEffect)
 public:
  rt::Ref<rt::Image> myImg;
  std::vector<rt::SpritePtr> frames;
  float frameTime = 0.08f;

  void OnEnable() override;
  void Update() override;

 private:
  float age_ = 0;
};
