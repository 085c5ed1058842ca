#pragma once
// Locales and the device's system language.
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct Locale {
  std::string code;  // "en", "ko", "zh-Hant": language, then an optional script or region
  std::string name;  // "English", "Korean"
  bool operator==(const Locale&) const = default;
};

inline constexpr std::string_view kFallbackLocaleCode = "en";

// System languages in the runtime's numbering. The numbers are stored in saves
// (the chosen language), so they never change; English is 10.
enum class SystemLanguage : int {
  Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English = 10, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
  Indonesian = 20, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
  Russian = 30, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
  ChineseSimplified = 40, ChineseTraditional, Unknown,
};

// The locale code a system language is shown in ("ko", "zh-Hans"); empty for Unknown
// and for numbers outside the list.
std::string_view LocaleCodeOf(SystemLanguage language);
// Reads the platform's language tag: "ko_KR", "en-US", "ko_KR.UTF-8", "zh-Hant-TW", "zh_TW".
// Anything not recognised (including "C" and "") is Unknown.
SystemLanguage SystemLanguageFromPlatform(std::string_view tag);

// The part of a locale code before the first '-' ("zh" for "zh-Hant").
std::string_view LanguageOf(std::string_view code);

// The best available locale for a language: the exact code, else a locale of the
// same language (a "zh" locale serves "zh-Hant"); nullptr when there is none.
const Locale* FindLocaleFor(const std::vector<Locale>& available, SystemLanguage language);
const Locale* FindLocaleByCode(const std::vector<Locale>& available, std::string_view code);

}  // namespace rt
