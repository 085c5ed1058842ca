/*
 * Builds sprites from a texture region and tells whether that region is one flat colour,
 * remembering the answer until the texture or region changes.
 */
#include "engine/render/sprite.h"

#include <array>
#include <cmath>

namespace rt {

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, Vec2 pivotNormalized, float pixelsPerUnit,
                                       std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = name.empty() && texture ? texture->Name() : std::move(name);
  s->texture = std::move(texture);
  s->rect = rect;
  // The pivot is stored in pixels of the rect: a 16 x 32 rect with pivot (0.5, 0) gives (8, 0).
  s->pivot = {rect.w * pivotNormalized.x, rect.h * pivotNormalized.y};
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
  return s;
}

bool Sprite::SolidColor(Color& out) const {
  if (!texture) return false;
  const Rect& r = rect;
  // A negative answer is cached too, so a multicoloured region is not scanned again on each call.
  bool same = solidTexture_ == texture.get() && solidVersion_ == texture->Version() && solidRect_.x == r.x &&
              solidRect_.y == r.y && solidRect_.w == r.w && solidRect_.h == r.h;
  if (!same) {
    solidTexture_ = texture.get();
    solidVersion_ = texture->Version();
    solidRect_ = r;
    solid_ = false;
    // Rounds outward so that partly covered pixels count: x 1.5 with width 2 spans pixels 1 to 3.
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    if (x1 > x0 && y1 > y0 && texture->InBounds(x0, y0) && texture->InBounds(x1 - 1, y1 - 1)) {
      const std::vector<uint8_t>& px = texture->Pixels();
      auto at = [&](int x, int y) {
        // Rect y counts up from the bottom while pixel rows are stored top first: at height 16, y
        // 0 reads row 15.
        size_t o = (static_cast<size_t>(texture->Height() - 1 - y) * static_cast<size_t>(texture->Width()) +
                    static_cast<size_t>(x)) * 4;
        return std::array<uint8_t, 4>{px[o], px[o + 1], px[o + 2], px[o + 3]};
      };
      auto first = at(x0, y0);
      solid_ = true;
      for (int y = y0; y < y1 && solid_; ++y)
        for (int x = x0; x < x1; ++x)
          if (at(x, y) != first) {
            solid_ = false;
            break;
          }
      if (solid_) solidColor_ = Color(first[0] / 255.0f, first[1] / 255.0f, first[2] / 255.0f, first[3] / 255.0f);
    }
  }
  if (solid_) out = solidColor_;
  return solid_;
}

}  // namespace rt
