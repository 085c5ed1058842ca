/*
 * Lays out a line of characters from left to right, one atlas sprite for each. Width and DrawWorld
 * take the same step per character from SpriteTextAdvance, so the measured and the drawn line
 * agree, gaps for missing glyphs included.
 */
#include "engine/render/sprite_text.h"

#include "engine/render/draw_context.h"
#include "engine/render/sprite_atlas.h"

namespace rt {

RT_REGISTER(SpriteText) {
  b.Base<RendererComponent>();
  RT_FIELD(text);
  RT_FIELD(color);
  RT_FIELD(glyphSprite);
  RT_FIELD(spacing);
  RT_FIELD(alignment);
}

SpritePtr SpriteText::Glyph(char c) const {
  size_t slash = glyphSprite.rfind('/');
  // Without a '/' there is no common prefix to build a sibling's name from.
  if (slash == std::string::npos || c == ' ') return nullptr;
  return SpriteAtlas::Get().TryFind(glyphSprite.substr(0, slash + 1) + std::string(1, c));
}

namespace {
float SpriteTextAdvance(const SpritePtr& g, float gap) {
  // A missing glyph keeps the place of a narrow one.
  return (g ? g->LocalBounds().w : 3.0f) + gap;
}
}  // namespace

float SpriteText::Width() const {
  float w = 0;
  for (char c : text) w += SpriteTextAdvance(Glyph(c), spacing);
  // The loop adds a gap after the last character too: two glyphs 5 wide with spacing 1 sum to 12,
  // and the line is 11.
  return text.empty() ? 0 : w - spacing;
}

bool SpriteText::WorldBounds(Rect& out) const {
  WorldPose pose = PoseOf(transform());
  if (pose.rotation != 0) return false;
  float w = Width() * pose.scale.x;
  float h = 0;
  for (char c : text)
    if (SpritePtr g = Glyph(c)) h = std::max(h, g->LocalBounds().h);
  h *= pose.scale.y;
  out = {pose.position.x - alignment * w, pose.position.y - h * 0.5f, w, h};
  return true;
}

void SpriteText::DrawWorld(DrawContext& ctx) {
  WorldPose pose = PoseOf(transform());
  float x = -alignment * Width();
  for (char c : text) {
    SpritePtr g = Glyph(c);
    if (g) {
      // Each glyph is placed by its left edge; its own pivot decides the height.
      Rect lb = g->LocalBounds();
      // With the pivot 4 units in, lb.x is -4, so the sprite is placed 4 further right and its
      // left edge lands on x.
      Vec2 at{pose.position.x + (x - lb.x) * pose.scale.x, pose.position.y};
      ctx.DrawSpriteWorld(*g, at, pose.scale, 0, color, false, false);
    }
    x += SpriteTextAdvance(g, spacing);
  }
}

}  // namespace rt
