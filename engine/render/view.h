#pragma once
// The fixed play area and its mappings: window pixels <-> play-area units
// (letterbox) and play-area units <-> world (camera view).
#include "engine/core/math.h"

namespace rt {

constexpr float kPlayWidth = 180;
constexpr float kPlayHeight = 320;

// The 180 : 320 play area fitted into a window with bars on the two spare sides.
// Play-area units: (0, 0) top-left, y down, 180 x 320.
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

// What the camera sees: a 180 : 320 window onto the world, y up.
struct CameraView {
  Vec2 center;              // world
  float halfHeight = 160;   // orthographic size after zoom

  float HalfWidth() const { return halfHeight * (kPlayWidth / kPlayHeight); }
  Rect WorldRect() const { return {center.x - HalfWidth(), center.y - halfHeight, HalfWidth() * 2, halfHeight * 2}; }
  // World units per play-area unit.
  float UnitsPerPlay() const { return halfHeight * 2 / kPlayHeight; }
  Vec2 PlayToWorld(Vec2 p) const {
    float u = UnitsPerPlay();
    return {center.x + (p.x - kPlayWidth * 0.5f) * u, center.y + (kPlayHeight * 0.5f - p.y) * u};
  }
  Vec2 WorldToPlay(Vec2 w) const {
    float u = UnitsPerPlay();
    return {(w.x - center.x) / u + kPlayWidth * 0.5f, kPlayHeight * 0.5f - (w.y - center.y) / u};
  }
  Vec2 PixelToWorld(const Letterbox& lb, Vec2 px) const { return PlayToWorld(lb.PixelToPlay(px)); }
  Vec2 WorldToPixel(const Letterbox& lb, Vec2 w) const { return lb.PlayToPixel(WorldToPlay(w)); }
};

}  // namespace rt
