#pragma once
// The orthographic camera. Its view always has the play area's 180 : 320
// shape; the renderer letterboxes it into the window with bars outside.
#include "engine/core/math.h"
#include "engine/render/view.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {

class Camera : public Component {
  RT_COMPONENT(Camera)
 public:
  Camera();
  ~Camera() override;

  float orthographicSize = 160;  // half the visible height, world units (before zoom)
  float zoom = 1;                // view half height = orthographicSize / zoom
  Color backgroundColor = Color::Black();
  int depth = 0;                 // the lowest depth among active cameras is the main one

  // The active, enabled camera with the lowest depth (earliest created on ties); null when none.
  static Camera* main();

  float HalfHeight() const { return orthographicSize / (zoom > 1e-6f ? zoom : 1e-6f); }
  Vec2 ViewSize() const { return {HalfHeight() * 2 * (kPlayWidth / kPlayHeight), HalfHeight() * 2}; }
  CameraView View() const;
  Rect ViewRect() const { return View().WorldRect(); }

  // Play-area units (top-left origin, y down) <-> world.
  Vec2 PlayAreaToWorld(Vec2 p) const { return View().PlayToWorld(p); }
  Vec2 WorldToPlayArea(Vec2 w) const { return View().WorldToPlay(w); }
  // Window pixels <-> world, through the renderer's current letterbox.
  Vec2 ScreenToWorldPoint(Vec2 pixel) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  // The same against a given letterbox (tests, other window sizes).
  Vec2 ScreenToWorldPoint(Vec2 pixel, const Letterbox& lb) const { return View().PixelToWorld(lb, pixel); }
  Vec2 WorldToScreenPoint(Vec3 world, const Letterbox& lb) const { return View().WorldToPixel(lb, world.xy()); }

  uint64_t CreationIndex() const { return creation_; }

 private:
  uint64_t creation_;
};

}  // namespace rt
