#pragma once
// The localisation facility: locales, string tables per locale, the selected
// locale, variable groups ("global") and smart-string formatters.
//
// Loading is spread over frames: Initialize(), then Update() once per frame
// until IsDone(). When it finishes, selectedLocaleChanged fires with the selected
// locale (English on the first load; a reload keeps the selection); the game then
// selects the player's language.
//
// A text is looked up in the selected locale; an entry missing there, or a
// pattern that cannot be filled, falls back to the English text with a log
// line; when English fails as well, the text is shown with the failed
// placeholders as written. Main thread only.
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loc/handler_list.h"
#include "engine/loc/locale.h"
#include "engine/loc/smart_string.h"
#include "engine/loc/table_files.h"
#include "engine/loc/variables.h"

namespace rt {

inline constexpr std::string_view kGlobalVariableGroup = "global";

class Localization {
 public:
  Localization();
  ~Localization();
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  // The facility the game and LocalizedString use: the runtime's own instance
  // unless another one was installed (tests).
  static Localization& Current();
  // Makes `loc` current (nullptr: back to the runtime's instance); returns the previous one.
  static Localization* Install(Localization* loc);

  // --- loading -----------------------------------------------------------
  // Starts (or restarts) loading assets/<folder>/. Nothing is read until Update().
  void Initialize(std::string folder = std::string(kStringsFolder));
  // One loading step (the index, then one table file); does nothing unless loading.
  void Update();
  // Initialize() and every step at once (tools and tests).
  void InitializeNow(std::string folder = std::string(kStringsFolder));
  bool IsLoading() const { return state_ == State::Loading; }
  bool IsDone() const { return state_ == State::Done; }
  float Progress() const;  // 0 before the first step, 1 when done
  // Every file problem met while loading (also part of CheckTables()).
  const std::vector<TableProblem>& LoadProblems() const { return loadProblems_; }

  // --- locales -----------------------------------------------------------
  // In the order of locales.json. English ("en") is always present. References stay
  // valid until the next Initialize().
  const std::vector<Locale>& Locales() const { return locales_; }
  const Locale* GetLocale(std::string_view code) const;
  // The available locale for a system language (see FindLocaleFor), or nullptr.
  const Locale* GetLocale(SystemLanguage language) const;
  const Locale& FallbackLocale() const;
  // The locale for the platform's language tag ("ko_KR"), English when none fits.
  const Locale& LocaleForPlatform(std::string_view tag) const;
  const Locale& SelectedLocale() const;
  // Selects a locale and reports it to selectedLocaleChanged (not when it is already
  // selected). False, with a log line, for a locale that is not available or while loading.
  bool SetSelectedLocale(std::string_view code);
  bool SetSelectedLocale(const Locale& locale) { return SetSelectedLocale(locale.code); }
  LocHandlerList<const Locale&> selectedLocaleChanged;

  // --- variables ---------------------------------------------------------
  VariableGroup& Global() { return *FindGroup(kGlobalVariableGroup); }
  VariableGroup* FindGroup(std::string_view name);
  const VariableGroup* FindGroup(std::string_view name) const;
  VariableGroup& AddGroup(const std::string& name);  // the existing group if there is one
  // (group, variable) whenever a variable of any group changes value.
  LocHandlerList<const std::string&, const std::string&> variableChanged;

  // --- formatters --------------------------------------------------------
  // "{value:Name}" calls the formatter registered under Name (replaces one of that name).
  void AddFormatter(std::string name, SmartFormatter formatter);
  bool RemoveFormatter(std::string_view name);
  bool HasFormatter(std::string_view name) const { return formatters_.count(name) > 0; }

  // --- texts -------------------------------------------------------------
  const StringTable* FindTable(std::string_view table, std::string_view localeCode) const;
  // Every loaded table of every locale, by table name then locale (content sweeps).
  std::vector<const StringTable*> Tables() const;

  struct Resolved {
    std::string text;
    bool ok = true;                      // false when a fallback was taken
    std::vector<std::string> variables;  // "group.name" read (to re-resolve on a change)
  };
  // The text of table/entry in the selected locale. An empty entry name is the unset
  // reference and gives the empty text.
  Resolved Resolve(std::string_view table, std::string_view entry, std::span<const SmartValue> arguments = {},
                   const SmartLocals* locals = nullptr);
  std::string GetLocalizedString(std::string_view table, std::string_view entry,
                                 std::span<const SmartValue> arguments = {}, const SmartLocals* locals = nullptr) {
    return Resolve(table, entry, arguments, locals).text;
  }

  // Checks every table: each table and each entry exists in every locale, and every
  // pattern is well formed and names only known group variables and registered
  // formatters. Includes the problems met while loading. Empty when all is well.
  std::vector<TableProblem> CheckTables() const;

 private:
  enum class State { Idle, Loading, Done };
  void LoadIndex();
  void LoadTableFile(const std::string& file);
  void Finish();
  SmartScope ScopeFor(const Locale& locale, std::span<const SmartValue> arguments, const SmartLocals* locals) const;
  std::string TablePath(std::string_view table, std::string_view localeCode) const;
  void LogOnce(const std::string& line);

  State state_ = State::Idle;
  std::string folder_;
  std::vector<std::string> pendingFiles_;
  size_t nextFile_ = 0;
  bool indexLoaded_ = false;

  std::vector<Locale> locales_;
  std::string selectedCode_;
  std::map<std::string, std::map<std::string, StringTable, std::less<>>, std::less<>> tables_;  // [table][locale]
  std::map<std::string, std::unique_ptr<VariableGroup>, std::less<>> groups_;
  SmartFormatterMap formatters_;
  std::vector<TableProblem> loadProblems_;
  std::set<std::string, std::less<>> logged_;
};

}  // namespace rt
