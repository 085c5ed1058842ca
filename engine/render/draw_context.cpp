/*
 * Turns draw requests in play-area, world or pixel coordinates into pixel quads and fills for the
 * graphics device. World calls first go through the camera to a pixel rectangle; sprites then end
 * as a plain fill or as a textured quad. Textured quads and text lines pass through Emit, which
 * snaps, culls and counts them. The clip stack holds pixel rectangles already cut by their
 * parents, and its top is mirrored to the device, so each push needs its pop.
 */
#include "engine/render/draw_context.h"

#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/scene/game_object.h"

namespace rt {

namespace {

// Rectangles that do not meet give a zero width or height, not a negative one.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Whole-pixel edges so neighbouring tiles meet without seams at any scale.
Rect Snap(const Rect& r) {
  // Rounds both edges instead of position and size. A tile at 10.4 with width 10.3 ends at 20.7
  // and becomes 10 to 21; its neighbour starting at 20.7 also starts at 21.
  float x0 = std::round(r.x), y0 = std::round(r.y);
  float x1 = std::round(r.x + r.w), y1 = std::round(r.y + r.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Sprite rect (lower-left origin) to a device source rect (top-left origin).
Rect SourceRect(const Texture& t, const Rect& r) { return {r.x, float(t.Height()) - r.y - r.h, r.w, r.h}; }

// The pieces are views into `s`, so its text must outlive them. Empty text gives one empty line,
// and a trailing newline gives an empty last line.
std::vector<std::string_view> SplitLines(std::string_view s) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t nl = s.find('\n', start);
    if (nl == std::string_view::npos) {
      out.push_back(s.substr(start));
      break;
    }
    out.push_back(s.substr(start, nl - start));
    start = nl + 1;
  }
  return out;
}

}  // namespace

// Sends the origin and the two unit axes through the transform and reads the pose from where they
// land: the turn comes from the x axis, the signed y scale from the cross product.
WorldPose PoseOf(const Transform& t) {
  WorldPose p;
  Vec3 o = t.TransformPoint({0, 0, 0});
  Vec3 ex = t.TransformPoint({1, 0, 0}) - o;
  Vec3 ey = t.TransformPoint({0, 1, 0}) - o;
  p.position = o.xy();
  p.z = o.z;
  float lx = std::sqrt(ex.x * ex.x + ex.y * ex.y);
  // An x axis with no length in the plane has no direction, and the division by lx below would
  // fail. Such a pose gets zero scale, which the world sprite calls skip.
  if (lx < 1e-9f) {
    p.scale = {0, 0};
    return p;
  }
  // Cross over lx is the part of the y axis at right angles to the x axis; it is negative when the
  // pair is mirrored. With ex = (2, 0) and ey = (0, -3) the cross is -6 and sy is -3.
  float cross = ex.x * ey.y - ex.y * ey.x;
  float rot = std::atan2(ex.y, ex.x) * kRad2Deg;
  float sx = lx, sy = cross / lx;
  // A mirrored quad can be written as (turn, flip y) or (turn + 180, flip x):
  // keep the smaller turn, so plain mirrors stay unturned.
  if (sy < 0 && std::fabs(std::remainder(rot + 180.0f, 360.0f)) < std::fabs(std::remainder(rot, 360.0f))) {
    // An object mirrored in x has ex = (-1, 0) and ey = (0, 1), read at first as turn 180, scale
    // (1, -1). Here it becomes turn 360, scale (-1, 1), and the remainder below makes the turn 0.
    rot += 180.0f;
    sx = -sx;
    sy = -sy;
  }
  rot = std::remainder(rot, 360.0f);
  // Rounding noise must not survive as a tiny turn: Emit snaps and culls only at exactly 0
  // degrees, and SolidFill needs the same.
  if (std::fabs(rot) < 1e-3f) rot = 0;
  p.rotation = rot;
  p.scale = {sx, sy};
  return p;
}

DrawContext::DrawContext(Renderer& renderer, GraphicsDevice& device, const Letterbox& letterbox, const CameraView& view,
                         Vec2i surface)
    : renderer_(renderer), device_(device), letterbox_(letterbox), camera_(view),
      surface_(surface.x > 0 && surface.y > 0 ? surface : device.OutputSize()) {}

Rect DrawContext::CurrentClip() const {
  if (!clips_.empty()) return clips_.back();
  return {0, 0, float(surface_.x), float(surface_.y)};
}

void DrawContext::PushClip(const Rect& r, DrawSpace space) {
  // The stored clip is already cut by its parent, so a nested clip cannot widen the area and a pop
  // only has to go back to the entry below.
  Rect c = Intersect(CurrentClip(), ToPixels(r, space));
  clips_.push_back(c);
  device_.SetClip(&c);
}

void DrawContext::PopClip() {
  // A pop without a matching push is ignored.
  if (clips_.empty()) return;
  clips_.pop_back();
  if (clips_.empty()) device_.SetClip(nullptr);
  else device_.SetClip(&clips_.back());
}

void DrawContext::ResetClips() {
  if (clips_.empty()) return;
  clips_.clear();
  device_.SetClip(nullptr);
}

// Last stop before the device for textured quads. A turned quad skips snapping and culling,
// because dst is its box before the turn, not the area it ends up covering.
void DrawContext::Emit(GpuQuad& q) {
  if (q.angle == 0) {
    q.dst = Snap(q.dst);
    // A quad that rounds to zero pixels is dropped without counting as culled.
    if (q.dst.w <= 0 || q.dst.h <= 0) return;
    if (!Overlaps(q.dst, CurrentClip())) {
      ++culled_;
      return;
    }
  }
  ++quads_;
  device_.Draw(q);
}

void DrawContext::DrawTexture(Texture& texture, const Rect& src, const Rect& dst, DrawSpace space,
                              const QuadStyle& style) {
  if (style.color.a <= 0) return;
  GpuQuad q;
  q.texture = texture.DeviceTexture(device_);
  if (!q.texture) return;
  q.src = SourceRect(texture, src);
  q.dst = ToPixels(dst, space);
  q.color = style.color;
  q.flipX = style.flipX;
  q.flipY = style.flipY;
  // QuadStyle counts degrees counter-clockwise; the device quad takes the opposite sign.
  q.angle = -style.rotation;
  // The pivot fraction becomes a pixel offset from the top-left corner of dst.
  q.center = {style.pivot.x * q.dst.w, style.pivot.y * q.dst.h};
  Emit(q);
}

namespace {
// A one-colour sprite unturned is a filled rectangle: a software renderer
// stretches a tinted texture through a surface as large as the destination
// (30 MB for a screen cover scaled far past the screen), a fill costs nothing.
bool SolidFill(const Sprite& sprite, const QuadStyle& style, Color& out) {
  // Whole turns such as 360 or -720 count as unturned. Flips need no test, since a single colour
  // looks the same mirrored.
  if (std::fmod(style.rotation, 360.0f) != 0) return false;
  Color c;
  if (!sprite.SolidColor(c)) return false;
  out = {c.r * style.color.r, c.g * style.color.g, c.b * style.color.b, c.a * style.color.a};
  return true;
}
}  // namespace

void DrawContext::DrawSprite(const Sprite& sprite, const Rect& dst, DrawSpace space, const QuadStyle& style) {
  if (!sprite.texture) return;
  if (Color fill; SolidFill(sprite, style, fill)) {
    FillRect(dst, space, fill);
    return;
  }
  DrawTexture(*sprite.texture, sprite.rect, dst, space, style);
}

void DrawContext::DrawSliced(const Sprite& sprite, const Rect& dst, DrawSpace space, const QuadStyle& style) {
  if (!sprite.texture || style.color.a <= 0) return;
  // Without borders there is nothing to keep unstretched, so one quad replaces the nine cells.
  if (!sprite.border.Any()) {
    DrawSprite(sprite, dst, space, style);
    return;
  }
  // One sprite pixel is one play-area unit.
  const float unit = letterbox_.scale / sprite.pixelsPerUnit;
  DrawSlicedPixels(sprite, ToPixels(dst, space), style, {unit, unit});
}

// Cuts source and destination with four column and four row lines each, then draws the cells
// between them as up to nine separate quads.
void DrawContext::DrawSlicedPixels(const Sprite& sprite, const Rect& d, const QuadStyle& style, Vec2 unit) {
  const SpriteBorder& b = sprite.border;
  // Only the destination lines use the shrunk borders, while the source lines keep the full ones.
  // In a target too small for its frame the corners are therefore squeezed, not cropped.
  const SpriteBorder fit =
      SpriteBorder{b.left * unit.x, b.bottom * unit.y, b.right * unit.x, b.top * unit.y}.ShrunkInto(d.w, d.h);
  const float L = fit.left, R = fit.right, T = fit.top, B = fit.bottom;
  const Rect& r = sprite.rect;
  // Source columns/rows in sprite pixels, lower-left origin; rows listed top first.
  float sx[4] = {r.x, r.x + b.left, r.x + r.w - b.right, r.x + r.w};
  // Runs downwards because the source's y points up: height 30 from y 0 with top 5 and bottom 4
  // gives 30, 25, 4, 0.
  float sy[4] = {r.y + r.h, r.y + r.h - b.top, r.y + b.bottom, r.y};
  float dx[4] = {d.x, d.x + L, d.x + d.w - R, d.x + d.w};
  float dy[4] = {d.y, d.y + T, d.y + d.h - B, d.y + d.h};
  if (style.flipX) {
    for (float& v : dx) v = d.x + d.x + d.w - v;
    std::swap(dx[0], dx[3]);
    std::swap(dx[1], dx[2]);
    for (int i = 0; i < 2; ++i) std::swap(sx[i], sx[3 - i]);
  }
  if (style.flipY) {
    for (float& v : dy) v = d.y + d.y + d.h - v;
    std::swap(dy[0], dy[3]);
    std::swap(dy[1], dy[2]);
    for (int i = 0; i < 2; ++i) std::swap(sy[i], sy[3 - i]);
  }
  QuadStyle st = style;
  // Each cell would turn about its own pivot and the frame would fall apart, so the turn is
  // dropped. The flip flags stay in `st`, which mirrors the picture inside each cell.
  st.rotation = 0;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // Rows descend in the source and flips reverse the source lines, so each pair is put in
      // order before its size is taken.
      float sx0 = std::min(sx[col], sx[col + 1]), sx1 = std::max(sx[col], sx[col + 1]);
      float sy0 = std::min(sy[row], sy[row + 1]), sy1 = std::max(sy[row], sy[row + 1]);
      float dx0 = std::min(dx[col], dx[col + 1]), dx1 = std::max(dx[col], dx[col + 1]);
      float dy0 = std::min(dy[row], dy[row + 1]), dy1 = std::max(dy[row], dy[row + 1]);
      // A missing border, or a middle squeezed to nothing, leaves an empty cell.
      if (sx1 - sx0 <= 0 || sy1 - sy0 <= 0 || dx1 - dx0 <= 0 || dy1 - dy0 <= 0) continue;
      DrawTexture(*sprite.texture, {sx0, sy0, sx1 - sx0, sy1 - sy0}, {dx0, dy0, dx1 - dx0, dy1 - dy0},
                  DrawSpace::Pixels, st);
    }
}

// Fills do not pass through Emit, so the same snapping, culling and counting is repeated here.
void DrawContext::FillRect(const Rect& dst, DrawSpace space, Color color) {
  if (color.a <= 0) return;
  Rect r = Snap(ToPixels(dst, space));
  if (r.w <= 0 || r.h <= 0) return;
  if (!Overlaps(r, CurrentClip())) {
    ++culled_;
    return;
  }
  ++quads_;
  device_.FillRect(r, color);
}

namespace {
// Where a world-space quad of W x H units lands in pixels, with the flips the
// signs of the scale add and the pivot mirrored to match.
struct WorldQuad {
  Rect pixels;
  QuadStyle style;
  Vec2 pivot;  // normalised, y up
};

// W and H must already be positive sizes; the sign of `scale` is used only for the flips.
WorldQuad PlaceWorldQuad(DrawContext& dc, const Sprite& sprite, Vec2 position, float W, float H, Vec2 scale,
                                Color color, bool flipX, bool flipY) {
  WorldQuad q;
  // A flip flag and a negative scale on the same axis cancel out.
  bool fx = flipX != (scale.x < 0), fy = flipY != (scale.y < 0);
  Vec2 pn = sprite.PivotNormalized();
  // The pivot is mirrored with the picture so that it stays on `position`. With pivot 0.25, W 4
  // and position 10, a flip gives 0.75 and a left edge of 7, and 7 + 3 is 10 again.
  if (fx) pn.x = 1 - pn.x;
  if (fy) pn.y = 1 - pn.y;
  float k = dc.PixelsPerWorldUnit();
  // World y points up, so the top edge lies (1 - pn.y) * H above the position.
  Vec2 topLeft = dc.WorldToPixel({position.x - pn.x * W, position.y + (1 - pn.y) * H});
  q.pixels = {topLeft.x, topLeft.y, W * k, H * k};
  q.style.color = color;
  q.style.flipX = fx;
  q.style.flipY = fy;
  q.pivot = pn;
  return q;
}
}  // namespace

void DrawContext::DrawSpriteWorld(const Sprite& sprite, Vec2 position, Vec2 scale, float rotation, Color color,
                                  bool flipX, bool flipY) {
  if (!sprite.texture || color.a <= 0 || scale.x == 0 || scale.y == 0) return;
  float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 1;
  float W = sprite.rect.w / ppu * std::fabs(scale.x), H = sprite.rect.h / ppu * std::fabs(scale.y);
  WorldQuad q = PlaceWorldQuad(*this, sprite, position, W, H, scale, color, flipX, flipY);
  q.style.rotation = rotation;
  // The pivot is y up here, but QuadStyle measures it from the top.
  q.style.pivot = {q.pivot.x, 1 - q.pivot.y};
  DrawSprite(sprite, q.pixels, DrawSpace::Pixels, q.style);
}

void DrawContext::DrawSlicedWorld(const Sprite& sprite, Vec2 position, Vec2 size, Vec2 scale, Color color, bool flipX,
                                  bool flipY) {
  if (!sprite.texture || color.a <= 0 || scale.x == 0 || scale.y == 0) return;
  float W = size.x * std::fabs(scale.x), H = size.y * std::fabs(scale.y);
  WorldQuad q = PlaceWorldQuad(*this, sprite, position, W, H, scale, color, flipX, flipY);
  // Borders scale with the camera and with the object, like the rest of the
  // world: a half-size frame under a doubled zoom looks just as it did.
  if (color.a <= 0) return;
  if (!sprite.border.Any()) {
    DrawSprite(sprite, q.pixels, DrawSpace::Pixels, q.style);
    return;
  }
  const float unit = PixelsPerWorldUnit() / sprite.pixelsPerUnit;
  // The object's scale goes into the border unit per axis, so uneven scaling also stretches the
  // corners.
  DrawSlicedPixels(sprite, q.pixels, q.style, {unit * std::fabs(scale.x), unit * std::fabs(scale.y)});
}

void DrawContext::FillRectWorld(const Rect& w, Color color) {
  // `w.y` is the bottom edge in world space, so the top-left corner is at y + h.
  Vec2 tl = WorldToPixel({w.x, w.y + w.h});
  float k = PixelsPerWorldUnit();
  FillRect({tl.x, tl.y, w.w * k, w.h * k}, DrawSpace::Pixels, color);
}

// ---------- text ----------

namespace {
// The font size is whole pixels and at least 1: size 10 at scale 1.25 gives 12.5, rounded to 13.
int PixelSize(float size, float scale) { return std::max(1, static_cast<int>(std::lround(size * scale))); }
}  // namespace

// Each line is a cached texture drawn at its own pixel size, so the returned size follows the
// rounded font size and can differ slightly from `size` times the scale.
Vec2 DrawContext::DrawText(std::string_view utf8, Vec2 topLeft, float size, Color color, DrawSpace space,
                           const TextStyle& style) {
  float scale = letterbox_.scale;
  Vec2 origin = space == DrawSpace::Pixels ? topLeft : letterbox_.PlayToPixel(topLeft);
  TextCache& cache = renderer_.Text();
  FontHandle font = cache.Font(style.font);
  if (!font) {
    // Without a font nothing is drawn, but a size is still returned. MeasureText works in
    // play-area units, hence the scale for pixel callers.
    Vec2 m = MeasureText(utf8, size, style);
    return space == DrawSpace::Pixels ? m * scale : m;
  }
  int px = PixelSize(size, scale);
  float skip = float(cache.LineSkip(font, px)) * style.lineSpacing;
  int outlinePx = style.outline > 0 ? std::max(1, static_cast<int>(std::lround(style.outline * scale))) : 0;
  float maxW = 0, y = origin.y;
  auto lines = SplitLines(utf8);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (outlinePx > 0 && color.a > 0) {
      // The outline goes first so the text lies on top, and starts outlinePx further left and up
      // to surround it.
      if (const TextCache::Entry* o = cache.Line(font, px, outlinePx, line)) {
        GpuQuad q;
        q.texture = o->texture;
        q.src = {0, 0, float(o->width), float(o->height)};
        q.dst = {origin.x - float(outlinePx), y - float(outlinePx), float(o->width), float(o->height)};
        Color oc = style.outlineColor;
        // The outline fades together with the text.
        oc.a *= color.a;
        q.color = oc;
        Emit(q);
      }
    }
    if (const TextCache::Entry* e = cache.Line(font, px, 0, line)) {
      // Invisible text still looks up its line, so the returned width does not depend on alpha.
      if (color.a > 0) {
        GpuQuad q;
        q.texture = e->texture;
        q.src = {0, 0, float(e->width), float(e->height)};
        q.dst = {origin.x, y, float(e->width), float(e->height)};
        q.color = color;
        Emit(q);
      }
      maxW = std::max(maxW, float(e->width));
    }
    if (i + 1 < lines.size()) y += skip;
  }
  // Only the height of one line is wanted from this measure. Three lines with a skip of 20 and a
  // height of 18 come to 58.
  int w = 0, h = 0;
  cache.Measure(font, px, "", w, h);
  Vec2 drawn{maxW, y - origin.y + float(h)};
  return space == DrawSpace::Pixels ? drawn : drawn / scale;
}

Vec2 DrawContext::MeasureText(std::string_view utf8, float size, const TextStyle& style) const {
  return rt::MeasureText(utf8, size, style);
}

float DrawContext::LineHeight(float size, const TextStyle& style) const {
  FontHandle font = renderer_.Text().Font(style.font);
  if (!font) return size * 1.25f * style.lineSpacing;
  int px = PixelSize(size, letterbox_.scale);
  // Rounds to whole pixels before going back to play-area units, so the result matches the line
  // step DrawText uses.
  return float(renderer_.Text().LineSkip(font, px)) * style.lineSpacing / letterbox_.scale;
}

}  // namespace rt
