#pragma once
// Which characters a TrueType/OpenType font can draw, read from its cmap
// table (formats 4 and 12) in plain C++. The content sweep uses it to check
// that every character of every string table is in the shipped font.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/media/media_error.h"

namespace rt {

class CodepointSet {
 public:
  using Range = std::pair<char32_t, char32_t>;  // inclusive

  CodepointSet() = default;
  // Sorts and merges; ranges may overlap or come in any order.
  explicit CodepointSet(std::vector<Range> ranges);

  bool Contains(char32_t c) const;
  size_t Size() const;
  const std::vector<Range>& Ranges() const { return ranges_; }
  // Distinct characters of UTF-8 `text` that are not in the set, in order of
  // first appearance. Control characters (below U+0020, U+007F) are never
  // drawn and are skipped; a malformed byte counts as U+FFFD.
  std::vector<char32_t> Missing(std::string_view text) const;

 private:
  std::vector<Range> ranges_;
};

struct FontCoverage {
  CodepointSet codepoints;
  int cmapFormat = 0;  // the subtable read: 4 or 12 (0 when none)
  MediaErrors errors;
  bool Ok() const { return errors.empty(); }
};

// Picks the subtable a renderer would use: a full-Unicode format 12 table
// when there is one, else the BMP format 4 table. Glyph 0 (the "missing"
// box) counts as not covered. A damaged or truncated file gives an error,
// never a read past the end.
FontCoverage ReadFontCoverage(std::string_view fontBytes, std::string_view file = "font");
// Reads `path` through rt::assets ("fonts/NanumSquareR.ttf").
FontCoverage LoadFontCoverage(const std::string& path);

// "U+AC00"
std::string CodepointName(char32_t c);

}  // namespace rt
