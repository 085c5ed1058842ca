// Localisation: the particle and capital formatters, language choice at first
// start and on change, the global variables.
#include <gtest/gtest.h>

#include "GameCoreTestWorld.h"
#include "core/CapitalFormatter.h"
#include "core/LocalizationManager.h"
#include "core/ReulFormatter.h"
#include "engine/loc/locale.h"

namespace {

// Unicode lays Hangul syllables out from U+AC00 to U+D7A3 in groups of 28, the first of each group
// having no final consonant. 가 is offset 0, remainder 0, so 를; 과 is offset 252 = 9 * 28, again 를;
// 힣 is offset 11171, remainder 27, so 을. The rows after 힣 lie outside that block or are empty, and
// they take 를.
TEST(ReulFormatterTest, ParticleByTheLastCharacter) {
  struct Case {
    const char* word;
    const char* particle;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"사과", "를", "last syllable without a final consonant"},
      {"책", "을", "final consonant"},
      {"물", "을", "the ㄹ final is a final consonant too"},
      {"연필", "을", "ㄹ final after several syllables"},
      {"가", "를", "first syllable of the block"},
      {"힣", "을", "last syllable of the block"},
      {"A", "를", "Latin letter"},
      {"apple", "를", "Latin word"},
      {"7", "를", "digit"},
      {"", "를", "empty value"},
      {"ㄱ", "를", "a lone jamo is outside the syllable block"},
      {"漢", "를", "above the syllable block: no final consonant"},
      {"\xef\xbf\xbf", "를", "U+FFFF, far above the block"},
  };
  // No dictionary is set here, so the answers come from the computation alone.
  ReulFormatter f;
  for (const auto& c : cases) EXPECT_EQ(f.ParticleFor(c.word), c.particle) << c.word << " (" << c.why << ")";
}

// In the dictionary true stands for 을 and false for 를. Both entries go against the computed
// answer, so a lookup that was skipped would show; 사과 has no entry and falls back to the
// computation.
TEST(ReulFormatterTest, TheDictionaryOverridesTheComputation) {
  std::map<std::string, bool> dic = {{"A", true}, {"책", false}};
  ReulFormatter f;
  // The formatter asks through a function that returns a pointer to the local map, so the map has
  // to live as long as the formatter is used.
  f.dictionary = [&] { return &dic; };
  EXPECT_EQ(f.ParticleFor("A"), "을");
  EXPECT_EQ(f.ParticleFor("책"), "를");
  EXPECT_EQ(f.ParticleFor("사과"), "를");
}

// The é row needs real character handling, since it is two bytes in UTF-8 and an ASCII-only
// conversion would leave it small. Hangul has no case and comes back unchanged.
TEST(CapitalFormatterTest, UpperCasesTextOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (auto c : std::vector<Case>{{"hello", "HELLO"}, {"Key 2", "KEY 2"}, {"café", "CAFÉ"}, {"열쇠", "열쇠"}, {"", ""}})
    EXPECT_EQ(CapitalFormatter::ToUpper(c.in), c.out) << c.in;
  CapitalFormatter f;
  rt::Locale en{"en", "English"};
  rt::SmartValue number(12);
  // No value means the formatter declines the argument, which is different from answering with an
  // empty string.
  EXPECT_FALSE(f.TryEvaluateFormat({number, "", en}).has_value()) << "a number is not handled";
  rt::SmartValue text(std::string("key"));
  // With value_or a declined argument fails the comparison instead of reading an empty optional.
  EXPECT_EQ(f.TryEvaluateFormat({text, "", en}).value_or(""), "KEY");
}

// Runs the manager against the fixture's localisation facility. The data manager and the string
// tables are set up before Init.
class LocalizationManagerTest : public GameCoreTestWorld {
 protected:
  void SetUp() override {
    GameCoreTestWorld::SetUp();
    dm = MakeDataManager();
    LoadStrings();
    lm = rt::World::Get().CreateObject("Loc")->AddComponent<LocalizationManager>();
    lm->Init();
  }
  std::string Selected() { return loc.SelectedLocale().code; }
  DataManager* dm = nullptr;
  LocalizationManager* lm = nullptr;
};

// Goes through the whole path: a global variable is put into a table string and the Reul formatter
// picks its particle.
TEST_F(LocalizationManagerTest, FormattersWorkThroughTheTables) {
  EXPECT_TRUE(loc.HasFormatter("Capital"));
  EXPECT_TRUE(loc.HasFormatter("Reul"));
  lm->SetGlobalVariable("itemName", "사과");
  // The shipped buy question uses the particle in Korean.
  lm->ChangeLocalization(static_cast<int>(rt::SystemLanguage::Korean));
  EXPECT_EQ(Selected(), "ko");
  EXPECT_EQ(loc.GetLocalizedString("LocaleTable", "locale_QuestionBuy"), "사과를 구매할까요?");
  // Only the variable changes here, not the language, so the string must be built again at each
  // lookup: 사과 gives 를, 책 gives 을.
  lm->SetGlobalVariable("itemName", "책");
  EXPECT_EQ(loc.GetLocalizedString("LocaleTable", "locale_QuestionBuy"), "책을 구매할까요?");
  EXPECT_TRUE(loc.CheckTables().empty());
}

TEST_F(LocalizationManagerTest, FirstStartStoresTheDeviceLanguage) {
  // -1 means that no language has been stored yet; only then does the device language count.
  EXPECT_EQ(lm->GetLocaleSaver(), -1);
  lm->ApplySavedLanguage(rt::SystemLanguage::Korean);
  EXPECT_EQ(lm->GetLocaleSaver(), static_cast<int>(rt::SystemLanguage::Korean));
  // The choice must also reach the data manager under its key, not just the manager's own getter.
  // The default of -1 makes a missing entry fail.
  EXPECT_EQ(dm->GetInt("localeSaver", -1), static_cast<int>(rt::SystemLanguage::Korean));
  EXPECT_EQ(Selected(), "ko");
  // Later starts keep the choice whatever the device says.
  lm->ApplySavedLanguage(rt::SystemLanguage::English);
  EXPECT_EQ(Selected(), "ko");
}

// The stored number and the language shown are separate: an exclusion changes what is selected but
// leaves the stored choice as it was.
TEST_F(LocalizationManagerTest, AnExcludedDeviceLanguageIsStoredButShownInEnglish) {
  lm->passLanguages = {"ko"};
  lm->ApplySavedLanguage(rt::SystemLanguage::Korean);
  EXPECT_EQ(lm->GetLocaleSaver(), static_cast<int>(rt::SystemLanguage::Korean));
  EXPECT_EQ(Selected(), "en");
}

// Each row sends a language through the parent map and the exclusions. In the excluded parent row
// English maps to ko, ko is excluded, and the result is en again.
TEST_F(LocalizationManagerTest, LanguagesWithoutALocaleParentsAndExclusionsEndOnEnglish) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> parents;
    std::vector<std::string> excluded;
    rt::SystemLanguage language;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"available", {}, {}, rt::SystemLanguage::Korean, "ko"},
      {"no locale", {}, {}, rt::SystemLanguage::French, "en"},
      {"mapped to a parent", {{"ko", "en"}}, {}, rt::SystemLanguage::Korean, "en"},
      {"excluded parent", {{"en", "ko"}}, {"ko"}, rt::SystemLanguage::English, "en"},
      {"number outside the list", {}, {}, static_cast<rt::SystemLanguage>(999), "en"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Switches to the other language first, so that French, for one, starts from ko and has to
    // move to en. This switch still runs with the parents and exclusions of the row before, as the
    // new ones are set below it.
    lm->ChangeLocalization(static_cast<int>(rt::SystemLanguage::Korean == c.language ? rt::SystemLanguage::English
                                                                                       : rt::SystemLanguage::Korean));
    lm->parentLanguageDic = c.parents;
    lm->passLanguages = c.excluded;
    lm->SaveLocaleChange(static_cast<int>(c.language));
    EXPECT_EQ(Selected(), c.shown);
    // Even 999, which has no locale, is stored as given.
    EXPECT_EQ(lm->GetLocaleSaver(), static_cast<int>(c.language)) << "the saver keeps the code chosen";
  }
}

// Every article but none carries its own trailing space, so the table string needs no space of its
// own and none leaves no double gap.
TEST_F(LocalizationManagerTest, ArticleVariable) {
  struct Case {
    LocalizationManager::EnglishArticle a;
    const char* text;
  };
  for (auto c : std::vector<Case>{{LocalizationManager::EnglishArticle::a, "a "},
                                  {LocalizationManager::EnglishArticle::an, "an "},
                                  {LocalizationManager::EnglishArticle::the, "the "},
                                  {LocalizationManager::EnglishArticle::none, ""}}) {
    lm->SetGlobalArticle(c.a);
    EXPECT_EQ(loc.Global().Get("article"), c.text);
  }
  // The loop ended on none, so the article is set again. "an " followed by "apple" gives the
  // phrase expected below.
  lm->SetGlobalArticle(LocalizationManager::EnglishArticle::an);
  lm->SetGlobalVariable("itemName", "apple");
  lm->ChangeLocalization(static_cast<int>(rt::SystemLanguage::English));
  EXPECT_EQ(loc.GetLocalizedString("LocaleTable", "locale_QuestionBuy"), "Buy an apple?");
}

// Uses a facility of its own that has loaded nothing, to show that the manager starts the load
// when it wakes and that running frames finishes it.
TEST_F(LocalizationManagerTest, TheManagerStepsTheFacilityEachFrame) {
  rt::Localization fresh;
  rt::Localization* prev = rt::Localization::Install(&fresh);
  // Removes the objects made by SetUp, the data manager among them, which is why a new one is made
  // next.
  rt::World::Get().Clear();
  MakeDataManager();
  rt::World::Get().CreateObject("Loc")->AddComponent<LocalizationManager>();
  EXPECT_TRUE(fresh.IsLoading()) << "waking starts the load";
  // The frame limit keeps a load that never ends from hanging the test.
  for (int i = 0; i < 20 && !fresh.IsDone(); ++i) Frame();
  EXPECT_TRUE(fresh.IsDone());
  // The world is emptied while the local facility is still installed, and the previous one is put
  // back before the local goes out of scope. The checks above are EXPECT, not ASSERT, so a failure
  // still gets this far.
  rt::World::Get().Clear();
  rt::Localization::Install(prev);
}

}  // namespace
