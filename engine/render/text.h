#pragma once
// Text rasterised by the platform at window resolution and cached until it
// changes, so small Korean text stays sharp at any window size.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/platform/graphics.h"

namespace rt {

// The font every text uses unless it names another.
constexpr const char* kDefaultFont = "fonts/NanumSquareR.ttf";

struct TextStyle {
  std::string font;              // "fonts/<file>.ttf"; empty = the default font
  float outline = 0;             // outline thickness, play-area units (0 = none)
  Color outlineColor = Color::Black();
  float lineSpacing = 1;         // multiple of the font's line height for '\n'
};

class TextCache {
 public:
  struct Entry {
    GpuTexture texture = 0;
    int width = 0, height = 0;  // pixels
    int64_t lastUsed = 0;
  };

  explicit TextCache(GraphicsDevice* device = nullptr) : device_(device) {}
  ~TextCache();
  void SetDevice(GraphicsDevice* device);

  // Loads "fonts/<file>.ttf" through rt::assets once; 0 (and one log line) when
  // missing. Empty is the default font.
  FontHandle Font(std::string_view path);
  // The rendered line, from the cache or made now. Null for empty text or no font.
  const Entry* Line(FontHandle font, int pixelSize, int outlinePx, std::string_view utf8);
  bool Measure(FontHandle font, int pixelSize, std::string_view utf8, int& width, int& height);
  int LineSkip(FontHandle font, int pixelSize);

  // Drops lines not drawn for `maxAgeFrames` frames (the renderer calls this each frame).
  void EndFrame(int maxAgeFrames = 120);
  void Clear();
  // The device is going away: drop every handle without calling it.
  void ForgetDevice();
  size_t Size() const { return entries_.size(); }
  int Hits() const { return hits_; }
  int Misses() const { return misses_; }

 private:
  using Key = std::tuple<FontHandle, int, int, std::string>;
  GraphicsDevice* device_;
  // Transparent: lines are looked up by a view, so a cached line costs no copy.
  std::map<Key, Entry, std::less<>> entries_;
  std::map<std::string, FontHandle, std::less<>> fonts_;
  int64_t frame_ = 0;
  int hits_ = 0, misses_ = 0;
};

// Size of UTF-8 text in play-area units at `size` (play-area units) with the
// current window scale. Without a drawing device it estimates from character
// counts (Hangul and other wide characters count 1, the rest 0.5), so layout
// code still works in plain logic tests.
// Lines split on '\n'.
Vec2 MeasureText(std::string_view utf8, float size, const TextStyle& style = {});
// The character-count estimate alone.
Vec2 EstimateText(std::string_view utf8, float size, float lineSpacing = 1);

}  // namespace rt
