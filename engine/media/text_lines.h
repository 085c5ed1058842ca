#pragma once
// Line and word helpers shared by the text asset parsers (internal to media).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::media_text {

struct Line {
  int number = 0;         // 1-based
  std::string_view text;  // without the line break and trailing blanks
};

// Splits on '\n' (a '\r' before it is dropped) and skips a leading UTF-8 BOM,
// so files saved by any editor read the same.
std::vector<Line> SplitLines(std::string_view text);

std::string_view Trim(std::string_view s);
// Splits on runs of spaces and tabs.
std::vector<std::string_view> SplitWords(std::string_view s);
bool IsBlankOrComment(std::string_view trimmed);
// Drops a trailing comment: a '#' that follows a blank and is followed by a
// blank or the line end ("size 18 18  # one tile"). Colours ("#1b1b2a") and
// sharps ("C#4") are not comments. Returns the trimmed rest.
std::string_view StripComment(std::string_view line);

// Whole-token numbers only: "12abc" and "" are rejected, not read as 12 / 0.
std::optional<double> ParseNumber(std::string_view s);
std::optional<int> ParseInt(std::string_view s);

// "foo/bar/hero.art" -> "hero"
std::string FileStem(std::string_view path);

}  // namespace rt::media_text
