#pragma once
// Draws one sprite at its object's transform.
#include "engine/render/sorting.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"

namespace rt {

struct WorldPose;

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer : public RendererComponent {
  RT_COMPONENT(SpriteRenderer)
 public:
  SpritePtr sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};  // sliced mode: world units (scaled by the transform)

  // World-space box of what is drawn (rotation ignored).
  Rect Bounds() const;
  bool WorldBounds(Rect& out) const override;
  bool IsVisible() const override;
  void DrawWorld(DrawContext& ctx) override;

 private:
  Rect BoundsAt(const WorldPose& pose) const;
};

// The box around every visible sprite at or under `root` (turned ones left
// out); false when there is none.
bool VisibleSpritesBounds(GameObject* root, Rect& out);

}  // namespace rt

RT_ENUM_NAMES(rt::SpriteDrawMode, "Simple", "Sliced")
