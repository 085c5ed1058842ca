#pragma once
// The fixed play area and its mappings: window pixels <-> play-area units
// (letterbox) and play-area units <-> world (camera view).
#include "engine/core/math.h"
#include "engine/input/letterbox.h"

namespace rt {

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
