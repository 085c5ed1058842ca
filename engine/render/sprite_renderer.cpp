/*
 * Draws a sprite at its object's world pose and works out the box it covers. Bounds and
 * WorldBounds both rely on BoundsAt, which knows nothing of rotation; WorldBounds therefore
 * declines turned objects, and VisibleSpritesBounds leaves those out of its union.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_context.h"
#include "engine/scene/game_object.h"

namespace rt {

Rect SpriteRenderer::Bounds() const {
  if (!sprite || !gameObject()) return {};
  return BoundsAt(PoseOf(transform()));
}

// Needs a sprite; both callers test for one first.
Rect SpriteRenderer::BoundsAt(const WorldPose& pose) const {
  Vec2 p = pose.position, s = pose.scale;
  if (flipX) s.x = -s.x;  // flips mirror about the pivot, like a negative scale
  if (flipY) s.y = -s.y;
  Rect lb = sprite->LocalBounds();
  if (drawMode == SpriteDrawMode::Sliced) {
    // `size` replaces the sprite's own box, while the pivot stays at the same fraction of it.
    Vec2 pn = sprite->PivotNormalized();
    lb = {-pn.x * size.x, -pn.y * size.y, size.x, size.y};
  }
  float x0 = p.x + lb.x * s.x, x1 = p.x + (lb.x + lb.w) * s.x;
  float y0 = p.y + lb.y * s.y, y1 = p.y + (lb.y + lb.h) * s.y;
  // A negative scale swaps the edges: at x 100, a box from -8 to 8 with scale -2 gives x0 116 and
  // x1 84, stored as x 84, width 32.
  return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

bool SpriteRenderer::WorldBounds(Rect& out) const {
  WorldPose pose = PoseOf(transform());
  // Turned sprites reach past their box: leave those to the device's clip.
  if (pose.rotation != 0) return false;
  out = sprite ? BoundsAt(pose) : Rect{};
  return true;
}

bool SpriteRenderer::IsVisible() const { return sprite && color.a > 0 && IsActiveAndEnabled(); }

void SpriteRenderer::DrawWorld(DrawContext& ctx) {
  if (!sprite) return;
  WorldPose pose = PoseOf(transform());
  if (drawMode == SpriteDrawMode::Sliced)
    ctx.DrawSlicedWorld(*sprite, pose.position, size, pose.scale, color, flipX, flipY);
  else
    ctx.DrawSpriteWorld(*sprite, pose.position, pose.scale, pose.rotation, color, flipX, flipY);
}

RT_REGISTER(SpriteRenderer) {
  b.Base<RendererComponent>();
  RT_FIELD(sprite);
  RT_FIELD(color);
  RT_FIELD(flipX);
  RT_FIELD(flipY);
  RT_FIELD(drawMode);
  RT_FIELD(size);
}

bool VisibleSpritesBounds(GameObject* root, Rect& out) {
  bool any = false;
  if (!root) return false;
  for (SpriteRenderer* r : root->GetComponentsInChildren<SpriteRenderer>()) {
    Rect b;
    if (!r->IsVisible() || !r->sprite || !r->WorldBounds(b)) continue;
    if (any) {
      float x0 = std::min(out.x, b.x), y0 = std::min(out.y, b.y);
      float x1 = std::max(out.x + out.w, b.x + b.w), y1 = std::max(out.y + out.h, b.y + b.h);
      out = {x0, y0, x1 - x0, y1 - y0};
    } else {
      // The first box is copied whole, since `out` holds nothing meaningful before it.
      out = b;
    }
    any = true;
  }
  return any;
}

}  // namespace rt
