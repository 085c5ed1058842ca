#pragma once
// What a drawing pass can do: textured quads, filled rects, clipping and
// text, in window pixels or play-area units (the letterbox maps between
// them). The world pass and the UI's overlay pass both draw through this.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/graphics.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "engine/render/view.h"

namespace rt {

class Renderer;
class Transform;

// A transform chain reduced to what a 2D quad needs: position, signed scale
// (negative = mirrored) and a turn in degrees counter-clockwise. Mirrors from
// 180-degree turns about x or y come out as negative scale, not as a turn.
struct WorldPose {
  Vec2 position;
  Vec2 scale{1, 1};
  float rotation = 0;
  float z = 0;
};
WorldPose PoseOf(const Transform& t);

enum class DrawSpace {
  PlayArea,  // play-area units: (0, 0) top-left of the 180 x 320 area, y down
  Pixels,    // window pixels: (0, 0) top-left of the window, y down
};

struct QuadStyle {
  Color color = Color::White();  // multiplies the sprite, alpha included
  bool flipX = false, flipY = false;
  float rotation = 0;            // degrees, counter-clockwise on screen
  Vec2 pivot{0.5f, 0.5f};        // rotation centre, fraction of dst from its top-left
};


class DrawContext {
 public:
  // `surface` is the size of what is drawn into (default: the device output).
  DrawContext(Renderer& renderer, GraphicsDevice& device, const Letterbox& letterbox, const CameraView& view,
              Vec2i surface = {0, 0});

  const Letterbox& View() const { return letterbox_; }
  const CameraView& Camera() const { return camera_; }
  GraphicsDevice& Device() { return device_; }
  Rect ToPixels(const Rect& r, DrawSpace space) const {
    return space == DrawSpace::Pixels ? r : letterbox_.PlayRectToPixel(r);
  }

  // Whole sprite into `dst`.
  void DrawSprite(const Sprite& sprite, const Rect& dst, DrawSpace space = DrawSpace::PlayArea, const QuadStyle& style = {});
  // Nine-slice: corners keep their size (one sprite pixel = one play-area unit), edges and centre stretch.
  void DrawSliced(const Sprite& sprite, const Rect& dst, DrawSpace space = DrawSpace::PlayArea, const QuadStyle& style = {});
  // A sub-rectangle of a texture; `src` in texture pixels, lower-left origin (as Sprite::rect).
  void DrawTexture(Texture& texture, const Rect& src, const Rect& dst, DrawSpace space = DrawSpace::PlayArea,
                   const QuadStyle& style = {});
  void FillRect(const Rect& dst, DrawSpace space, Color color);

  // Clips are intersected with the current one; pop restores it.
  void PushClip(const Rect& r, DrawSpace space = DrawSpace::PlayArea);
  void PopClip();
  // Pops every clip.
  void ResetClips();
  // Current clip in pixels (the whole output when none).
  Rect CurrentClip() const;

  // Text drawn at window resolution. `topLeft` is the top-left of the first
  // line's box; '\n' starts a new line. Returns the size drawn in `space` units.
  Vec2 DrawText(std::string_view utf8, Vec2 topLeft, float size, Color color, DrawSpace space = DrawSpace::PlayArea,
                const TextStyle& style = {});
  // Size of the text in play-area units (lines split on '\n').
  Vec2 MeasureText(std::string_view utf8, float size, const TextStyle& style = {}) const;
  float LineHeight(float size, const TextStyle& style = {}) const;

  // ----- World space (y up, through the camera view) -----
  Vec2 WorldToPixel(Vec2 w) const { return camera_.WorldToPixel(letterbox_, w); }
  float PixelsPerWorldUnit() const { return letterbox_.scale / camera_.UnitsPerPlay(); }
  // A sprite at `position` with its pivot there, scaled (negative flips) and
  // turned by `rotation` degrees counter-clockwise about the pivot.
  void DrawSpriteWorld(const Sprite& sprite, Vec2 position, Vec2 scale, float rotation, Color color,
                       bool flipX = false, bool flipY = false);
  // Sliced sprite of `size` world units centred by the sprite's pivot.
  void DrawSlicedWorld(const Sprite& sprite, Vec2 position, Vec2 size, Vec2 scale, Color color, bool flipX = false,
                       bool flipY = false);
  void FillRectWorld(const Rect& worldRect, Color color);

  int QuadCount() const { return quads_; }
  int CulledCount() const { return culled_; }

 private:
  void Emit(GpuQuad& q);
  // Nine-slice into a pixel rectangle; `unit` is pixels per sprite pixel of border, per axis.
  void DrawSlicedPixels(const Sprite& sprite, const Rect& dstPixels, const QuadStyle& style, Vec2 unit);
  Renderer& renderer_;
  GraphicsDevice& device_;
  Letterbox letterbox_;
  CameraView camera_;
  std::vector<Rect> clips_;
  Vec2i surface_;
  int quads_ = 0, culled_ = 0;
};

}  // namespace rt
