#pragma once
// A sprite is a rectangle of a texture with a pivot. One world unit is one
// sprite pixel (pixelsPerUnit 1): the play area is 180 x 320 units of 18-unit tiles.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace rt {

// Sliced-mode borders in sprite pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool operator==(const SpriteBorder&) const = default;
  bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
  // These borders (in the box's units) in a box `w` x `h`: borders wider (or
  // taller) than the box shrink together, in proportion, so the two ends meet.
  SpriteBorder ShrunkInto(float w, float h) const {
    SpriteBorder f = *this;
    if (f.left + f.right > w && f.left + f.right > 0) {
      float k = w / (f.left + f.right);
      f.left *= k;
      f.right *= k;
    }
    if (f.bottom + f.top > h && f.bottom + f.top > 0) {
      float k = h / (f.bottom + f.top);
      f.bottom *= k;
      f.top *= k;
    }
    return f;
  }
};

struct Sprite {
  std::string name;     // "art/hero#idle0"
  TexturePtr texture;
  Rect rect;            // texture pixels; x, y is the lower-left corner (y from the bottom)
  Vec2 pivot;           // pixels from the rect's lower-left corner, y up
  float pixelsPerUnit = 1;
  SpriteBorder border;
  bool placeholder = false;

  Vec2 Size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }  // world units
  Vec2 PivotNormalized() const {
    return {rect.w > 0 ? pivot.x / rect.w : 0.5f, rect.h > 0 ? pivot.y / rect.h : 0.5f};
  }
  // Local bounds around the pivot (world units, lower-left origin).
  Rect LocalBounds() const {
    return {-pivot.x / pixelsPerUnit, -pivot.y / pixelsPerUnit, rect.w / pixelsPerUnit, rect.h / pixelsPerUnit};
  }

  // True when every pixel of `rect` has one colour (covers, plain backdrops),
  // which is then in `out`: such a sprite draws as a filled rectangle.
  // Cached until the texture's pixels are applied again.
  bool SolidColor(Color& out) const;

  // `pivotNormalized` is a fraction of the rect (0.5, 0.5 = centre).
  static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect, Vec2 pivotNormalized = {0.5f, 0.5f},
                                        float pixelsPerUnit = 1, std::string name = {});

 private:
  mutable const Texture* solidTexture_ = nullptr;
  mutable uint64_t solidVersion_ = 0;
  mutable Rect solidRect_;
  mutable bool solid_ = false;
  mutable Color solidColor_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace rt
