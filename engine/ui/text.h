#pragma once
// A text in a rectangle: font size in play-area units, alignment, wrapping,
// rich-text colour tags and an outline. Laid out in play-area units from the
// font's metrics and drawn by the renderer at window resolution; the layout
// is cached until the text, its rectangle or the metrics change.
#include <string>
#include <vector>

#include "engine/ui/graphic.h"

namespace rt {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// Fractions (0 left / top .. 1 right / bottom) for an anchor.
float AnchorX(TextAnchor a);
float AnchorY(TextAnchor a);

struct TextRunLayout {
  std::string text;
  bool colored = false;  // a colour tag applies: `color` replaces the text's colour
  Color color;
  Rect box;  // play-area units: top-left of the run's box, measured width, its line height
  float size = 0;  // font size of the run
};

struct TextLayout {
  std::vector<TextRunLayout> runs;
  int lineCount = 0;
  Vec2 size;  // of the laid out block (widest line, total height)
};

class Text : public Graphic {
  RT_COMPONENT(Text)
 public:
  std::string text;
  float fontSize = 10;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool richText = true;
  float lineSpacing = 1;
  bool outline = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 1;  // play-area units
  // A solid plate drawn behind the laid-out lines (padded), for text that
  // floats over busy art.
  bool plate = false;
  Color plateColor{0, 0, 0, 0.75f};
  float platePadding = 2;  // play-area units

  void SetText(std::string t) { text = std::move(t); }
  const std::string& GetText() const { return text; }

  // The layout for the element's current rectangle (cached).
  const TextLayout& Layout();
  // Lays out for a rectangle of the given size (no caching; tests, layout groups).
  TextLayout LayoutFor(Vec2 size) const;
  // Widest line without wrapping, and the height when wrapped to the current width.
  Vec2 PreferredSize() override;

  void Populate(UiDrawList& out, float alpha) override;
  int LayoutsBuilt() const { return layoutsBuilt_; }

 private:
  TextLayout LayoutWith(Vec2 size, HorizontalWrapMode h, VerticalWrapMode v) const;
  // What the cached layout was made from; the text is kept apart so the
  // per-frame check does not copy it.
  struct CacheKey {
    float fontSize = 0, lineSpacing = 0;
    Vec2 size;
    TextAnchor alignment{};
    HorizontalWrapMode h{};
    VerticalWrapMode v{};
    bool richText = false;
    uint64_t metrics = 0;
    const void* metricsObj = nullptr;
    bool operator==(const CacheKey&) const = default;
  };
  CacheKey key_;
  std::string keyText_;
  bool cached_ = false;
  TextLayout layout_;  // relative to the rectangle's top-left
  int layoutsBuilt_ = 0;
};

}  // namespace rt

RT_ENUM_NAMES(rt::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
              "LowerLeft", "LowerCenter", "LowerRight")
RT_ENUM_NAMES(rt::HorizontalWrapMode, "Wrap", "Overflow")
RT_ENUM_NAMES(rt::VerticalWrapMode, "Truncate", "Overflow")
