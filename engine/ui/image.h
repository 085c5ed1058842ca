#pragma once
// A sprite (or a plain colour when it has none) drawn in a rectangle:
// simple, nine-sliced, or filled (horizontal, vertical, radial) to a fraction.
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace rt {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins per method:
//   Horizontal: 0 left, 1 right.   Vertical: 0 bottom, 1 top.
//   Radial90:   0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner it turns about).
//   Radial180:  0 bottom, 1 left, 2 top, 3 right (the edge it turns about).
//   Radial360:  0 bottom, 1 right, 2 top, 3 left (where the sweep starts).

// One piece of an image: where it goes and which part of the sprite it shows.
struct ImageQuad {
  Rect dst;  // play-area units, y down
  Rect uv;   // fraction of the sprite rectangle, lower-left origin (y up)
};

class Image : public Graphic {
  RT_COMPONENT(Image)
 public:
  SpritePtr sprite;
  ImageType type = ImageType::Simple;  // "imageType" in scene files
  bool preserveAspect = false;
  bool fillCenter = true;  // sliced: draw the middle piece
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;

  // Shown instead of `sprite` while set (buttons' pressed and disabled pictures).
  SpritePtr overrideSprite;

  const SpritePtr& ActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }
  // The pieces drawn for a rectangle (the element's own one by default).
  std::vector<ImageQuad> BuildQuads() const;
  std::vector<ImageQuad> BuildQuads(const Rect& rect) const;
  // The drawn rectangle after preserveAspect.
  Rect DrawRect(const Rect& rect) const;

  void Populate(UiDrawList& out, float alpha) override;
  Vec2 PreferredSize() override;

  void SetSprite(SpritePtr s) { sprite = std::move(s); }
  void SetFillAmount(float f) { fillAmount = Clamp01(f); }
  float GetFillAmount() const { return fillAmount; }
  // Sets the rectangle to the sprite's own size.
  void SetNativeSize();
};

}  // namespace rt

RT_ENUM_NAMES(rt::ImageType, "Simple", "Sliced", "Filled")
RT_ENUM_NAMES(rt::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360")
