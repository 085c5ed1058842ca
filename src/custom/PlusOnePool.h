#pragma once
// A rising "+1" or "-1" marker over a box count (the box change and purchases).
#include "core/PoolingObjectUIBase.h"
#include "engine/core/math.h"
#include "engine/render/sprite_atlas.h"

namespace rt {
class Image;
class RectTransform;
}  // namespace rt

class PlusOnePool : public PoolingObjectUIBase {
  RT_COMPONENT(PlusOnePool)
 public:
  rt::Ref<rt::Image> myImg;
  rt::SpritePtr plusOneSprite;
  rt::SpritePtr minusOneSprite;

  // Starts at `start` (a play-area point, y down) shifted by `offset` (UI units,
  // y up), rises `upValue` while it fades out over `dur`, then returns to its pool.
  PlusOnePool* FadeUp(rt::Vec2 start, rt::Vec2 offset, float upValue, float dur);
  void SetPlusSprite();
  void SetMinusSprite();
  bool isPlus = true;  // run time: which picture it shows
};
