/*
 * Splits text into numbered lines, words and numbers for line-based file formats. Lines, words and
 * trimmed pieces are views into the caller's text, which must outlive them; only the file stem is
 * a copy. Number parsers take the whole piece or return nothing.
 */
#include "engine/media/text_lines.h"

#include <charconv>
#include <cmath>

namespace rt::media_text {

namespace {
// Counting '\r' as blank lets files with CRLF line ends read the same as those with LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

std::vector<Line> SplitLines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<Line> out;
  int number = 1;
  size_t start = 0;
  // The '<=' lets a final newline yield one more, empty line: "a\n" gives "a" and "", and empty
  // text gives one empty line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    out.push_back({number++, line});
    if (end == text.size()) break;
    start = end + 1;
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> SplitWords(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    size_t j = i;
    while (j < s.size() && !IsBlank(s[j])) ++j;
    // Trailing blanks leave j equal to i, and no empty word is added.
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

bool IsBlankOrComment(std::string_view trimmed) { return trimmed.empty() || trimmed.front() == '#'; }

std::string_view StripComment(std::string_view line) {
  line = Trim(line);
  if (!line.empty() && line.front() == '#') return {};
  for (size_t i = 1; i < line.size(); ++i) {
    // A '#' inside a line needs a blank before it and a blank or the line's end after it, so a
    // colour such as "#1b1b2a" survives.
    if (line[i] != '#' || !IsBlank(line[i - 1])) continue;
    if (i + 1 == line.size() || IsBlank(line[i + 1])) return Trim(line.substr(0, i));
  }
  return line;
}

std::optional<double> ParseNumber(std::string_view s) {
  // std::from_chars does not accept a leading '+', so it is dropped first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  double v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Stopping early means trailing text, as in "12ms"; "inf" and "nan" do parse and are turned away
  // by isfinite.
  if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> ParseInt(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  int v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Overflow sets ec, and "4.0" stops at the dot; both give nothing.
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string FileStem(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  // Cuts at the first dot, so "a/tap.v2.sfx" gives "tap"; a name that starts with a dot is kept
  // whole.
  size_t dot = path.find('.');
  if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
  return std::string(path);
}

}  // namespace rt::media_text
