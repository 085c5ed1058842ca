#pragma once
// The fixed 180 : 320 play area fitted into a window, with bars on the two
// spare sides. The one mapping between window pixels and play-area units:
// touches are mapped with it and the renderer draws with it, so a tap lands
// where things are drawn at any window size.
// Play-area units: (0, 0) top-left, y down, 180 x 320.
#include "engine/core/math.h"

namespace rt {

constexpr float kPlayWidth = 180;
constexpr float kPlayHeight = 320;

struct Letterbox {
  Vec2i window{540, 960};
  Rect play{0, 0, 540, 960};  // pixels, top-left origin
  float scale = 3;            // pixels per play-area unit

  static Letterbox Fit(int windowWidth, int windowHeight);
  Vec2 PlayToPixel(Vec2 p) const { return {play.x + p.x * scale, play.y + p.y * scale}; }
  Vec2 PixelToPlay(Vec2 px) const { return {(px.x - play.x) / scale, (px.y - play.y) / scale}; }
  Rect PlayRectToPixel(const Rect& r) const { return {play.x + r.x * scale, play.y + r.y * scale, r.w * scale, r.h * scale}; }
  Rect PixelRectToPlay(const Rect& r) const {
    return {(r.x - play.x) / scale, (r.y - play.y) / scale, r.w / scale, r.h / scale};
  }
  bool InPlayArea(Vec2 px) const { return play.Contains(px); }
  // The nearest pixel inside the play area.
  Vec2 ClampToPlay(Vec2 px) const;
};

}  // namespace rt
