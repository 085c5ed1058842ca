#pragma once
// 2D darkness: a colour laid over the world with light circles cut out of it.
#include <memory>
#include <vector>

#include "engine/render/sorting.h"
#include "engine/render/texture.h"
#include "engine/render/view.h"

namespace rt {

// A circle of light. Full strength out to radius * (1 - falloff), fading to
// nothing at the radius. Its colour's alpha is its opacity (it scales the cut);
// with glow above 0 it also lays its colour over what it lights, so a red lamp
// reads red in the dark. Both may change every frame (tweens, scripts).
class Light2D : public Component {
  RT_COMPONENT(Light2D)
 public:
  Light2D();
  ~Light2D() override;
  float radius = 36;    // world units
  float intensity = 1;  // share of the darkness removed at the centre, 0..1
  float falloff = 0.5f; // share of the radius that fades, 0 = hard edge
  Vec2 offset;          // from the object's position
  Color color = Color::White();
  float glow = 0;       // share of the colour laid over the lit area, 0..1

  void SetColor(Color c) { color = c; }
  Color GetColor() const { return color; }
  void SetAlpha(float a) { color.a = a; }
  float GetAlpha() const { return color.a; }

  // How much of the darkness this light removes at a world point, 0..1.
  float CutAt(Vec2 world) const;
  // Share of the light's colour laid over a world point, 0..1.
  float GlowAt(Vec2 world) const;
  static const std::vector<Light2D*>& All();
};

class LightingSystem : public RendererComponent {
  RT_COMPONENT(LightingSystem)
 public:
  Color darkness{0, 0, 0, 0.85f};
  bool isOn = true;
  // Drawn over every world renderer (the usual case); false sorts it by its layer and order.
  bool overWorld = true;
  // Top-level renderers of this sorting order or more draw over the darkness (pop-ups).
  int coverBelowOrder = std::numeric_limits<int>::max();
  // Mask texels per play-area unit (1 = 180 x 320).
  float resolution = 1;

  void SetOn(bool on) { isOn = on; }
  void TurnOn() { isOn = true; }
  void TurnOff() { isOn = false; }
  bool IsOn() const { return isOn; }

  // Darkness opacity at a world point with the current lights, 0..1 (0 when off).
  float DarknessAt(Vec2 world) const;

  bool IsVisible() const override { return isOn && darkness.a > 0 && IsActiveAndEnabled(); }
  bool DrawsOverWorld() const override { return overWorld; }
  int OverWorldBelowOrder() const override { return coverBelowOrder; }
  void DrawWorld(DrawContext& ctx) override;
  // Mask rebuilds so far (it is rebuilt only when lights, camera or colour change).
  int Rebuilds() const { return rebuilds_; }

 private:
  std::shared_ptr<Texture> mask_;
  std::vector<float> signature_;
  int rebuilds_ = 0;
};

}  // namespace rt
