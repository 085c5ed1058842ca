#pragma once
// Rich-text runs: `<color=#RRGGBBAA>` / `<color=#RRGGBB>` / `<color=red>`
// ... `</color>` and `<size=N>` ... `</size>` (N a font size above 0), nested. A tag that is unknown, badly formed, closes
// something that is not open, or is never closed is shown as plain text.
// There is no bold or italic face to draw, so `<b>` and `<i>` are refused
// where text is loaded (a scene's Text) and otherwise shown as they are.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace rt {

struct RichRun {
  std::string text;
  Color color;
  bool colored = false;  // inside a colour tag
  float size = 0;        // inside a size tag: its font size; 0 is the text's own
  bool operator==(const RichRun&) const = default;
};

// Splits `text` into runs of one style. A tag's colour replaces the base
// colour, its alpha multiplied by the base alpha so fades still fade it.
std::vector<RichRun> ParseRichText(std::string_view text, Color base);
// The first `<b>`, `</b>`, `<i>` or `</i>` in the text, if any: loaders refuse them.
std::optional<std::string> UndrawnStyleTag(std::string_view text);
// The text with valid tags removed.
std::string StripRichText(std::string_view text);

}  // namespace rt
