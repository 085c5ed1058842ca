/*
 * Darkens the play area with one mask texture whose alpha is the darkness left at each texel.
 * Lights enter a shared static list when constructed and leave it when destroyed. DrawWorld
 * collects the active ones, packs what the mask depends on into a signature, and recomputes the
 * pixels only when that differs from the last one. CutAt and GlowAt give the value per texel, and
 * DarknessAt answers point queries from the same CutAt without the mask.
 */
#include "engine/render/lighting.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/draw_context.h"

namespace rt {

namespace {
std::vector<Light2D*>& Lights() {
  // Allocated once and not freed, so a light destroyed during static teardown can still remove
  // itself.
  static auto* v = new std::vector<Light2D*>();
  return *v;
}
}  // namespace

Light2D::Light2D() { Lights().push_back(this); }
Light2D::~Light2D() { std::erase(Lights(), this); }
const std::vector<Light2D*>& Light2D::All() { return Lights(); }

namespace {
// Strength of a light at a distance, before opacity: 1 inside, smooth to 0 at the edge.
float LightShape(const Light2D& l, float d) {
  if (d >= l.radius) return 0;
  // With radius 36 and falloff 0.5 the fade starts at 18; at distance 27, t is 0.5 and the
  // strength 0.5. With falloff 0, inner equals the radius and one of the two early returns
  // applies, so the division by zero is not reached.
  float inner = l.radius * (1 - std::clamp(l.falloff, 0.0f, 1.0f));
  if (d <= inner) return 1;
  float t = (d - inner) / (l.radius - inner);
  return 1 - t * t * (3 - 2 * t);
}
float LightOpacity(const Light2D& l) { return std::clamp(l.color.a, 0.0f, 1.0f); }
}  // namespace

float Light2D::GlowAt(Vec2 world) const {
  if (radius <= 0 || glow <= 0) return 0;
  Vec2 c = transform().Position().xy() + offset;
  return std::clamp(glow, 0.0f, 1.0f) * LightOpacity(*this) * LightShape(*this, Vec2::Distance(world, c));
}

float Light2D::CutAt(Vec2 world) const {
  if (radius <= 0 || intensity <= 0) return 0;
  Vec2 c = transform().Position().xy() + offset;
  return std::clamp(intensity, 0.0f, 1.0f) * LightOpacity(*this) * LightShape(*this, Vec2::Distance(world, c));
}

float LightingSystem::DarknessAt(Vec2 world) const {
  if (!IsVisible()) return 0;
  // Lights multiply what they leave: two that each cut half leave a quarter, so darkness 0.85
  // drops to 0.2125.
  float keep = 1;
  for (const Light2D* l : Light2D::All())
    if (l->IsActiveAndEnabled()) keep *= 1 - l->CutAt(world);
  return darkness.a * keep;
}

void LightingSystem::DrawWorld(DrawContext& ctx) {
  const CameraView& view = ctx.Camera();
  float res = std::clamp(resolution, 0.1f, 4.0f);
  int w = std::max(1, static_cast<int>(std::lround(kPlayWidth * res)));
  int h = std::max(1, static_cast<int>(std::lround(kPlayHeight * res)));

  std::vector<const Light2D*> lights;
  // Every input of the pixels must be in here, or a change to it leaves an old mask on screen. The
  // mask height is covered by the size check below.
  std::vector<float> sig{view.center.x, view.center.y, view.halfHeight, darkness.r, darkness.g, darkness.b, darkness.a,
                         float(w)};
  for (const Light2D* l : Light2D::All()) {
    if (!l->IsActiveAndEnabled() || l->radius <= 0 || l->intensity <= 0) continue;
    lights.push_back(l);
    Vec2 c = l->transform().Position().xy() + l->offset;
    for (float v : {c.x, c.y, l->radius, l->intensity, l->falloff, l->color.r, l->color.g, l->color.b, l->color.a,
                    l->glow})
      sig.push_back(v);
  }

  if (!mask_ || mask_->Width() != w || mask_->Height() != h) {
    mask_ = Texture::Create("lighting", w, h);
    // The signature is never empty, so clearing the stored one forces the new texture to be
    // filled.
    signature_.clear();
  }
  if (sig != signature_) {
    signature_ = sig;
    ++rebuilds_;
    auto& px = mask_->MutablePixels();
    uint8_t r = uint8_t(std::lround(std::clamp(darkness.r, 0.0f, 1.0f) * 255));
    uint8_t g = uint8_t(std::lround(std::clamp(darkness.g, 0.0f, 1.0f) * 255));
    uint8_t b = uint8_t(std::lround(std::clamp(darkness.b, 0.0f, 1.0f) * 255));
    std::vector<float> keep(static_cast<size_t>(w) * h, 1.0f);
    // Coloured glow, premultiplied (r, g, b, share), laid under what is left of the darkness.
    std::vector<std::array<float, 4>> glow;
    bool anyGlow = std::any_of(lights.begin(), lights.end(), [](const Light2D* l) { return l->glow > 0; });
    if (anyGlow) glow.assign(keep.size(), {0, 0, 0, 0});
    float texel = 1.0f / res;  // play-area units per texel
    for (const Light2D* l : lights) {
      Vec2 c = view.WorldToPlay(l->transform().Position().xy() + l->offset);
      float rp = l->radius / view.UnitsPerPlay();  // radius in play-area units
      // Limits the work to the texels around the circle. A light wholly off the mask gives an
      // empty range: centre -50 with radius 36 yields x0 = 0 and x1 = -14 at one texel per unit.
      int x0 = std::max(0, static_cast<int>(std::floor((c.x - rp) / texel)));
      int x1 = std::min(w - 1, static_cast<int>(std::ceil((c.x + rp) / texel)));
      int y0 = std::max(0, static_cast<int>(std::floor((c.y - rp) / texel)));
      int y1 = std::min(h - 1, static_cast<int>(std::ceil((c.y + rp) / texel)));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          // Samples at the middle of the texel, hence the added half.
          Vec2 world = view.PlayToWorld({(x + 0.5f) * texel, (y + 0.5f) * texel});
          size_t i = size_t(y) * w + x;
          keep[i] *= 1 - l->CutAt(world);
          if (anyGlow) {
            float share = l->GlowAt(world);
            if (share <= 0) continue;
            auto& gp = glow[i];
            float room = 1 - gp[3];  // later glows fill what the earlier left
            gp[0] += l->color.r * share * room;
            gp[1] += l->color.g * share * room;
            gp[2] += l->color.b * share * room;
            // Two glows of 0.5 add up to 0.75, so the total cannot pass 1; the earlier light in
            // the list keeps the larger part.
            gp[3] += share * room;
          }
        }
    }
    float a = std::clamp(darkness.a, 0.0f, 1.0f);
    for (size_t i = 0; i < keep.size(); ++i) {
      uint8_t* p = &px[i * 4];
      float da = a * keep[i];
      if (!anyGlow || glow[i][3] <= 0) {
        // Without glow the colour is the same everywhere and only alpha carries the light.
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = uint8_t(std::lround(da * 255));
        continue;
      }
      // Darkness over glow: out = dark * da + glow * (1 - da).
      const auto& gp = glow[i];
      // Cannot be 0 here, because the glow share is above 0 and da is at most 1; the division in
      // `mix` relies on that.
      float oa = da + gp[3] * (1 - da);
      // Dividing by oa turns the premultiplied sum back into a straight colour. Black at da 0.5
      // over a red glow of share 0.5 gives oa 0.75 and red 0.25 / 0.75, stored as 85.
      auto mix = [&](float dc, float gc) {
        return uint8_t(std::lround(std::clamp((dc * da + gc * (1 - da)) / oa, 0.0f, 1.0f) * 255));
      };
      p[0] = mix(darkness.r, gp[0]);
      p[1] = mix(darkness.g, gp[1]);
      p[2] = mix(darkness.b, gp[2]);
      p[3] = uint8_t(std::lround(std::clamp(oa, 0.0f, 1.0f) * 255));
    }
    mask_->Apply();
  }
  ctx.DrawTexture(*mask_, {0, 0, float(w), float(h)}, {0, 0, kPlayWidth, kPlayHeight}, DrawSpace::PlayArea);
}

RT_REGISTER(Light2D) {
  RT_FIELD(radius);
  RT_FIELD(intensity);
  RT_FIELD(falloff);
  RT_FIELD(offset);
  RT_FIELD(color);
  RT_FIELD(glow);
  RT_METHOD(SetColor);
  RT_METHOD(SetAlpha);
}

RT_REGISTER(LightingSystem) {
  b.Base<RendererComponent>();
  RT_FIELD(darkness);
  RT_FIELD(isOn);
  RT_FIELD(overWorld);
  RT_FIELD(coverBelowOrder);
  RT_FIELD(resolution);
  RT_METHOD(TurnOn);
  RT_METHOD(TurnOff);
  RT_METHOD(SetOn);
}

}  // namespace rt
