#include "engine/loc/utf8.h"

namespace rt {

char32_t DecodeUtf8At(std::string_view text, size_t pos, size_t* length) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char b0 = byte(pos);
  *length = 1;
  if (b0 < 0x80) return b0;
  int extra;
  char32_t cp;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; min = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; min = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; min = 0x10000; }
  else return kReplacementChar;
  if (pos + static_cast<size_t>(extra) >= text.size()) return kReplacementChar;  // cut short
  for (int i = 1; i <= extra; ++i) {
    const unsigned char b = byte(pos + i);
    if ((b & 0xC0) != 0x80) return kReplacementChar;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not characters.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacementChar;
  *length = static_cast<size_t>(extra) + 1;
  return cp;
}

std::vector<char32_t> Utf8CodePoints(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t n;
    out.push_back(DecodeUtf8At(text, i, &n));
    i += n;
  }
  return out;
}

std::optional<char32_t> LastCodePoint(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Step back over at most three continuation bytes to the lead byte.
  size_t start = text.size() - 1;
  for (int k = 0; k < 3 && start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80; ++k) --start;
  size_t n;
  char32_t cp = DecodeUtf8At(text, start, &n);
  if (start + n != text.size()) return kReplacementChar;  // the tail is a broken sequence
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

char32_t ToUpperCulture(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c < 0xB5) return c;
  if (c == 0xB5) return 0x39C;                                  // micro sign -> Greek capital mu
  if ((c >= 0xE0 && c <= 0xFE) && c != 0xF7) return c - 0x20;  // Latin-1 letters (not the division sign)
  if (c == 0xFF) return 0x178;
  if (c < 0x100 || c > 0x17F) return c;
  // Latin Extended-A: mostly upper/lower pairs, with the parity flipping twice.
  if (c == 0x131) return U'I';  // dotless i
  if (c == 0x17F) return U'S';  // long s
  if (c == 0x138 || c == 0x149) return c;  // kra and n-apostrophe have no capital
  const bool oddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (oddLower) return (c & 1) == 0 ? c - 1 : c;
  return (c & 1) == 1 ? c - 1 : c;
}

std::string ToUpperCulture(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t n;
    char32_t cp = DecodeUtf8At(text, i, &n);
    if (cp == kReplacementChar && n == 1 && static_cast<unsigned char>(text[i]) >= 0x80)
      out.push_back(text[i]);  // keep broken bytes as they were
    else
      AppendUtf8(out, ToUpperCulture(cp));
    i += n;
  }
  return out;
}

}  // namespace rt
