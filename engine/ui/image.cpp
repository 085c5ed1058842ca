/*
 * Turns an image's rectangle, sprite and fill settings into axis-aligned quads and hands them to
 * the UI draw list. Populate asks BuildQuads for the pieces; BuildQuads first narrows the
 * rectangle through DrawRect, then picks the simple, sliced or filled builder. Each piece pairs a
 * destination in play-area units, y down, with a fraction of the sprite, y up, so the builders
 * flip y whenever they place a piece. Nothing is cached: the quads are rebuilt on each call from
 * the current fields.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"

namespace rt {

RT_REGISTER(Image) {
  b.Base<Graphic>();
  RT_FIELD(sprite);
  // "type" names the component in scene files, so the image type is "imageType" there.
  b.Field("imageType", &Image::type);
  RT_FIELD(preserveAspect);
  RT_FIELD(fillCenter);
  RT_FIELD(fillMethod);
  RT_FIELD(fillOrigin);
  RT_FIELD(fillAmount);
  RT_FIELD(fillClockwise);
  RT_METHOD(SetFillAmount);
  RT_METHOD(SetNativeSize);
}

namespace {

// A fraction (u0, v0)-(u1, v1) of `r`, v up, as a play-area rectangle (y down).
Rect Sub(const Rect& r, float u0, float v0, float u1, float v1) {
  return {r.x + u0 * r.w, r.y + (1 - v1) * r.h, (u1 - u0) * r.w, (v1 - v0) * r.h};
}

void Simple(const Rect& r, std::vector<ImageQuad>& out) { out.push_back({r, {0, 0, 1, 1}}); }

// Cuts the rectangle at the border lines into a 3 by 3 grid. Destination borders are in units and
// shrunk to fit, while the uv cuts keep the sprite's full borders, so a small rectangle squeezes
// the corners and doesn't crop them. A 16-pixel-wide sprite with borders of 4 is cut at u = 0,
// 0.25, 0.75 and 1.
void Sliced(const Rect& r, const Sprite& s, bool fillCenter, std::vector<ImageQuad>& out) {
  float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1;
  const SpriteBorder& sb = s.border;
  const SpriteBorder fit =
      SpriteBorder{sb.left / ppu, sb.bottom / ppu, sb.right / ppu, sb.top / ppu}.ShrunkInto(r.w, r.h);
  const float L = fit.left, R = fit.right, B = fit.bottom, T = fit.top;
  float sw = s.rect.w > 0 ? s.rect.w : 1, sh = s.rect.h > 0 ? s.rect.h : 1;
  const float xs[4] = {0, L, r.w - R, r.w};  // from the left
  const float ys[4] = {0, B, r.h - T, r.h};  // from the bottom
  const float us[4] = {0, s.border.left / sw, 1 - s.border.right / sw, 1};
  const float vs[4] = {0, s.border.bottom / sh, 1 - s.border.top / sh, 1};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      float w = xs[i + 1] - xs[i], h = ys[j + 1] - ys[j];
      // Borders that are zero, or that use up the whole rectangle, leave empty rows or columns.
      if (w <= 0 || h <= 0) continue;
      // ys counts up from the bottom but Rect starts at its top edge, hence the upper cut, ys[j +
      // 1].
      Rect dst{r.x + xs[i], r.y + r.h - ys[j + 1], w, h};
      out.push_back({dst, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}});
    }
  }
}

struct Radial {
  Vec2 center;  // normalised, v up
  Vec2 start;   // direction the sweep starts from
  float range;  // radians
};

// Clockwise with v up: a quarter turn takes (0, 1) to (1, 0).
Vec2 RotateCw(Vec2 d, float a) {
  float c = std::cos(a), s = std::sin(a);
  return {d.x * c + d.y * s, -d.x * s + d.y * c};
}

Radial RadialFor(FillMethod m, int origin, bool clockwise) {
  // Wraps any origin into 0..3, negatives too, as it indexes the tables below: -1 becomes 3 and 5
  // becomes 1.
  origin = ((origin % 4) + 4) % 4;
  Radial r;
  if (m == FillMethod::Radial90) {
    static const Vec2 centers[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static const Vec2 starts[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    r = {centers[origin], starts[origin], kPi / 2};
  } else if (m == FillMethod::Radial180) {
    static const Vec2 centers[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    static const Vec2 starts[4] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    r = {centers[origin], starts[origin], kPi};
  } else {
    static const Vec2 starts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // Returns before the counter-clockwise adjustment: a full turn ends where it starts, so both
    // directions share one start.
    return {{0.5f, 0.5f}, starts[origin], 2 * kPi};
  }
  // Counter-clockwise sweeps start from the other end of the clockwise one.
  if (!clockwise) r.start = RotateCw(r.start, r.range);
  return r;
}

bool InSweep(const Radial& r, bool clockwise, float amount, Vec2 p) {
  Vec2 d = p - r.center;
  if (d.SqrLength() < 1e-12f) return true;
  float cross = r.start.x * d.y - r.start.y * d.x;  // > 0: d is counter-clockwise of start
  float dot = Vec2::Dot(r.start, d);
  float a = std::atan2(cross, dot);
  if (clockwise) a = -a;
  if (a < 0) a += 2 * kPi;
  return a <= amount * r.range + 1e-5f && a <= r.range + 1e-5f;
}

// One cell per sprite pixel, or per screen pixel for a plain colour, held to 1..256 to bound the
// work per image.
int CellCount(float units, float spritePixels, bool textured) {
  float n = textured ? spritePixels : std::ceil(units * Input::PlayRectPixels().w / kPlayAreaWidth);
  return std::clamp(static_cast<int>(std::lround(n)), 1, 256);
}

void RadialFill(const Rect& r, const Sprite* s, FillMethod m, int origin, bool clockwise, float amount,
                std::vector<ImageQuad>& out) {
  Radial rad = RadialFor(m, origin, clockwise);
  // Filled cells of a grid (texels of the sprite), merged into runs per row:
  // pixel-art friendly, and only axis-aligned quads.
  int cols = CellCount(r.w, s ? s->rect.w : 0, s != nullptr);
  int rows = CellCount(r.h, s ? s->rect.h : 0, s != nullptr);
  for (int j = 0; j < rows; ++j) {
    float v0 = static_cast<float>(j) / rows, v1 = static_cast<float>(j + 1) / rows;
    float vc = (v0 + v1) * 0.5f;
    int runStart = -1;
    // Runs one step past the last column, where `in` stays false, to close a run that reaches the
    // right edge. With 4 columns and cells 1 and 2 filled, the run closes at i = 3 and gives u
    // from 0.25 to 0.75.
    for (int i = 0; i <= cols; ++i) {
      bool in = false;
      if (i < cols) {
        float uc = (i + 0.5f) / cols;
        in = InSweep(rad, clockwise, amount, {uc, vc});
      }
      if (in && runStart < 0) runStart = i;
      if (!in && runStart >= 0) {
        float u0 = static_cast<float>(runStart) / cols, u1 = static_cast<float>(i) / cols;
        out.push_back({Sub(r, u0, v0, u1, v1), {u0, v0, u1 - u0, v1 - v0}});
        runStart = -1;
      }
    }
  }
}

void Filled(const Rect& r, const Sprite* s, FillMethod m, int origin, bool clockwise, float amount,
            std::vector<ImageQuad>& out) {
  // The two ends skip the fill method: 0 draws nothing and 1 is a single whole quad, which spares
  // radial fills the grid.
  amount = Clamp01(amount);
  if (amount <= 0) return;
  if (amount >= 1) {
    Simple(r, out);
    return;
  }
  switch (m) {
    case FillMethod::Horizontal: {
      // Origin 1 fills from the far side and any other value from the near one: at amount 0.25, u
      // runs 0.75..1 or 0..0.25. Using the same fraction for the uv uncovers the sprite without
      // squeezing it.
      float u0 = origin == 1 ? 1 - amount : 0, u1 = origin == 1 ? 1 : amount;
      out.push_back({Sub(r, u0, 0, u1, 1), {u0, 0, u1 - u0, 1}});
      return;
    }
    case FillMethod::Vertical: {
      float v0 = origin == 1 ? 1 - amount : 0, v1 = origin == 1 ? 1 : amount;
      out.push_back({Sub(r, 0, v0, 1, v1), {0, v0, 1, v1 - v0}});
      return;
    }
    default:
      RadialFill(r, s, m, origin, clockwise, amount, out);
      return;
  }
}

}  // namespace

Rect Image::DrawRect(const Rect& r) const {
  const SpritePtr& s = ActiveSprite();
  // Sliced images already keep their corners' shape by stretching the middle, so they take the
  // whole rectangle. The size checks also guard the division below.
  if (!preserveAspect || !s || type == ImageType::Sliced || s->rect.w <= 0 || s->rect.h <= 0) return r;
  float aspect = s->rect.w / s->rect.h;
  Vec2 pv{0.5f, 0.5f};
  if (auto* rt = rectTransform()) pv = rt->pivot;
  Rect out = r;
  // Too wide for the sprite: keep the height, cut the width and share the spare room by the pivot.
  // A square sprite in a 200 by 100 rectangle with pivot x 0.5 becomes 100 wide, moved right by
  // 50.
  if (r.w / std::max(r.h, 1e-6f) > aspect) {
    out.w = r.h * aspect;
    out.x = r.x + (r.w - out.w) * pv.x;
  } else {
    out.h = r.w / aspect;
    out.y = r.y + (r.h - out.h) * (1 - pv.y);  // pivot is y up
  }
  return out;
}

std::vector<ImageQuad> Image::BuildQuads() const {
  auto* rt = rectTransform();
  return rt ? BuildQuads(rt->PlayAreaRect()) : std::vector<ImageQuad>{};
}

std::vector<ImageQuad> Image::BuildQuads(const Rect& rect) const {
  std::vector<ImageQuad> out;
  const SpritePtr& s = ActiveSprite();
  Rect r = DrawRect(rect);
  if (r.w <= 0 || r.h <= 0) return out;
  switch (type) {
    case ImageType::Simple:
      Simple(r, out);
      break;
    case ImageType::Sliced:
      // Without borders there is nothing to slice, so the image is drawn as one stretched quad.
      if (s && s->border.Any()) Sliced(r, *s, fillCenter, out);
      else Simple(r, out);
      break;
    case ImageType::Filled:
      Filled(r, s.get(), fillMethod, fillOrigin, fillClockwise, fillAmount, out);
      break;
  }
  return out;
}

void Image::Populate(UiDrawList& out, float alpha) {
  Color c = DrawColor(alpha);
  if (c.a <= 0) return;
  const SpritePtr& s = ActiveSprite();
  for (const ImageQuad& q : BuildQuads()) {
    Rect src;
    // Maps the fraction into the sprite's own rectangle on its texture: with x = 32 and w = 16, u
    // = 0.25 becomes 36.
    if (s) src = {s->rect.x + q.uv.x * s->rect.w, s->rect.y + q.uv.y * s->rect.h, q.uv.w * s->rect.w, q.uv.h * s->rect.h};
    out.Quad(gameObject(), s, src, q.dst, c);
  }
}

Vec2 Image::PreferredSize() {
  const SpritePtr& s = ActiveSprite();
  // Negative means no wish, which lets LayoutElement or the zero default decide.
  if (!s) return {-1, -1};
  return s->Size();
}

void Image::SetNativeSize() {
  auto* rt = rectTransform();
  const SpritePtr& s = ActiveSprite();
  if (!rt || !s) return;
  Vec2 size = s->Size();
  rt->SetSizeWithCurrentAnchors(0, size.x);
  rt->SetSizeWithCurrentAnchors(1, size.y);
}

}  // namespace rt
