/*
 * Finds out which code points a font can draw by reading its cmap table. The bytes go through a
 * bounds-checked reader: the table directory leads to cmap, its records are ranked, and the one
 * best subtable is decoded into ranges. CodepointSet sorts and merges these, and its lookups and
 * counts depend on that. The first structural error stops the reading and leaves an empty coverage
 * with one error.
 */
#include "engine/media/font_cmap.h"

#include "engine/loc/utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "engine/core/files.h"

namespace rt {

namespace {

// Big-endian reads that fail instead of reading past the end.
class Reader {
 public:
  explicit Reader(std::string_view d) : d_(d) {}
  // Compares by subtraction because at + n could wrap around; the first test keeps d_.size() - at
  // from going below zero.
  bool Has(size_t at, size_t n) const { return at <= d_.size() && n <= d_.size() - at; }
  std::optional<uint16_t> U16(size_t at) const {
    if (!Has(at, 2)) return std::nullopt;
    return static_cast<uint16_t>(Byte(at) << 8 | Byte(at + 1));
  }
  std::optional<uint32_t> U32(size_t at) const {
    if (!Has(at, 4)) return std::nullopt;
    return static_cast<uint32_t>(Byte(at)) << 24 | static_cast<uint32_t>(Byte(at + 1)) << 16 |
           static_cast<uint32_t>(Byte(at + 2)) << 8 | Byte(at + 3);
  }

 private:
  // Goes through unsigned char because plain char may be signed, and a byte of 0x80 or more would
  // then set the higher bits as well.
  uint32_t Byte(size_t at) const { return static_cast<unsigned char>(d_[at]); }
  std::string_view d_;
};

// Returned as an optional in which nullopt means success, so a set value is the error.
struct Failure {
  std::string message;
};

using Ranges = std::vector<CodepointSet::Range>;

std::optional<Failure> ReadFormat4(const Reader& r, size_t at, Ranges& out) {
  auto segX2 = r.U16(at + 6);
  if (!segX2 || *segX2 % 2 != 0) return Failure{"cmap format 4: bad segment count"};
  size_t n = *segX2 / 2;
  // The arrays take *segX2 bytes each, with two extra bytes between ends and starts. For *segX2 =
  // 4 they begin at at + 14, at + 20, at + 24 and at + 28.
  size_t ends = at + 14, starts = ends + *segX2 + 2, deltas = starts + *segX2, offsets = deltas + *segX2;
  // offsets is the last array, so this one check covers all four and lets the loop dereference its
  // reads untested.
  if (!r.Has(offsets, *segX2)) return Failure{"cmap format 4: segment arrays run past the end of the file"};
  for (size_t k = 0; k < n; ++k) {
    uint16_t end = *r.U16(ends + 2 * k), start = *r.U16(starts + 2 * k);
    uint16_t delta = *r.U16(deltas + 2 * k), rangeOffset = *r.U16(offsets + 2 * k);
    if (start > end) return Failure{fmt::format("cmap format 4: segment {} starts after it ends", k)};
    if (rangeOffset == 0) {
      // Every code maps to code + delta; only the one landing on glyph 0 is missing.
      for (uint32_t c = start; c <= end; ++c) {
        if (c == 0xFFFF) continue;
        // The sum is cut to 16 bits before the test: code 0x41 with delta 0xFFBF gives 0x10000,
        // which is glyph 0.
        if (static_cast<uint16_t>(c + delta) != 0) out.push_back({c, c});
      }
      continue;
    }
    // c is wider than 16 bits so that the loop can end when end is 0xFFFF.
    for (uint32_t c = start; c <= end; ++c) {
      if (c == 0xFFFF) continue;
      // rangeOffset counts from its own slot in the offsets array. For k = 1, rangeOffset = 6 and
      // the third code of the segment, that is offsets + 2 + 6 + 4.
      size_t glyphAt = offsets + 2 * k + rangeOffset + 2 * (c - start);
      auto g = r.U16(glyphAt);
      if (!g) return Failure{fmt::format("cmap format 4: glyph index for {} lies past the end", CodepointName(c))};
      if (*g != 0 && static_cast<uint16_t>(*g + delta) != 0) out.push_back({c, c});
    }
  }
  return std::nullopt;
}

std::optional<Failure> ReadFormat12(const Reader& r, size_t at, Ranges& out) {
  auto groups = r.U32(at + 12);
  if (!groups) return Failure{"cmap format 12: header runs past the end of the file"};
  if (!r.Has(at + 16, static_cast<size_t>(*groups) * 12)) return Failure{"cmap format 12: groups run past the end of the file"};
  for (uint32_t k = 0; k < *groups; ++k) {
    size_t g = at + 16 + static_cast<size_t>(k) * 12;
    uint32_t first = *r.U32(g), last = *r.U32(g + 4), glyph = *r.U32(g + 8);
    if (first > last || last > 0x10FFFF) return Failure{fmt::format("cmap format 12: bad group {}", k)};
    // Glyphs rise with the codes, so 0x20..0x7E from glyph 0 becomes 0x21..0x7E; a group of one
    // code becomes empty and is dropped below.
    if (glyph == 0) ++first;  // only the group's first code lands on glyph 0
    if (first <= last) out.push_back({first, last});
  }
  return std::nullopt;
}

// Lower is better; -1 for subtables this reader does not use.
int Preference(uint16_t platform, uint16_t encoding, uint16_t format) {
  // Format 12 ranks first because its codes are 32 bits wide, while format 4 ends at 0xFFFF.
  if (format == 12 && ((platform == 3 && encoding == 10) || (platform == 0 && (encoding == 4 || encoding == 6))))
    return 0;
  if (format == 4 && platform == 3 && encoding == 1) return 1;
  if (format == 4 && platform == 0 && encoding <= 3) return 2;
  return -1;
}

std::optional<Failure> Read(std::string_view bytes, FontCoverage& cov) {
  Reader r(bytes);
  auto version = r.U32(0);
  auto tables = r.U16(4);
  if (!version || !tables) return Failure{"too short to be a font"};
  if (*version == 0x74746366) return Failure{"font collections (.ttc) are not supported"};
  if (*version != 0x00010000 && *version != 0x4F54544F && *version != 0x74727565)
    return Failure{"not a TrueType or OpenType font"};
  std::optional<uint32_t> cmapAt;
  for (uint16_t i = 0; i < *tables; ++i) {
    size_t rec = 12 + 16 * static_cast<size_t>(i);
    auto tag = r.U32(rec);
    auto offset = r.U32(rec + 8);
    if (!tag || !offset) return Failure{"table directory runs past the end of the file"};
    if (*tag == 0x636D6170) cmapAt = *offset;  // 'cmap'
  }
  if (!cmapAt) return Failure{"no cmap table"};
  auto count = r.U16(*cmapAt + 2);
  if (!count) return Failure{"cmap table lies past the end of the file"};
  int best = -1;
  size_t bestAt = 0;
  uint16_t bestFormat = 0;
  for (uint16_t i = 0; i < *count; ++i) {
    size_t rec = *cmapAt + 4 + 8 * static_cast<size_t>(i);
    auto platform = r.U16(rec), encoding = r.U16(rec + 2);
    auto offset = r.U32(rec + 4);
    if (!platform || !encoding || !offset) return Failure{"cmap records run past the end of the file"};
    // Subtable offsets count from the start of the cmap table, not of the file.
    size_t at = *cmapAt + static_cast<size_t>(*offset);
    auto format = r.U16(at);
    if (!format) return Failure{"cmap subtable lies past the end of the file"};
    int p = Preference(*platform, *encoding, *format);
    // The strict comparison keeps the earlier record when two rank equally.
    if (p >= 0 && (best < 0 || p < best)) best = p, bestAt = at, bestFormat = *format;
  }
  if (best < 0) return Failure{"no Unicode cmap subtable of format 4 or 12"};
  Ranges ranges;
  auto failure = bestFormat == 12 ? ReadFormat12(r, bestAt, ranges) : ReadFormat4(r, bestAt, ranges);
  if (failure) return failure;
  cov.cmapFormat = bestFormat;
  cov.codepoints = CodepointSet(std::move(ranges));
  return std::nullopt;
}

}  // namespace

CodepointSet::CodepointSet(std::vector<Range> ranges) {
  std::sort(ranges.begin(), ranges.end());
  for (const Range& r : ranges) {
    // Sorting means only the last merged range can touch the next one. The + 1 also joins
    // neighbours: 0x41..0x41 and 0x42..0x42 become 0x41..0x42. The ranges stay disjoint, so Size
    // counts no code twice.
    if (!ranges_.empty() && r.first <= ranges_.back().second + 1)
      ranges_.back().second = std::max(ranges_.back().second, r.second);
    else
      ranges_.push_back(r);
  }
}

bool CodepointSet::Contains(char32_t c) const {
  // Finds the first range starting after c; only the one before it can hold c. With 0x20..0x7E and
  // 0xAC00..0xD7A3, 0x80 is tested against 0x7E and fails.
  auto it = std::upper_bound(ranges_.begin(), ranges_.end(), c, [](char32_t v, const Range& r) { return v < r.first; });
  return it != ranges_.begin() && c <= std::prev(it)->second;
}

size_t CodepointSet::Size() const {
  size_t n = 0;
  for (const Range& r : ranges_) n += r.second - r.first + 1;
  return n;
}

std::vector<char32_t> CodepointSet::Missing(std::string_view text) const {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    char32_t c = NextUtf8(text, i);
    // Control characters are never reported as missing. Broken UTF-8 arrives as U+FFFD and is
    // looked up like other characters; each missing one is listed once, in order of first
    // appearance.
    if (c < 0x20 || c == 0x7F) continue;
    if (!Contains(c) && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  return out;
}

FontCoverage ReadFontCoverage(std::string_view fontBytes, std::string_view file) {
  FontCoverage cov;
  if (auto failure = Read(fontBytes, cov)) {
    cov.codepoints = {};
    cov.cmapFormat = 0;
    cov.errors.push_back({std::string(file), 0, failure->message});
  }
  return cov;
}

FontCoverage LoadFontCoverage(const std::string& path) {
  std::optional<std::string> bytes = assets::Read(path);
  if (!bytes) {
    FontCoverage cov;
    cov.errors.push_back({path, 0, "file not found"});
    return cov;
  }
  return ReadFontCoverage(*bytes, path);
}

std::string CodepointName(char32_t c) { return fmt::format("U+{:04X}", static_cast<uint32_t>(c)); }

}  // namespace rt
