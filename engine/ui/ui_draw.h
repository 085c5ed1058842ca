#pragma once
// What the UI pass draws, as a list of commands in play-area units. The list
// is built from the canvases (bottom first) and then played on the renderer's
// draw context; tests read the list directly.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace rt {

class GameObject;

struct UiDrawCommand {
  enum class Kind { Quad, Text, PushClip, PopClip };
  Kind kind = Kind::Quad;
  const GameObject* source = nullptr;
  int batch = 0;  // index of the canvas batch (draw order) the command belongs to
  Color color = Color::White();
  // Quad: `dst` in play-area units (y down). With a sprite, `src` is the part
  // of its texture in texture pixels, lower-left origin (like Sprite::rect);
  // without one the quad is a plain colour.
  // PushClip: `dst` is the clip rectangle.
  // Text: `dst.x, dst.y` is the top-left of the run's line box, `dst.w, dst.h` its size.
  SpritePtr sprite;
  Rect src;
  Rect dst;
  std::string text;
  float fontSize = 0;  // play-area units
  float outline = 0;   // play-area units, 0 = none
  Color outlineColor = Color::Black();
};

class UiDrawList {
 public:
  std::vector<UiDrawCommand> commands;
  int currentBatch = 0;

  void Clear() { commands.clear(); currentBatch = 0; }
  void Quad(const GameObject* source, const SpritePtr& sprite, Rect src, Rect dst, Color c);
  void Fill(const GameObject* source, Rect dst, Color c) { Quad(source, nullptr, {}, dst, c); }
  void Text(const GameObject* source, std::string text, Rect box, float fontSize, Color c, float outline,
            Color outlineColor);
  void PushClip(const GameObject* source, Rect r);
  void PopClip(const GameObject* source);
};

// Single-line text measurement in play-area units, for text layout. By
// default the renderer's font at the current window scale (which estimates
// from character counts before a drawing device exists); tests install fixed
// metrics.
class UiTextMetrics {
 public:
  virtual ~UiTextMetrics() = default;
  virtual float Width(std::string_view utf8, float fontSize) = 0;
  virtual float LineHeight(float fontSize) = 0;
  // Changes whenever results could change (window scale, font), so cached layouts redo.
  virtual uint64_t Generation() { return 0; }
};
UiTextMetrics& GetUiTextMetrics();
// Null restores the fallback.
void SetUiTextMetrics(std::shared_ptr<UiTextMetrics> metrics);

Rect IntersectRects(const Rect& a, const Rect& b);

}  // namespace rt
