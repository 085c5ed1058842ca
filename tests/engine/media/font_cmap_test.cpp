/*
 * Tests how the set of characters that a font covers is read from its cmap table. Part of the
 * tests use the shipped font, whole and cut short; the rest build tiny fonts in memory, where
 * Format4 or Format12 makes a subtable and Font wraps it in a table directory. Codes that map to
 * glyph 0 count as not covered throughout.
 */
#include "engine/media/font_cmap.h"

#include <gtest/gtest.h>

#include "engine/core/files.h"

namespace rt {
namespace {

constexpr const char* kFont = "fonts/NanumSquareR.ttf";

// --- A tiny font builder: just the table directory and a cmap. -------------

void U16(std::string& s, uint32_t v) {
  // Font files are big-endian, so the high byte goes first: 0x1234 is written as 12 34.
  s += static_cast<char>((v >> 8) & 0xFF);
  s += static_cast<char>(v & 0xFF);
}
void U32(std::string& s, uint32_t v) {
  U16(s, v >> 16);
  U16(s, v & 0xFFFF);
}

// A run of codes from start to end, both included.
struct Seg {
  uint16_t start, end, delta;
  std::vector<uint16_t> glyphs;  // empty: map by delta alone
};

// Builds a format 4 subtable. Its arrays run in parallel, one value per segment, in the order
// ends, starts, deltas, offsets, and then the shared glyph array.
std::string Format4(const std::vector<Seg>& segs) {
  size_t n = segs.size();
  std::vector<uint16_t> offsets(n, 0);
  std::vector<uint16_t> glyphArray;
  for (size_t k = 0; k < n; ++k) {
    if (segs[k].glyphs.empty()) continue;
    // The offset counts bytes from its own slot to the segment's first glyph: the slots from k to
    // the end, then the glyphs already placed. In kSegs, segment 1 of 4 gets (4 - 1) * 2 + 0 = 6.
    // Zero means that there is no glyph list.
    offsets[k] = static_cast<uint16_t>((n - k) * 2 + glyphArray.size() * 2);
    glyphArray.insert(glyphArray.end(), segs[k].glyphs.begin(), segs[k].glyphs.end());
  }
  std::string t;
  U16(t, 4);
  // 14 header bytes, 2 of padding and 8 per segment, then the glyphs. For kSegs that is 16 + 32 +
  // 6 = 54.
  U16(t, static_cast<uint32_t>(16 + n * 8 + glyphArray.size() * 2));
  U16(t, 0);
  // The format stores twice the segment count.
  U16(t, static_cast<uint32_t>(n * 2));
  // The three binary search hints stay zero, so these fonts load only with a reader that does
  // without them.
  U16(t, 0);
  U16(t, 0);
  U16(t, 0);
  for (const Seg& s : segs) U16(t, s.end);
  // Padding that the format requires between the ends and the starts.
  U16(t, 0);
  for (const Seg& s : segs) U16(t, s.start);
  for (const Seg& s : segs) U16(t, s.delta);
  for (uint16_t o : offsets) U16(t, o);
  for (uint16_t g : glyphArray) U16(t, g);
  return t;
}

// Codes from first to last, both included, map to consecutive glyphs that begin at glyph.
struct Group {
  uint32_t first, last, glyph;
};

std::string Format12(const std::vector<Group>& groups) {
  std::string t;
  U16(t, 12);
  U16(t, 0);
  U32(t, static_cast<uint32_t>(16 + groups.size() * 12));
  U32(t, 0);
  U32(t, static_cast<uint32_t>(groups.size()));
  for (const Group& g : groups) {
    U32(t, g.first);
    U32(t, g.last);
    U32(t, g.glyph);
  }
  return t;
}

struct Sub {
  uint16_t platform, encoding;
  std::string table;
};

std::string Font(const std::vector<Sub>& subs) {
  std::string cmap;
  U16(cmap, 0);
  U16(cmap, static_cast<uint32_t>(subs.size()));
  // Subtables follow the 4-byte cmap header and one 8-byte record each; offsets count from the
  // start of the cmap.
  size_t at = 4 + subs.size() * 8;
  for (const Sub& s : subs) {
    U16(cmap, s.platform);
    U16(cmap, s.encoding);
    U32(cmap, static_cast<uint32_t>(at));
    at += s.table.size();
  }
  for (const Sub& s : subs) cmap += s.table;
  std::string f;
  U32(f, 0x00010000);
  U16(f, 1);
  U16(f, 16);
  U16(f, 0);
  U16(f, 0);
  f += "cmap";
  U32(f, 0);
  // The cmap begins after the 12-byte file header and the single 16-byte directory record.
  U32(f, 12 + 16);
  U32(f, static_cast<uint32_t>(cmap.size()));
  return f + cmap;
}

// Deltas are added modulo 65536, so a negative one wraps. 1 - 'A' is -64, stored as 0xFFC0, and
// 0x41 + 0xFFC0 comes back to 1.
uint16_t Delta(int d) { return static_cast<uint16_t>(d & 0xFFFF); }

// The closing segment has delta 1, so 0xFFFF wraps to glyph 0 and adds no coverage.
const std::vector<Seg> kSegs = {
    {'A', 'C', Delta(1 - 'A'), {}},    // A B C -> glyphs 1 2 3
    {'x', 'z', 0, {5, 0, 6}},          // y has no glyph
    {'0', '0', Delta(-'0'), {}},       // maps onto glyph 0: not covered
    {0xFFFF, 0xFFFF, 1, {}},
};

// --- The shipped font. ------------------------------------------------------

TEST(FontCmap, ShippedFontCoversHangulAndLatin) {
  FontCoverage cov = LoadFontCoverage(kFont);
  ASSERT_TRUE(cov.Ok()) << FormatErrors(cov.errors);
  const CodepointSet& cs = cov.codepoints;
  EXPECT_TRUE(cs.Contains(U'A'));
  EXPECT_TRUE(cs.Contains(U'가'));
  EXPECT_TRUE(cs.Contains(U'힣'));
  // ASSERT stops at the first gap, where EXPECT could print thousands of lines.
  for (char32_t c = 0xAC00; c <= 0xD7A3; ++c) ASSERT_TRUE(cs.Contains(c)) << CodepointName(c);
  for (char32_t c = 0x20; c < 0x7F; ++c) ASSERT_TRUE(cs.Contains(c)) << CodepointName(c);
  for (char32_t c = 0x3131; c <= 0x318E; ++c) ASSERT_TRUE(cs.Contains(c)) << CodepointName(c);  // compatibility jamo
  EXPECT_FALSE(cs.Contains(0x1F600));
  // 11172 Hangul syllables and 95 printable ASCII characters; the jamo checked above push the size
  // past that sum.
  EXPECT_GT(cs.Size(), 11172u + 95u);

  EXPECT_TRUE(cs.Missing("Hello, 세계! 0-9 ~ (ㅋㅋ)\n\t").empty());
  // The same emoji twice is reported once.
  EXPECT_EQ(cs.Missing("a\xF0\x9F\x98\x80 b \xF0\x9F\x98\x80"), (std::vector<char32_t>{0x1F600}));
}

TEST(FontCmap, DamagedCopiesOfTheShippedFontGiveErrorsNotCrashes) {
  std::optional<std::string> bytes = assets::Read(kFont);
  ASSERT_TRUE(bytes);
  FontCoverage whole = ReadFontCoverage(*bytes);
  ASSERT_TRUE(whole.Ok());
  // Cut through the directory, the cmap records and the middle of the subtables.
  for (size_t len : {size_t{0}, size_t{3}, size_t{11}, size_t{40}, size_t{200}, bytes->size() / 3}) {
    FontCoverage cov = ReadFontCoverage(std::string_view(*bytes).substr(0, len), "cut.ttf");
    // Either an error, or (where the cut spares the cmap) the same answer.
    if (cov.Ok()) {
      EXPECT_EQ(cov.codepoints.Size(), whole.codepoints.Size()) << len;
    } else {
      EXPECT_EQ(cov.errors[0].file, "cut.ttf");
    }
  }
}

// --- Synthetic fonts. -------------------------------------------------------

TEST(FontCmap, Format4FollowsDeltasAndGlyphArrays) {
  FontCoverage cov = ReadFontCoverage(Font({{3, 1, Format4(kSegs)}}));
  ASSERT_TRUE(cov.Ok()) << FormatErrors(cov.errors);
  EXPECT_EQ(cov.cmapFormat, 4);
  const CodepointSet& cs = cov.codepoints;
  // 'x' and 'z' stay separate ranges because the glyph list gives 'y' glyph 0.
  EXPECT_EQ(cs.Ranges(), (std::vector<CodepointSet::Range>{{'A', 'C'}, {'x', 'x'}, {'z', 'z'}}));
  EXPECT_FALSE(cs.Contains('y'));
  EXPECT_FALSE(cs.Contains('0'));
  EXPECT_FALSE(cs.Contains(0xFFFF));
}

TEST(FontCmap, PrefersTheFullUnicodeTable) {
  // Three codes remain: both emoji with glyphs 10 and 11, and 'b' with glyph 1. 'A' and 'a' land
  // on glyph 0.
  std::string t12 = Format12({{0x1F600, 0x1F601, 10}, {'A', 'A', 0}, {'a', 'b', 0}});
  FontCoverage cov = ReadFontCoverage(Font({{3, 1, Format4(kSegs)}, {3, 10, t12}}));
  ASSERT_TRUE(cov.Ok()) << FormatErrors(cov.errors);
  EXPECT_EQ(cov.cmapFormat, 12);
  EXPECT_TRUE(cov.codepoints.Contains(0x1F601));
  EXPECT_FALSE(cov.codepoints.Contains('A'));  // glyph 0
  EXPECT_FALSE(cov.codepoints.Contains('a'));  // the group's first code lands on glyph 0
  EXPECT_TRUE(cov.codepoints.Contains('b'));
  EXPECT_EQ(cov.codepoints.Size(), 3u);

  // A Unicode-platform BMP table is used when no Windows one exists.
  FontCoverage bmp = ReadFontCoverage(Font({{1, 0, Format4(kSegs)}, {0, 3, Format4({{'q', 'q', 1, {}}, {0xFFFF, 0xFFFF, 1, {}}})}}));
  ASSERT_TRUE(bmp.Ok()) << FormatErrors(bmp.errors);
  // Just 'q' comes from the platform 0 table. Had the platform 1 table listed first been used, the
  // size would be 5.
  EXPECT_EQ(bmp.codepoints.Size(), 1u);
}

TEST(FontCmap, ReportsBadFonts) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  std::string f4 = Font({{3, 1, Format4(kSegs)}});
  std::string noCmap = f4;
  // Byte 12 is the first letter of the table's tag, right after the file header.
  noCmap[12] = 'x';  // rename the table
  std::string ttc = f4;
  ttc.replace(0, 4, "ttcf");
  std::string badGroup = Font({{3, 10, Format12({{20, 10, 1}})}});
  std::string longGroups = Font({{3, 10, Format12({{10, 20, 1}})}});
  // The last 12 bytes are the one group, and the byte before them is the low byte of the group
  // count.
  longGroups[longGroups.size() - 12 - 1] = 9;  // claims 9 groups, holds 1
  const Case cases[] = {
      {"empty", "", "too short"},
      {"text", "hello, this is no font at all", "not a TrueType or OpenType font"},
      {"collection", ttc, "font collections"},
      {"no cmap", noCmap, "no cmap table"},
      {"only a symbol table", Font({{3, 0, Format4(kSegs)}}), "no Unicode cmap subtable"},
      {"group backwards", badGroup, "bad group 0"},
      {"groups past the end", longGroups, "groups run past the end"},
      {"segments past the end", f4.substr(0, f4.size() - 10), "past the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FontCoverage cov = ReadFontCoverage(c.bytes, "fonts/bad.ttf");
    // A bad font gives exactly one error, under the name passed in, and no partial coverage.
    ASSERT_EQ(cov.errors.size(), 1u);
    EXPECT_EQ(cov.errors[0].file, "fonts/bad.ttf");
    EXPECT_NE(cov.errors[0].message.find(c.message), std::string::npos) << cov.errors[0].message;
    EXPECT_EQ(cov.codepoints.Size(), 0u);
  }
  EXPECT_EQ(LoadFontCoverage("fonts/none.ttf").errors.at(0).ToString(), "fonts/none.ttf: file not found");
}

TEST(FontCmap, CodepointSetMergesAndFindsMissing) {
  CodepointSet cs({{10, 12}, {'a', 'c'}, {13, 15}, {11, 11}, {'e', 'e'}});
  // Input may be unsorted and overlapping. 10-12, 11 and 13-15 join into 10-15 since neighbours
  // merge too, while the gap at 'd' keeps 'e' apart.
  EXPECT_EQ(cs.Ranges(), (std::vector<CodepointSet::Range>{{10, 15}, {'a', 'c'}, {'e', 'e'}}));
  EXPECT_EQ(cs.Size(), 6u + 3u + 1u);
  EXPECT_FALSE(cs.Contains(9));
  EXPECT_TRUE(cs.Contains(15));
  EXPECT_FALSE(cs.Contains('d'));
  // Distinct, in order of first appearance; malformed UTF-8 counts as U+FFFD;
  // control characters are skipped.
  EXPECT_EQ(cs.Missing("abzdza\n\x80"), (std::vector<char32_t>{'z', 'd', 0xFFFD}));
  // Two bad bytes decode to two U+FFFD, which are reported once.
  EXPECT_EQ(cs.Missing("\xC0\xAF"), (std::vector<char32_t>{0xFFFD}));  // overlong '/'
  EXPECT_EQ(cs.Missing("\xE2\x82"), (std::vector<char32_t>{0xFFFD}));  // cut short
}

}  // namespace
}  // namespace rt
