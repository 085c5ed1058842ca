#pragma once
// UTF-8 helpers for player-visible text, and the one decoder every part of
// the runtime uses (text layout, drawing, font coverage, localisation).
// Broken byte sequences never throw: a sequence that is cut short, has a
// non-continuation byte inside, is overlong, a surrogate or past U+10FFFF
// decodes as one U+FFFD for its first byte, and decoding goes on at the next
// byte, so a letter after a broken lead byte is never swallowed. Where text is
// rewritten, bad bytes are copied through unchanged.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point starting at text[pos]; sets `length` to the bytes used (>= 1).
char32_t DecodeUtf8At(std::string_view text, size_t pos, size_t* length);
// The same, moving `pos` past the code point.
inline char32_t NextUtf8(std::string_view text, size_t& pos) {
  size_t n;
  char32_t cp = DecodeUtf8At(text, pos, &n);
  pos += n;
  return cp;
}
std::vector<char32_t> Utf8CodePoints(std::string_view text);
// The last code point of the text, or nullopt for the empty text.
std::optional<char32_t> LastCodePoint(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);

// Upper case as the game's cultures write it (English, Korean): Latin letters
// (ASCII, Latin-1, Latin Extended-A) are upper-cased; Hangul and every other
// script pass through unchanged, as do bytes that are not valid UTF-8.
char32_t ToUpperCulture(char32_t cp);
std::string ToUpperCulture(std::string_view text);

}  // namespace rt
