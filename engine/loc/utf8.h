#pragma once
// UTF-8 helpers for player-visible text. Broken byte sequences never throw:
// each bad byte decodes as U+FFFD and is copied through unchanged where text is rewritten.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point starting at text[pos]; sets `length` to the bytes used (>= 1).
char32_t DecodeUtf8At(std::string_view text, size_t pos, size_t* length);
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
