#pragma once
// The drawing back-end: textures, textured quads, filled rects, clipping,
// text rasterised at device resolution, and read-back of the drawn frame.
// Coordinates are device pixels, (0, 0) top-left, y down. The render module
// is the only user; game code never sees this.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace rt {

using GpuTexture = uint32_t;  // 0 = none
using FontHandle = uint32_t;  // 0 = none

struct GpuQuad {
  GpuTexture texture = 0;
  Rect src;            // texture pixels, top-left origin
  Rect dst;            // device pixels, top-left origin
  Color color = Color::White();  // multiplies the texture
  bool flipX = false, flipY = false;
  float angle = 0;     // degrees, clockwise on screen, about `center`
  Vec2 center;         // rotation centre, pixels from dst's top-left
  bool blend = true;   // false copies the pixels as they are (opaque images)
};

struct GraphicsStats {
  int drawCalls = 0;
  int textures = 0;
  int64_t textureBytes = 0;
};

class GraphicsDevice {
 public:
  // Listeners hear of the device's end so they can forget its handles; they
  // must not call the device back.
  virtual ~GraphicsDevice() {
    for (auto& f : destroyListeners_) f(this);
  }
  void AddDestroyListener(std::function<void(GraphicsDevice*)> f) { destroyListeners_.push_back(std::move(f)); }

  // Size of the drawing surface in pixels.
  virtual Vec2i OutputSize() const = 0;
  // Software targets follow the (virtual) window size; window renderers ignore it.
  virtual void Resize(int width, int height) = 0;
  // True when the frame can be read back after it was presented (software targets).
  virtual bool KeepsFrameAfterPresent() const = 0;

  virtual GpuTexture CreateTexture(int width, int height) = 0;
  // Replaces every pixel: RGBA8, top row first, `width * 4` bytes a row.
  virtual void UpdateTexture(GpuTexture t, const uint8_t* rgba) = 0;
  virtual void DestroyTexture(GpuTexture t) = 0;
  // An off-screen surface that can be drawn into and then drawn like a texture.
  virtual GpuTexture CreateTarget(int width, int height) = 0;
  // Where drawing goes: a target from CreateTarget, or 0 for the output.
  virtual void SetTarget(GpuTexture target) = 0;

  virtual void BeginFrame(Color clear) = 0;
  // Null: no clip.
  virtual void SetClip(const Rect* pixels) = 0;
  virtual void Draw(const GpuQuad& q) = 0;
  virtual void FillRect(const Rect& pixels, Color c) = 0;
  virtual void Present() = 0;
  // The surface as drawn so far (RGBA8, top row first). False when it cannot be read.
  virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;

  // Text. Fonts are TrueType files held in memory; sizes are pixel heights.
  virtual FontHandle LoadFont(std::shared_ptr<const std::string> bytes, const std::string& name) = 0;
  // Width and height of one line, in pixels. False when the font is unusable.
  virtual bool MeasureText(FontHandle f, int pixelSize, std::string_view utf8, int& width, int& height) = 0;
  // Distance between baselines, pixels.
  virtual int LineSkip(FontHandle f, int pixelSize) = 0;
  // One line rasterised in white (tint with the quad colour). With `outlinePx`
  // the glyphs are grown by that many pixels (for outlines drawn underneath).
  virtual GpuTexture RenderText(FontHandle f, int pixelSize, std::string_view utf8, int outlinePx, int& width,
                                int& height) = 0;

  virtual GraphicsStats Stats() const = 0;

 private:
  std::vector<std::function<void(GraphicsDevice*)>> destroyListeners_;
};

// A real software renderer drawing into memory, no window needed: headless
// runs, tests and benchmarks. Null only when SDL itself cannot start.
std::unique_ptr<GraphicsDevice> CreateSoftwareGraphics(int width, int height);

}  // namespace rt
