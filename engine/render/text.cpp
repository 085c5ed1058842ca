/*
 * Caches fonts and rendered lines for one graphics device and measures text in play-area units.
 * Line renders a string on its first request and marks it as used on later ones; EndFrame counts
 * frames and destroys lines left idle. MeasureText asks the device through the cache, or falls
 * back on EstimateText when there is no usable font.
 */
#include "engine/render/text.h"

#include "engine/loc/utf8.h"

#include <cmath>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace rt {

TextCache::~TextCache() { Clear(); }

void TextCache::SetDevice(GraphicsDevice* device) {
  if (device == device_) return;
  // Must come before device_ changes, because the old textures have to be destroyed by the device
  // that made them.
  Clear();
  fonts_.clear();
  device_ = device;
}

void TextCache::ForgetDevice() {
  entries_.clear();
  fonts_.clear();
  device_ = nullptr;
}

FontHandle TextCache::Font(std::string_view path) {
  if (!device_) return 0;
  if (path.empty()) path = kDefaultFont;
  if (auto it = fonts_.find(path); it != fonts_.end()) return it->second;
  std::string name(path);
  FontHandle h = 0;
  if (auto bytes = assets::Read(name)) {
    h = device_->LoadFont(std::make_shared<const std::string>(std::move(*bytes)), name);
    if (!h) LogError("text: font {} cannot be used", name);
  } else {
    LogError("text: missing font {}", name);
  }
  // A failed load is stored as 0 too, so a bad font is read and logged once until the device
  // changes.
  fonts_.emplace(std::move(name), h);
  return h;
}

const TextCache::Entry* TextCache::Line(FontHandle font, int pixelSize, int outlinePx, std::string_view utf8) {
  if (!device_ || !font || utf8.empty()) return nullptr;
  auto it = entries_.find(std::tuple{font, pixelSize, outlinePx, utf8});
  if (it != entries_.end()) {
    ++hits_;
    it->second.lastUsed = frame_;
    // A line that failed to render stays cached without a texture, so it is not tried again while
    // it keeps being asked for.
    return it->second.texture ? &it->second : nullptr;
  }
  ++misses_;
  Entry e;
  e.texture = device_->RenderText(font, pixelSize, utf8, outlinePx, e.width, e.height);
  e.lastUsed = frame_;
  auto [pos, ok] = entries_.emplace(Key{font, pixelSize, outlinePx, std::string(utf8)}, e);
  return pos->second.texture ? &pos->second : nullptr;
}

bool TextCache::Measure(FontHandle font, int pixelSize, std::string_view utf8, int& width, int& height) {
  width = height = 0;
  return device_ && font && device_->MeasureText(font, pixelSize, utf8, width, height);
}

int TextCache::LineSkip(FontHandle font, int pixelSize) {
  return device_ && font ? device_->LineSkip(font, pixelSize) : pixelSize;
}

void TextCache::EndFrame(int maxAgeFrames) {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With a limit of 120, a line last used in frame 10 is still kept at 130 and dropped at 131.
    if (frame_ - it->second.lastUsed > maxAgeFrames) {
      if (device_ && it->second.texture) device_->DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextCache::Clear() {
  if (device_)
    for (auto& [k, e] : entries_)
      if (e.texture) device_->DestroyTexture(e.texture);
  entries_.clear();
}

namespace {

bool Wide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x3130 && c <= 0x318F);
}

}  // namespace

// At size 10 and spacing 1, "ab\nabc" gives width 15 (three halves of 10) and height 25 (two lines
// of 12.5).
Vec2 EstimateText(std::string_view utf8, float size, float lineSpacing) {
  float maxW = 0, w = 0;
  int lines = 1;
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = NextUtf8(utf8, i);
    if (c == '\n') {
      maxW = std::max(maxW, w);
      w = 0;
      ++lines;
      continue;
    }
    w += Wide(c) ? size : size * 0.5f;
  }
  maxW = std::max(maxW, w);
  float lineH = size * 1.25f;
  return {maxW, lineH + float(lines - 1) * lineH * lineSpacing};
}

Vec2 MeasureText(std::string_view utf8, float size, const TextStyle& style) {
  Renderer& r = Renderer::Get();
  TextCache& cache = r.Text();
  FontHandle font = r.IsReady() ? cache.Font(style.font) : 0;
  if (!font) return EstimateText(utf8, size, style.lineSpacing);
  float scale = r.View().scale;
  // Measures at the whole pixel size used in the window, at least 1, and divides by the scale at
  // the end: size 8 at scale 2.5 is 20 pixels.
  int px = std::max(1, static_cast<int>(std::lround(size * scale)));
  int maxW = 0, h = 0, lines = 0;
  size_t start = 0;
  while (true) {
    size_t nl = utf8.find('\n', start);
    std::string_view line = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    int w = 0;
    cache.Measure(font, px, line, w, h);
    maxW = std::max(maxW, w);
    ++lines;
    // Tested after counting, so empty text is one line and a final '\n' adds an empty one.
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  float skip = float(cache.LineSkip(font, px)) * style.lineSpacing;
  // The last line adds its own height, each line before it one skip.
  return {float(maxW) / scale, (float(h) + float(lines - 1) * skip) / scale};
}

}  // namespace rt
