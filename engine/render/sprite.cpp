#include "engine/render/sprite.h"

namespace rt {

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, Vec2 pivotNormalized, float pixelsPerUnit,
                                       std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = name.empty() && texture ? texture->Name() : std::move(name);
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = {rect.w * pivotNormalized.x, rect.h * pivotNormalized.y};
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
  return s;
}

}  // namespace rt
