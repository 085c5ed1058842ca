/*
 * Drives Localization end to end against an in-memory asset folder, from loading and locale
 * switching to damaged files and the table check. The fixture puts a locale index, a variable file
 * and English and Korean tables in place and registers two formatters, but loads nothing, so a
 * test can swap files before it calls Load. A lookup then takes the selected locale's pattern,
 * fills it from shared variables, caller arguments and formatters, and turns to English when that
 * fails. Handlers and string bindings learn of changes through two events on the same object.
 */
#include "engine/loc/localization.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/loc/localized_string.h"
#include "engine/loc/utf8.h"
#include "memory_assets.h"

namespace rt {
namespace {

// The order matters: the tests expect Korean at Locales()[1] and two locales in total.
constexpr const char* kLocales = R"({"locales": [{"code": "en", "name": "English"}, {"code": "ko", "name": "Korean"}]})";
// Declares the names that patterns may use under "global". They start empty, and setting a name
// that is not declared here logs a complaint.
constexpr const char* kVariables = R"({"global": {"itemName": "", "article": "", "stageName": ""}})";
// Two entries differ from the Korean table on purpose: "onlyEnglish" has no Korean counterpart,
// and "brokenKo" is plain text here while the Korean one uses an undeclared variable. The fallback
// and check tests depend on both.
constexpr const char* kEnglish = R"({
  "_Empty": "",
  "ok": "OK",
  "got": "Got {global.article}{global.itemName}!",
  "buy": "Buy {global.itemName}?",
  "coins": "{0} coins",
  "shout": "{name:Capital}!",
  "onlyEnglish": "English only",
  "brokenKo": "fine in English"
})";
constexpr const char* kKorean = R"({
  "_Empty": "",
  "ok": "확인",
  "got": "{global.itemName}{global.itemName:Reul} 얻었다!",
  "buy": "{global.itemName}{global.itemName:Reul} 살까요?",
  "coins": "코인 {0}개",
  "shout": "{name:Capital}!",
  "brokenKo": "{global.missing} 깨짐"
})";

// Stand-ins for the game's formatters; the facility only needs to call them.
std::optional<std::string> Capital(const FormatterCall& c) {
  // Returning nullopt tells the caller that the formatter does not apply to this value.
  if (!c.value.IsText()) return std::nullopt;
  return ToUpperCulture(c.value.Text());
}
// Picks the ending from the last character of the value, so it needs non-empty text; the empty
// check also keeps the dereference of LastCodePoint valid.
std::optional<std::string> Particle(const FormatterCall& c) {
  if (!c.value.IsText() || c.value.Text().empty()) return std::nullopt;
  // Precomposed Hangul syllables start at U+AC00 in blocks of 28, and the first of a block has no
  // final consonant. "사과" ends in U+ACFC: 252 % 28 is 0, giving "를". "책" is U+CC45: 8261 % 28 is
  // 1, giving "을". For Latin letters the difference is negative and so is the remainder, which
  // also gives "를", as in "cup를".
  const int r = (static_cast<int>(*LastCodePoint(c.value.Text())) - 0xAC00) % 28;
  return std::string(r > 0 ? "을" : "를");
}

class LocalizationTest : public ::testing::Test {
 protected:
  // Only fills the folder and registers formatters. Files are read when loading runs, so a test
  // that replaces a table must do it before Load.
  void SetUp() override {
    files.Put("strings/locales.json", kLocales);
    files.Put("strings/variables.json", kVariables);
    files.Put("strings/LocaleTable.en.json", kEnglish);
    files.Put("strings/LocaleTable.ko.json", kKorean);
    loc.AddFormatter("Capital", Capital);
    loc.AddFormatter("Reul", Particle);
  }
  void Load() {
    loc.InitializeNow();
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_TRUE(loc.IsDone());
  }
  // Passes no arguments, so a pattern with {0} cannot be filled through this helper.
  std::string Text(const char* entry) { return loc.GetLocalizedString("LocaleTable", entry); }

  // Declared before loc so that the asset source is installed first and is still there when loc is
  // destroyed.
  test::MemoryAssets files;
  Localization loc;
};

TEST_F(LocalizationTest, LoadsOverFramesWithProgress) {
  std::vector<const Locale*> changes;
  // Keeps addresses rather than copies, so the later look at changes[0] also relies on the event
  // passing a Locale that outlives the call.
  loc.selectedLocaleChanged.Add([&](const Locale& l) { changes.push_back(&l); });
  loc.Initialize();
  EXPECT_FALSE(loc.IsDone());
  EXPECT_EQ(loc.Progress(), 0.0f);
  float last = 0;
  int frames = 0;
  // The frame limit turns a load that never finishes into a failed check instead of a hang.
  while (!loc.IsDone() && frames < 100) {
    loc.Update();
    ++frames;
    EXPECT_GE(loc.Progress(), last);
    last = loc.Progress();
  }
  // The index, two table files, then the finish.
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(loc.Progress(), 1.0f);
  // The end of loading counts as one selection report, even though no one called
  // SetSelectedLocale. Bindings made earlier rely on it.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0]->code, "en");
  EXPECT_TRUE(loc.LoadProblems().empty());
  EXPECT_EQ(Text("ok"), "OK");
  EXPECT_EQ(Text("_Empty"), "");
  loc.Update();  // idle once done
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(LocalizationTest, TextsBeforeLoadingAreEmptyNotWrong) {
  LogCapture log;
  // Asking too early gives empty text plus a log line, not the entry name that an unknown entry
  // gives after loading.
  EXPECT_EQ(Text("ok"), "");
  loc.Initialize();
  // A selection made during loading is refused, even for a locale that the index lists.
  EXPECT_FALSE(loc.SetSelectedLocale("ko"));
  EXPECT_TRUE(log.Contains("\"LocaleTable/ok\": asked for before the string tables finished loading"));
  EXPECT_TRUE(log.Contains("locale \"ko\" selected while loading"));
}

TEST_F(LocalizationTest, LocalesAndSystemLanguage) {
  Load();
  ASSERT_EQ(loc.Locales().size(), 2u);
  EXPECT_EQ(loc.Locales()[1], (Locale{"ko", "Korean"}));
  EXPECT_EQ(loc.GetLocale(SystemLanguage::Korean)->code, "ko");
  // A language without a listed locale gives null here, whereas LocaleForPlatform below returns a
  // Locale whatever the input.
  EXPECT_EQ(loc.GetLocale(SystemLanguage::French), nullptr);
  // Both separators, '_' and '-', are accepted and the region is ignored. An unlisted language or
  // an empty string ends up at English.
  EXPECT_EQ(loc.LocaleForPlatform("ko_KR").code, "ko");
  EXPECT_EQ(loc.LocaleForPlatform("en-US").code, "en");
  EXPECT_EQ(loc.LocaleForPlatform("fr_FR").code, "en");
  EXPECT_EQ(loc.LocaleForPlatform("").code, "en");
}

TEST_F(LocalizationTest, SwitchingLocaleReportsOnceAndChangesTexts) {
  Load();
  std::vector<std::string> changes;
  // Added after Load, so the report that ends loading is not in the list.
  loc.selectedLocaleChanged.Add([&](const Locale& l) { changes.push_back(l.code); });
  EXPECT_TRUE(loc.SetSelectedLocale("ko"));
  EXPECT_EQ(Text("ok"), "확인");
  EXPECT_TRUE(loc.SetSelectedLocale("ko"));  // already selected: no report
  {
    // Kept in its own block so that the capture ends with the one refusal it is meant to see.
    LogCapture log;
    EXPECT_FALSE(loc.SetSelectedLocale("fr"));
    EXPECT_TRUE(log.Contains("locale \"fr\" is not available"));
  }
  // The refused "fr" must leave the earlier selection in place.
  EXPECT_EQ(loc.SelectedLocale().code, "ko");
  EXPECT_TRUE(loc.SetSelectedLocale(*loc.GetLocale("en")));
  EXPECT_EQ(Text("ok"), "OK");
  EXPECT_EQ(changes, (std::vector<std::string>{"ko", "en"}));
}

// Removing handlers while the event is being raised must neither skip nor repeat the remaining
// ones. On the switch to "ko", the first handler removes itself, the second still runs and removes
// the third before its turn. The switch to "en" then reaches the second alone, giving self,
// remover, remover.
TEST_F(LocalizationTest, ChangeHandlersMayRemoveThemselves) {
  Load();
  std::vector<std::string> calls;
  // Both ids are captured by reference because a handler needs an id that Add returns only after
  // the lambda has been built.
  HandlerId self = 0, other = 0;
  self = loc.selectedLocaleChanged.Add([&](const Locale&) {
    calls.push_back("self");
    loc.selectedLocaleChanged.Remove(self);
  });
  loc.selectedLocaleChanged.Add([&](const Locale&) {
    calls.push_back("remover");
    loc.selectedLocaleChanged.Remove(other);  // removed before its turn: not called
  });
  other = loc.selectedLocaleChanged.Add([&](const Locale&) { calls.push_back("other"); });
  loc.SetSelectedLocale("ko");
  loc.SetSelectedLocale("en");
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "remover", "remover"}));
  EXPECT_EQ(loc.selectedLocaleChanged.Count(), 1u);
  // The id was already removed inside a handler, so a second removal reports false.
  EXPECT_FALSE(loc.selectedLocaleChanged.Remove(other));
}

TEST_F(LocalizationTest, GlobalVariablesAndFormattersInPatterns) {
  Load();
  VariableGroup& g = loc.Global();
  g.Set("itemName", "apple");
  // The article carries its own trailing space. The pattern has none between the two placeholders,
  // so an empty article leaves no stray gap.
  g.Set("article", "an ");
  EXPECT_EQ(Text("got"), "Got an apple!");
  loc.SetSelectedLocale("ko");
  struct Case { const char* item; const char* text; };
  // One item ends without a final consonant and one with it, so both branches of Particle are
  // taken through the Korean pattern.
  for (Case c : {Case{"사과", "사과를 얻었다!"}, Case{"책", "책을 얻었다!"}}) {
    g.Set("itemName", c.item);
    EXPECT_EQ(Text("got"), c.text);
  }
  EXPECT_EQ(loc.GetLocalizedString("LocaleTable", "coins", std::vector<SmartValue>{12}), "코인 12개");
  // Locals are named values for a single call. Here "name" is found without a group prefix and
  // without being declared in the variables file.
  SmartLocals locals{{"name", SmartValue("mina")}};
  EXPECT_EQ(loc.GetLocalizedString("LocaleTable", "shout", {}, &locals), "MINA!");
}

TEST_F(LocalizationTest, VariableChangesAreReportedOnlyWhenTheValueChanges) {
  Load();
  std::vector<std::string> changes;
  loc.variableChanged.Add([&](const std::string& group, const std::string& name) { changes.push_back(group + "." + name); });
  loc.Global().Set("itemName", "key");
  // Setting the same value again must stay silent, so the list below holds itemName once.
  loc.Global().Set("itemName", "key");
  {
    LogCapture log;
    // An undeclared name is logged but still counts as a change, which is why the misspelled name
    // appears in the reported list.
    loc.Global().Set("itemNmae", "typo");
    EXPECT_TRUE(log.Contains("variable \"global.itemNmae\" was not declared"));
  }
  EXPECT_EQ(changes, (std::vector<std::string>{"global.itemName", "global.itemNmae"}));
  EXPECT_EQ(loc.Global().Get("itemName"), "key");
  // Reading an unknown name gives an empty string.
  EXPECT_EQ(loc.Global().Get("nothing"), "");
}

TEST_F(LocalizationTest, BindingFollowsLocaleAndTheVariablesItShows) {
  Load();
  loc.Global().Set("itemName", "pen");
  std::vector<std::string> shown;
  // The callback runs at once with the current text, so "Buy pen?" is the first item. Later calls
  // come when the locale changes or when a variable that the pattern shows changes.
  LocalizedStringBinding buy(LocalizedString("LocaleTable", "buy"), [&](const std::string& t) { shown.push_back(t); }, &loc);
  loc.Global().Set("stageName", "School");  // not shown by this text
  loc.Global().Set("itemName", "cup");
  // The item stays "cup" through the switch, so the binding formats the Korean pattern anew with
  // the current variables.
  loc.SetSelectedLocale("ko");
  loc.Global().Set("itemName", "책");
  EXPECT_EQ(shown, (std::vector<std::string>{"Buy pen?", "Buy cup?", "cup를 살까요?", "책을 살까요?"}));
  // Replacing the string shows it at once, which is the fifth call. The set of watched variables
  // is replaced too, so the next itemName change adds nothing.
  buy.SetString(LocalizedString("LocaleTable", "ok"));
  EXPECT_EQ(buy.Text(), "확인");
  loc.Global().Set("itemName", "연필");  // "ok" shows no variable
  EXPECT_EQ(shown.size(), 5u);
}

TEST_F(LocalizationTest, BindingMadeBeforeLoadingShowsTextWhenLoaded) {
  std::vector<std::string> shown;
  loc.Initialize();
  {
    LocalizedStringBinding ok(LocalizedString("LocaleTable", "ok"), [&](const std::string& t) { shown.push_back(t); }, &loc);
    // Before loading ends the callback is not run at all, not even with empty text.
    EXPECT_TRUE(shown.empty());
    while (loc.IsLoading()) loc.Update();
    EXPECT_EQ(shown, std::vector<std::string>{"OK"});
  }
  // Gone bindings are unsubscribed.
  EXPECT_EQ(loc.selectedLocaleChanged.Count(), 0u);
  EXPECT_EQ(loc.variableChanged.Count(), 0u);
}

TEST_F(LocalizationTest, FallsBackToEnglishWithALogLine) {
  Load();
  loc.SetSelectedLocale("ko");
  // The logged text names the fault and also says that English was shown instead.
  struct Case { const char* entry; const char* text; const char* logged; };
  for (Case c : {
           Case{"onlyEnglish", "English only", "\"LocaleTable/onlyEnglish\": no entry in locale \"ko\"; showing the English text"},
           Case{"brokenKo", "fine in English", "{global.missing}: unknown variable \"global.missing\"; showing the English text"},
       }) {
    LogCapture log;
    EXPECT_EQ(Text(c.entry), c.text);
    EXPECT_TRUE(log.Contains(c.logged)) << c.entry << ": " << (log.Lines().empty() ? "" : log.Lines()[0]);
    // The second lookup must take the same fallback without logging again.
    log.Clear();
    EXPECT_EQ(Text(c.entry), c.text);
    EXPECT_TRUE(log.Lines().empty()) << "one line per fault, not per lookup";
  }
  // A formatter the game has not registered.
  loc.RemoveFormatter("Reul");
  loc.Global().Set("itemName", "책");
  LogCapture log;
  EXPECT_EQ(Text("got"), "Got 책!");
  EXPECT_TRUE(log.Contains("unknown formatter \"Reul\""));
}

TEST_F(LocalizationTest, LeavesPlaceholdersVisibleWhenEnglishFailsToo) {
  // Entry "x" fails in both languages because of an unknown variable, and "y" because Text passes
  // no arguments. English cannot help in either case.
  files.Put("strings/LocaleTable.en.json", R"({"_Empty": "", "x": "Hi {global.nobody}", "y": "en {0}"})");
  files.Put("strings/LocaleTable.ko.json", R"({"_Empty": "", "x": "안녕 {global.nobody}", "y": "ko {0}"})");
  Load();
  loc.SetSelectedLocale("ko");
  LogCapture log;
  EXPECT_EQ(Text("x"), "안녕 {global.nobody}");  // the player's language is kept
  EXPECT_EQ(Text("y"), "ko {0}");
  EXPECT_TRUE(log.Contains("argument {0} was not given"));
  // With no pattern to show in any locale, the entry name itself becomes the text. The same
  // happens below for an unknown table.
  EXPECT_EQ(Text("nowhere"), "nowhere");
  EXPECT_TRUE(log.Contains("\"LocaleTable/nowhere\": no text in any locale"));
  EXPECT_EQ(loc.GetLocalizedString("NoSuchTable", "ok"), "ok");
  EXPECT_TRUE(log.Contains("no table \"NoSuchTable\" in locale \"ko\""));
  loc.SetSelectedLocale("en");
  EXPECT_EQ(Text("x"), "Hi {global.nobody}");
}

TEST_F(LocalizationTest, LocalizedStringReference) {
  // LocalizedString looks texts up in the installed instance when none is passed. The previous one
  // is put back at the end so that other tests are not affected.
  Localization* previous = Localization::Install(&loc);
  Load();
  LocalizedString unset;
  EXPECT_TRUE(unset.IsEmpty());
  EXPECT_EQ(unset.table, "LocaleTable");
  EXPECT_EQ(unset.entry, "_Empty");
  EXPECT_EQ(unset.GetLocalizedString(), "");
  LocalizedString coins("LocaleTable", "coins");
  EXPECT_FALSE(coins.IsEmpty());
  // Arguments stored in the reference are the default. A list passed to the call replaces them for
  // that call, so 40 is shown rather than 3.
  coins.arguments = {3};
  EXPECT_EQ(coins.GetLocalizedString(), "3 coins");
  EXPECT_EQ(coins.GetLocalizedString({40}), "40 coins");
  // An empty entry name counts as deliberately unset: empty text and no log line.
  LocalizedString blank("LocaleTable", "");
  LogCapture log;
  EXPECT_EQ(blank.GetLocalizedString(), "");
  EXPECT_TRUE(log.Lines().empty());
  Localization::Install(previous);
  EXPECT_EQ(&Localization::Current(), previous);
}

// --- damaged and missing files ---------------------------------------------

TEST_F(LocalizationTest, MalformedTablesAreReportedAndTheGameGoesOn) {
  // koreanOk is the text that "ok" shows with Korean selected: "OK" when the lookup falls back to
  // English, otherwise what the damaged file still supplies. For the duplicated key that is "b",
  // so the later value wins.
  struct Case { const char* text; const char* problem; const char* koreanOk; };
  for (Case c : {
           Case{"{\n  \"ok\": \"확인\",\n  \"got\" \"x\"\n}", "parse error at line 3, column 11", "OK"},
           Case{"{\"ok\": \"확인\"", "parse error at line 1", "OK"},
           Case{"", "parse error at line 1, column 1", "OK"},
           Case{"{\"ok\": \"\xED\x95\"}", "ill-formed UTF-8", "OK"},  // a cut-off Hangul syllable
           Case{"[\"ok\"]", "one object of entry names to texts, found an array", "OK"},
           // Bad entries alone are skipped; the rest of the file is used.
           Case{"{\"ok\": 3, \"coins\": \"{0}개\"}", "\"ok\": text must be a JSON string, found a number", "OK"},
           Case{"{\"ok\": \"a\", \"ok\": \"b\"}", "\"ok\": appears more than once", "b"},
       }) {
    files.Put("strings/LocaleTable.ko.json", c.text);
    LogCapture log;
    // The same object is loaded again for every case. The problem list has to start afresh,
    // because the check below reads its first item.
    loc.InitializeNow();
    ASSERT_TRUE(loc.IsDone());
    ASSERT_FALSE(loc.LoadProblems().empty()) << c.text;
    const std::string line = loc.LoadProblems()[0].ToString();
    EXPECT_EQ(line.rfind("strings/LocaleTable.ko.json: ", 0), 0u) << line;
    EXPECT_NE(line.find(c.problem), std::string::npos) << line;
    EXPECT_TRUE(log.Contains(line));
    // English texts still work, and Korean falls back to them.
    EXPECT_TRUE(loc.SetSelectedLocale("ko"));
    EXPECT_EQ(Text("ok"), c.koreanOk) << c.text;
    // A reload keeps the selected locale, so going back to English gives the next case the same
    // start.
    loc.SetSelectedLocale("en");
    EXPECT_EQ(Text("ok"), "OK");
  }
}

TEST_F(LocalizationTest, ParseErrorNamesTheByte) {
  files.Put("strings/LocaleTable.ko.json", "{\"ok\": tru}");
  loc.InitializeNow();
  ASSERT_EQ(loc.LoadProblems().size(), 1u);
  EXPECT_NE(loc.LoadProblems()[0].message.find("(byte "), std::string::npos) << loc.LoadProblems()[0].message;
}

TEST_F(LocalizationTest, DamagedIndexFiles) {
  // A null text means that the file is absent. The locales number is what must be left: 1 when the
  // list is unusable and English alone remains, 2 when English is added to a list that holds just
  // Korean.
  struct Case { const char* path; const char* text; const char* problem; size_t locales; };
  for (Case c : {
           Case{"strings/locales.json", nullptr, "strings/locales.json: file is missing", 1},
           Case{"strings/locales.json", "{\"locales\": 5}", "expected {\"locales\"", 1},
           Case{"strings/locales.json", R"({"locales": [{"code": "ko", "name": "Korean"}]})", "the English locale \"en\" is missing", 2},
           Case{"strings/locales.json", R"({"locales": [{"code": "en", "name": "English"}, {"code": "ko"}]})", "locales[1]", 1},
           Case{"strings/locales.json", R"({"locales": [{"code": "en", "name": "E"}, {"code": "en", "name": "E"}]})", "listed twice", 1},
           Case{"strings/variables.json", "{\"global\": []}", "strings/variables.json: \"global\": a variable group is an object", 2},
           Case{"strings/variables.json", "{\"global\": {\"a\": 1}}", "\"global.a\": a variable's initial value is a string", 2},
       }) {
    // Installs a source of its own in place of the fixture's, so the files under test have to go
    // through fresh.
    test::MemoryAssets fresh;
    fresh.Put("strings/locales.json", kLocales);
    fresh.Put("strings/LocaleTable.en.json", kEnglish);
    // Tests the pointer, not the content: null removes the file that was put in place just above.
    if (c.text) fresh.Put(c.path, c.text); else fresh.Remove(c.path);
    Localization l;
    LogCapture log;
    l.InitializeNow();
    ASSERT_TRUE(l.IsDone()) << c.problem;
    EXPECT_TRUE(log.Contains(c.problem)) << c.problem << " / " << (log.Lines().empty() ? "" : log.Lines()[0]);
    EXPECT_EQ(l.Locales().size(), c.locales) << c.problem;
    EXPECT_EQ(l.FallbackLocale().code, "en");
    EXPECT_EQ(l.GetLocalizedString("LocaleTable", "ok"), "OK");
  }
}

TEST_F(LocalizationTest, StrayAndUnreadableFiles) {
  files.Put("strings/notes.json", "{}");
  files.Put("strings/LocaleTable.fr.json", R"({"ok": "D'accord"})");
  files.PutUnreadable("strings/Other.en.json");
  Load();
  std::vector<std::string> lines;
  for (const auto& p : loc.LoadProblems()) lines.push_back(p.ToString());
  // The order is not that of the paths: the sorted listing has "LocaleTable.fr.json" ahead of
  // "notes.json", yet the stray name is reported first. The unreadable file comes last.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("strings/notes.json: not a string table"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("strings/LocaleTable.fr.json: locale \"fr\" is not listed"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("strings/Other.en.json: file cannot be read"), std::string::npos) << lines[2];
}

TEST_F(LocalizationTest, ReloadKeepsSelectionAndVariables) {
  Load();
  loc.SetSelectedLocale("ko");
  loc.Global().Set("itemName", "책");
  std::vector<std::string> changes;
  loc.selectedLocaleChanged.Add([&](const Locale& l) { changes.push_back(l.code); });
  // Loads a second time with "ko" selected. The selection and the variable survive, and the event
  // fires although the locale is the same.
  loc.InitializeNow();
  EXPECT_EQ(loc.SelectedLocale().code, "ko");
  EXPECT_EQ(loc.Global().Get("itemName"), "책");
  EXPECT_EQ(changes, std::vector<std::string>{"ko"});  // texts were reloaded: shown ones refresh
}

// --- the table check ---------------------------------------------------------

TEST_F(LocalizationTest, CheckFindsMissingKeysAndUnknownNames) {
  // Gives the check a table that exists in English alone, so it must report the absent Korean
  // file.
  files.Put("strings/Extra.en.json", R"({"a": "A"})");
  Load();
  std::vector<std::string> lines;
  for (const auto& p : loc.CheckTables()) lines.push_back(p.ToString());
  // The comparison is exact, so the order counts too. Within a table, absent entries come before
  // faulty patterns, which puts "onlyEnglish" ahead of "brokenKo".
  const std::vector<std::string> expected = {
      "strings/Extra.ko.json: table is missing or unreadable in this locale",
      "strings/LocaleTable.ko.json: \"onlyEnglish\": missing in this locale (present in en)",
      "strings/LocaleTable.ko.json: \"brokenKo\": {global.missing}: unknown variable \"global.missing\"",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(LocalizationTest, CheckNeedsTheGameFormattersRegistered) {
  files.Put("strings/LocaleTable.en.json", R"({"buy": "Buy {global.itemName}?", "got": "Got it", "braces": "{{ok}}", "bad": "x"})");
  // "{0:Reul}" is no fault while the formatter exists, since arguments come from the caller.
  // "{{ok}}" is an escaped brace pair and must not be taken for a placeholder.
  files.Put("strings/LocaleTable.ko.json",
            R"({"buy": "{global.itemName}{global.itemName:Reul} 살까요?", "got": "{0:Reul}", "braces": "{{ok}}", "bad": "x {oops"})");
  Load();
  EXPECT_EQ(loc.CheckTables().size(), 1u);  // only the malformed pattern while Reul is registered
  loc.RemoveFormatter("Reul");
  std::vector<std::string> lines;
  for (const auto& p : loc.CheckTables()) lines.push_back(p.ToString());
  ASSERT_EQ(lines.size(), 3u);
  // "bad" is last in the file but first here, so pattern problems follow entry names, not file
  // order. Byte 2 is the opening brace in "x {oops".
  EXPECT_EQ(lines[0], "strings/LocaleTable.ko.json: \"bad\": at byte 2: placeholder is not closed by '}'");
  EXPECT_EQ(lines[1], "strings/LocaleTable.ko.json: \"buy\": {global.itemName:Reul}: unknown formatter \"Reul\"");
  EXPECT_EQ(lines[2], "strings/LocaleTable.ko.json: \"got\": {0:Reul}: unknown formatter \"Reul\"");
}

TEST_F(LocalizationTest, CheckIncludesLoadProblems) {
  files.Put("strings/LocaleTable.ko.json", "{ nope");
  Load();
  auto problems = loc.CheckTables();
  // Stops the test before the two indexed reads below. Load problems come first, then what the
  // check finds itself.
  ASSERT_GE(problems.size(), 2u);
  EXPECT_EQ(problems[0].file, "strings/LocaleTable.ko.json");
  EXPECT_NE(problems[0].message.find("parse error"), std::string::npos);
  EXPECT_EQ(problems[1].ToString(), "strings/LocaleTable.ko.json: table is missing or unreadable in this locale");
  // Checking before any load gives a single problem, not an empty list that would look like a
  // pass.
  Localization unloaded;
  EXPECT_EQ(unloaded.CheckTables().size(), 1u);
}

}  // namespace
}  // namespace rt
