#pragma once
// Rich-text runs: `<color=#RRGGBBAA>` / `<color=#RRGGBB>` / `<color=red>`
// ... `</color>`, and `<b>`, `<i>`, nested. A tag that is unknown, badly
// formed, closes something that is not open, or is never closed is shown as
// plain text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace rt {

struct RichRun {
  std::string text;
  Color color;
  bool colored = false;  // inside a colour tag
  bool bold = false, italic = false;
  bool operator==(const RichRun&) const = default;
};

// Splits `text` into runs of one style. A tag's colour replaces the base
// colour, its alpha multiplied by the base alpha so fades still fade it.
std::vector<RichRun> ParseRichText(std::string_view text, Color base);
// The text with valid tags removed.
std::string StripRichText(std::string_view text);

}  // namespace rt
