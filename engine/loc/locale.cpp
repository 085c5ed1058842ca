/*
 * Turns a platform language tag into a SystemLanguage number, that number into a locale code, and
 * the code into one of the locales offered. The number links the steps: it indexes the code table,
 * so the table and the enum must keep the same order. The functions keep no state, and the Locale
 * pointers they return point into the caller's vector, so they last only while that vector is
 * unchanged.
 */
#include "engine/loc/locale.h"

#include <array>
#include <cctype>

namespace rt {
namespace {

// Indexed by the SystemLanguage number.
constexpr std::array<std::string_view, 42> kCodes = {
    "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl",
    "en", "et", "fo", "fi", "fr", "de", "el", "he", "hu", "is",
    "id", "it", "ja", "ko", "lv", "lt", "no", "pl", "pt", "ro",
    "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi",
    "zh-Hans", "zh-Hant",
};

// tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string_view LocaleCodeOf(SystemLanguage language) {
  const int i = static_cast<int>(language);
  // Unknown is 42, the size of the table, so it fails this test just like a number outside the
  // enum.
  if (i < 0 || i >= static_cast<int>(kCodes.size())) return {};
  return kCodes[static_cast<size_t>(i)];
}

SystemLanguage SystemLanguageFromPlatform(std::string_view tag) {
  // Drop the encoding and modifier ("ko_KR.UTF-8", "de_DE@euro").
  if (size_t cut = tag.find_first_of(".@"); cut != std::string_view::npos) tag = tag.substr(0, cut);
  std::vector<std::string> parts;
  size_t start = 0;
  // With <=, an empty tag still gives one empty part, so parts[0] exists; "ko_KR" gives "ko" and
  // "kr".
  while (start <= tag.size()) {
    size_t end = tag.find_first_of("-_", start);
    if (end == std::string_view::npos) end = tag.size();
    parts.push_back(Lower(tag.substr(start, end - start)));
    start = end + 1;
  }
  const std::string& lang = parts[0];
  if (lang.empty()) return SystemLanguage::Unknown;

  if (lang == "zh") {
    // The first subtag known here decides, so "zh-Hans-HK" is Simplified before "hk" is looked at.
    for (size_t i = 1; i < parts.size(); ++i) {
      const std::string& p = parts[i];
      if (p == "hans" || p == "cn" || p == "sg") return SystemLanguage::ChineseSimplified;
      if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::Chinese;
  }
  // Older and alternative tags for the same language.
  std::string_view key = lang;
  if (lang == "iw") key = "he";
  else if (lang == "in") key = "id";
  else if (lang == "nb" || lang == "nn") key = "no";
  else if (lang == "sr" || lang == "hr" || lang == "bs") key = "sh";
  for (size_t i = 0; i < kCodes.size(); ++i)
    if (kCodes[i] == key) return static_cast<SystemLanguage>(i);
  return SystemLanguage::Unknown;
}

std::string_view LanguageOf(std::string_view code) { return code.substr(0, code.find('-')); }

const Locale* FindLocaleByCode(const std::vector<Locale>& available, std::string_view code) {
  for (const Locale& l : available)
    if (l.code == code) return &l;
  return nullptr;
}

const Locale* FindLocaleFor(const std::vector<Locale>& available, SystemLanguage language) {
  const std::string_view code = LocaleCodeOf(language);
  if (code.empty()) return nullptr;
  if (const Locale* l = FindLocaleByCode(available, code)) return l;
  const std::string_view lang = LanguageOf(code);
  if (const Locale* l = FindLocaleByCode(available, lang)) return l;
  // The first match in list order wins: when "zh-Hans" is the only Chinese locale, "zh-Hant" gets
  // it.
  for (const Locale& l : available)
    if (LanguageOf(l.code) == lang) return &l;
  return nullptr;
}

}  // namespace rt
