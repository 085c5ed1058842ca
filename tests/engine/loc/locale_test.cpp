/*
 * Checks how a platform's language tag becomes a SystemLanguage value, and how that value leads to
 * a locale code and to one of the locales a game offers. Unknown input gives Unknown, an empty
 * code or a null locale at the matching step, so callers can detect it and choose their own
 * fallback.
 */
#include "engine/loc/locale.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// The part before the first separator decides, whatever its letter case, and region, encoding and
// modifier are ignored. Chinese is the exception: script or region picks the simplified or
// traditional value, and a bare "zh" stays general. "iw" is the older code for Hebrew.
TEST(SystemLanguage, FromPlatformTags) {
  struct Case { const char* tag; SystemLanguage lang; };
  for (Case c : {
           Case{"ko_KR", SystemLanguage::Korean},
           Case{"ko-KR", SystemLanguage::Korean},
           Case{"ko", SystemLanguage::Korean},
           Case{"ko_KR.UTF-8", SystemLanguage::Korean},
           Case{"en-US", SystemLanguage::English},
           Case{"EN_gb", SystemLanguage::English},
           Case{"de_DE@euro", SystemLanguage::German},
           Case{"zh-Hans-CN", SystemLanguage::ChineseSimplified},
           Case{"zh_TW", SystemLanguage::ChineseTraditional},
           Case{"zh", SystemLanguage::Chinese},
           Case{"nb_NO", SystemLanguage::Norwegian},
           Case{"iw_IL", SystemLanguage::Hebrew},
           Case{"C", SystemLanguage::Unknown},
           Case{"POSIX", SystemLanguage::Unknown},
           Case{"", SystemLanguage::Unknown},
           Case{"_KR", SystemLanguage::Unknown},
           Case{"xx-YY", SystemLanguage::Unknown},
       }) {
    EXPECT_EQ(SystemLanguageFromPlatform(c.tag), c.lang) << c.tag;
  }
}

TEST(SystemLanguage, NumberingIsStable) {
  // The chosen language is saved as this number.
  EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
  // Inserting or reordering languages would make a saved 23 load as something other than Korean.
  EXPECT_EQ(static_cast<int>(SystemLanguage::Korean), 23);
  EXPECT_EQ(LocaleCodeOf(SystemLanguage::English), "en");
  EXPECT_EQ(LocaleCodeOf(SystemLanguage::Korean), "ko");
  EXPECT_EQ(LocaleCodeOf(SystemLanguage::Unknown), "");
  // A number read from a save may match no language, so values outside the enum must also give an
  // empty code.
  EXPECT_EQ(LocaleCodeOf(static_cast<SystemLanguage>(-1)), "");
  EXPECT_EQ(LocaleCodeOf(static_cast<SystemLanguage>(999)), "");
}

TEST(SystemLanguage, FindsAvailableLocale) {
  const std::vector<Locale> locales{{"en", "English"}, {"ko", "Korean"}, {"zh", "Chinese"}, {"pt-BR", "Portuguese"}};
  struct Case { SystemLanguage lang; const char* code; };
  for (Case c : {
           Case{SystemLanguage::Korean, "ko"},
           Case{SystemLanguage::English, "en"},
           Case{SystemLanguage::ChineseTraditional, "zh"},  // the language's locale serves its scripts
           Case{SystemLanguage::Portuguese, "pt-BR"},
           Case{SystemLanguage::French, nullptr},
           Case{SystemLanguage::Unknown, nullptr},
       }) {
    const Locale* l = FindLocaleFor(locales, c.lang);
    // A null code marks the languages for which no locale may be found.
    if (!c.code)
      EXPECT_EQ(l, nullptr) << static_cast<int>(c.lang);
    else
      EXPECT_TRUE(l && l->code == c.code) << static_cast<int>(c.lang);
  }
}

}  // namespace
}  // namespace rt
