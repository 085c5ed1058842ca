#pragma once
// A line of text in the world drawn from one picture per character (a small
// bitmap font of the art: the frames of one sprite, named by the character),
// so it sorts, tints and scales with the sprites around it.
#include <string>

#include "engine/core/math.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"

namespace rt {

class SpriteText : public RendererComponent {
  RT_COMPONENT(SpriteText)
 public:
  std::string text;
  Color color = Color::White();
  // Any glyph of the font ("art/room#digit/0"); the glyph of '7' is its sibling "art/room#digit/7".
  std::string glyphSprite;
  float spacing = 1;         // units between two glyphs
  float alignment = 0.5f;    // 0 the line starts at the object, 0.5 centred, 1 ends there

  // The glyph picture of a character, null when the sheet has none (drawn as a gap).
  SpritePtr Glyph(char c) const;
  float Width() const;
  bool WorldBounds(Rect& out) const override;
  bool IsVisible() const override { return !text.empty() && color.a > 0 && IsActiveAndEnabled(); }
  void DrawWorld(DrawContext& ctx) override;
};

}  // namespace rt
