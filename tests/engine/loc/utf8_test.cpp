#include "engine/loc/utf8.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Utf8, UpperCaseLatinOnly) {
  struct Case { const char* in; const char* out; };
  for (Case c : {
           Case{"hello", "HELLO"},
           Case{"Hello, World 42!", "HELLO, WORLD 42!"},
           Case{"café déjà vu", "CAFÉ DÉJÀ VU"},
           Case{"ÿ÷", "Ÿ÷"},                         // ÿ has its capital outside Latin-1; ÷ is no letter
           Case{"žluťoučký kůň łódź", "ŽLUŤOUČKÝ KŮŇ ŁÓDŹ"},  // Latin Extended-A, both parities
           Case{"ßĸ", "ßĸ"},                          // no single capital
           Case{"사과 apple 책", "사과 APPLE 책"},      // Hangul has no case
           Case{"", ""},
       }) {
    EXPECT_EQ(ToUpperCulture(c.in), c.out) << c.in;
  }
}

TEST(Utf8, BrokenBytesPassThrough) {
  // A lone continuation byte, a cut-off three-byte lead, an overlong '/'.
  const std::string bad = std::string("a\x80") + "b\xE1\x84" + "\xC0\xAF";
  EXPECT_EQ(ToUpperCulture(bad), std::string("A\x80") + "B\xE1\x84" + "\xC0\xAF");
  auto cps = Utf8CodePoints(bad);
  ASSERT_EQ(cps.size(), 7u);
  EXPECT_EQ(cps[1], kReplacementChar);
  EXPECT_EQ(cps[2], U'b');
}

TEST(Utf8, LastCodePoint) {
  EXPECT_EQ(LastCodePoint("사과"), U'과');
  EXPECT_EQ(LastCodePoint("책"), U'책');
  EXPECT_EQ(LastCodePoint("A"), U'A');
  EXPECT_EQ(LastCodePoint("a\xF0\x9F\x98\x80"), U'\U0001F600');
  EXPECT_EQ(LastCodePoint(""), std::nullopt);
  EXPECT_EQ(LastCodePoint("\xEA\xB3"), kReplacementChar);  // cut-off Hangul syllable
}

TEST(Utf8, AppendRoundTrips) {
  std::string s;
  for (char32_t cp : {U'A', U'é', U'과', U'\U0001F600'}) AppendUtf8(s, cp);
  EXPECT_EQ(s, "Aé과\U0001F600");
  EXPECT_EQ(Utf8CodePoints(s), (std::vector<char32_t>{U'A', U'é', U'과', U'\U0001F600'}));
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

// Malformed input: every bad byte is one U+FFFD and decoding goes on at the
// next byte, so what follows a broken lead byte is kept. Text layout, drawing
// and font coverage all decode through this.
TEST(Utf8, MalformedInputTable) {
  constexpr char32_t X = kReplacementChar;
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<char32_t> want;
  };
  const std::vector<Case> cases = {
      {"ascii", "Ab", {U'A', U'b'}},
      {"two bytes", "\xC3\xA9", {0xE9}},
      {"hangul", "\xED\x95\x9C", {0xD55C}},
      {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
      {"lead cut short at the end", "a\xC3", {U'a', X}},
      {"lead then a letter", "\xC3" "A", {X, U'A'}},
      {"three-byte lead then a letter", "\xE2\x82" "A", {X, X, U'A'}},
      {"lead then hangul", "\xE3\x81\xED\x95\x9C", {X, X, 0xD55C}},
      {"lone continuation", "\x80z", {X, U'z'}},
      {"overlong slash", "\xC0\xAF", {X, X}},
      {"overlong three bytes", "\xE0\x80\xAF", {X, X, X}},
      {"surrogate", "\xED\xA0\x80", {X, X, X}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {X, X, X, X}},
      {"never a lead", "\xFF\xFE" "b", {X, X, U'b'}},
      {"four-byte lead cut by a letter", "\xF0\x9F" "c", {X, X, U'c'}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8CodePoints(c.bytes), c.want) << c.name;
    std::vector<char32_t> stepped;
    for (size_t i = 0; i < c.bytes.size();) stepped.push_back(NextUtf8(c.bytes, i));
    EXPECT_EQ(stepped, c.want) << c.name;
  }
}

}  // namespace
}  // namespace rt
