/*
 * Loads the locale list, variables and string tables one step per Update(), then resolves texts
 * against them. The index step queues the table files, later steps parse one file each, and a last
 * step marks the state Done and announces the selected locale. Resolve() gives no text for a named
 * entry before that point; afterwards it tries the selected locale, then English, and last the
 * entry name or the unfilled pattern. Two rules hold throughout: English stays in the locale list,
 * and the selection is kept as a code, because the list itself is replaced on a reload.
 */
#include "engine/loc/localization.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace rt {
namespace {

Locale EnglishLocale() { return Locale{std::string(kFallbackLocaleCode), "English"}; }

// A null slot stands for the runtime's own instance, which Current() creates on first use.
Localization*& CurrentSlot() {
  static Localization* current = nullptr;
  return current;
}

}  // namespace

// English and the global group must exist before any load, because FallbackLocale() and Global()
// dereference their lookups without a null check.
Localization::Localization() : locales_{EnglishLocale()} { AddGroup(std::string(kGlobalVariableGroup)); }

// An installed instance that is destroyed clears the slot, so Current() goes back to the runtime's
// instance instead of a dangling reference.
Localization::~Localization() {
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

Localization& Localization::Current() {
  static Localization runtime;
  return CurrentSlot() ? *CurrentSlot() : runtime;
}

Localization* Localization::Install(Localization* loc) {
  // Taken through Current(), so the result is not null even when nothing was installed; passing it
  // to Install() again restores the earlier state.
  Localization* previous = &Current();
  CurrentSlot() = loc;
  return previous;
}

// --- loading ---------------------------------------------------------------

void Localization::Initialize(std::string folder) {
  // The selected code, groups and formatters are left alone, so they outlast a reload. The old
  // locale list also stays until LoadIndex() replaces it, while the tables go at once. Clearing
  // logged_ lets a fault that is still there after the reload be logged again.
  state_ = State::Loading;
  folder_ = std::move(folder);
  pendingFiles_.clear();
  nextFile_ = 0;
  indexLoaded_ = false;
  tables_.clear();
  loadProblems_.clear();
  logged_.clear();
}

void Localization::InitializeNow(std::string folder) {
  Initialize(std::move(folder));
  while (IsLoading()) Update();
}

// The extra 2 in the divisor stands for the index and the Finish() step, so the value stays below
// 1 until the state is Done. With two table files it runs 1/4 after the index, 2/4, 3/4, then 1.
float Localization::Progress() const {
  if (state_ == State::Done) return 1.0f;
  if (state_ == State::Idle || !indexLoaded_) return 0.0f;
  // The index counts as one step, then each table file.
  return static_cast<float>(1 + nextFile_) / static_cast<float>(2 + pendingFiles_.size());
}

// Each call either loads the index, moves nextFile_ on by one or finishes, so the loop in
// InitializeNow() ends. Finish() gets a call of its own, even when no table file was queued.
void Localization::Update() {
  if (state_ != State::Loading) return;
  if (!indexLoaded_) {
    LoadIndex();
    indexLoaded_ = true;
  } else if (nextFile_ < pendingFiles_.size()) {
    LoadTableFile(pendingFiles_[nextFile_++]);
  } else {
    Finish();
  }
}

void Localization::LoadIndex() {
  // Logs the problems added since index `from`, so that those already reported are not logged
  // twice.
  auto report = [this](size_t from) {
    for (size_t i = from; i < loadProblems_.size(); ++i) LogError("loc: {}", loadProblems_[i].ToString());
  };
  const std::string localesFile = folder_ + "/locales.json";
  size_t mark = loadProblems_.size();
  std::optional<std::vector<Locale>> locales;
  if (auto text = assets::Read(localesFile))
    locales = ParseLocales(localesFile, *text, loadProblems_);
  else
    loadProblems_.push_back({localesFile, "", "file is missing"});
  // Pointers and references into the old list end here. A list that could not be read or parsed
  // becomes empty, and the next step then adds English.
  locales_ = locales ? std::move(*locales) : std::vector<Locale>{};
  if (!GetLocale(kFallbackLocaleCode)) {
    // The extra problem is recorded just when a list was parsed but lacks English; without a list,
    // English is added with no second message.
    if (locales) loadProblems_.push_back({localesFile, "", "the English locale \"en\" is missing; it is added"});
    locales_.insert(locales_.begin(), EnglishLocale());
  }
  report(mark);

  // Variables are optional: a game may declare none.
  const std::string varsFile = folder_ + "/variables.json";
  if (auto text = assets::Read(varsFile)) {
    mark = loadProblems_.size();
    if (auto decls = ParseVariables(varsFile, *text, loadProblems_)) {
      for (auto& [group, vars] : *decls) {
        // On a reload AddGroup() returns the group that already exists, so references to it and
        // its change handler stay in place.
        VariableGroup& g = AddGroup(group);
        for (auto& [name, initial] : vars) g.Declare(name, initial);
      }
    }
    report(mark);
  }

  for (std::string& file : assets::List(folder_, ".json")) {
    if (file == localesFile || file == varsFile) continue;
    // Only names that parse are queued; LoadTableFile() relies on this when it dereferences the
    // parsed name.
    if (!ParseTableFileName(file)) {
      loadProblems_.push_back({file, "", "not a string table (tables are named <Table>.<locale>.json); skipped"});
      report(loadProblems_.size() - 1);
      continue;
    }
    pendingFiles_.push_back(std::move(file));
  }
}

void Localization::LoadTableFile(const std::string& file) {
  const size_t mark = loadProblems_.size();
  const auto name = ParseTableFileName(file);
  auto text = assets::Read(file);
  if (!text) {
    loadProblems_.push_back({file, "", "file cannot be read"});
  } else if (!GetLocale(name->locale)) {
    // The locale is checked before the content is parsed, so a file for an unlisted locale adds
    // this one problem and none about its entries.
    loadProblems_.push_back({file, "", fmt::format("locale \"{}\" is not listed in {}/locales.json; skipped", name->locale, folder_)});
  } else if (auto table = ParseStringTable(file, *text, loadProblems_)) {
    // Reached only after a successful parse, so a table name enters tables_ once one of its files
    // is usable. When two files give the same table and locale, the later one wins, and the
    // message must read the earlier file's name before it is overwritten.
    auto& perLocale = tables_[table->name];
    if (perLocale.count(table->locale))
      loadProblems_.push_back({file, "", fmt::format("table \"{}\" for locale \"{}\" is defined twice; this file replaces {}",
                                                     table->name, table->locale, perLocale[table->locale].file)});
    perLocale.insert_or_assign(table->locale, std::move(*table));
  }
  for (size_t i = mark; i < loadProblems_.size(); ++i) LogError("loc: {}", loadProblems_[i].ToString());
}

void Localization::Finish() {
  // Done must be set before the handlers run: Resolve() refuses to look up texts in other states,
  // and LocalizedStringBinding::Refresh() returns without doing anything.
  state_ = State::Done;
  // The code is empty on a first load with no earlier selection, and after a reload it may name a
  // locale that is gone; both cases become English.
  if (!GetLocale(selectedCode_)) selectedCode_ = std::string(kFallbackLocaleCode);
  Log("loc: {} locales, {} tables loaded, {} problems", locales_.size(), tables_.size(), loadProblems_.size());
  // Texts resolved before (or during) loading are stale either way, so report once.
  selectedLocaleChanged.Invoke(SelectedLocale());
}

// --- locales ---------------------------------------------------------------

const Locale* Localization::GetLocale(std::string_view code) const { return FindLocaleByCode(locales_, code); }
const Locale* Localization::GetLocale(SystemLanguage language) const { return FindLocaleFor(locales_, language); }

const Locale& Localization::FallbackLocale() const {
  // The constructor and LoadIndex keep English in the list.
  return *GetLocale(kFallbackLocaleCode);
}

const Locale& Localization::LocaleForPlatform(std::string_view tag) const {
  const Locale* l = GetLocale(SystemLanguageFromPlatform(tag));
  return l ? *l : FallbackLocale();
}

// Looks the code up on each call, so the answer stays right after the list is replaced. Before
// anything is selected the code is empty and the result is English.
const Locale& Localization::SelectedLocale() const {
  const Locale* l = GetLocale(selectedCode_);
  return l ? *l : FallbackLocale();
}

bool Localization::SetSelectedLocale(std::string_view code) {
  if (state_ == State::Loading) {
    LogWarning("loc: locale \"{}\" selected while loading; ignored", code);
    return false;
  }
  const Locale* l = GetLocale(code);
  if (!l) {
    LogWarning("loc: locale \"{}\" is not available; the selection stays \"{}\"", code, SelectedLocale().code);
    return false;
  }
  // Selecting the current locale again succeeds but does not notify, so handlers do not refresh
  // for nothing.
  if (selectedCode_ == l->code) return true;
  // Stored before the handlers run, since they resolve their texts through SelectedLocale().
  selectedCode_ = l->code;
  selectedLocaleChanged.Invoke(*l);
  return true;
}

// --- variables and formatters ------------------------------------------------

VariableGroup* Localization::FindGroup(std::string_view name) {
  auto it = groups_.find(name);
  return it == groups_.end() ? nullptr : it->second.get();
}

const VariableGroup* Localization::FindGroup(std::string_view name) const {
  auto it = groups_.find(name);
  return it == groups_.end() ? nullptr : it->second.get();
}

// The forwarding handler is added once, when the group is created; adding it again for an existing
// group would report each change twice. It captures this, so the object must stay at its address,
// which the deleted copy operations ensure.
VariableGroup& Localization::AddGroup(const std::string& name) {
  if (VariableGroup* g = FindGroup(name)) return *g;
  auto g = std::make_unique<VariableGroup>(name);
  g->valueChanged.Add([this](const std::string& group, const std::string& var) { variableChanged.Invoke(group, var); });
  return *groups_.emplace(name, std::move(g)).first->second;
}

void Localization::AddFormatter(std::string name, SmartFormatter formatter) {
  formatters_.insert_or_assign(std::move(name), std::move(formatter));
}

bool Localization::RemoveFormatter(std::string_view name) {
  auto it = formatters_.find(name);
  if (it == formatters_.end()) return false;
  formatters_.erase(it);
  return true;
}

// --- texts -----------------------------------------------------------------

const StringTable* Localization::FindTable(std::string_view table, std::string_view localeCode) const {
  auto t = tables_.find(table);
  if (t == tables_.end()) return nullptr;
  auto l = t->second.find(localeCode);
  return l == t->second.end() ? nullptr : &l->second;
}

std::vector<const StringTable*> Localization::Tables() const {
  std::vector<const StringTable*> out;
  // Both maps are sorted, which gives the order by table name and then locale code. The pointers
  // lead into tables_ and end when Initialize() clears it.
  for (const auto& [name, perLocale] : tables_)
    for (const auto& [code, t] : perLocale) out.push_back(&t);
  return out;
}

std::string Localization::TablePath(std::string_view table, std::string_view localeCode) const {
  return fmt::format("{}/{}.{}.json", folder_.empty() ? kStringsFolder : std::string_view(folder_), table, localeCode);
}

// The scope borrows the locale, arguments, locals and formatter map, and its findGroup captures
// this, so it must be used up while all of them are alive.
SmartScope Localization::ScopeFor(const Locale& locale, std::span<const SmartValue> arguments,
                                  const SmartLocals* locals) const {
  SmartScope s;
  s.locale = &locale;
  s.arguments = arguments;
  s.locals = locals;
  s.findGroup = [this](std::string_view g) { return FindGroup(g); };
  s.formatters = &formatters_;
  return s;
}

void Localization::LogOnce(const std::string& line) {
  // A text may be resolved every time a panel opens; one line per distinct fault is enough.
  if (logged_.insert(line).second) LogWarning("{}", line);
}

Localization::Resolved Localization::Resolve(std::string_view table, std::string_view entry,
                                             std::span<const SmartValue> arguments, const SmartLocals* locals) {
  Resolved out;
  // Checked before the state, so an unset reference gives empty text with ok still true and logs
  // nothing, even during loading.
  if (entry.empty()) return out;
  // Only the fallback paths log; a text found needs no formatting of its name.
  auto ref = [&] { return fmt::format("\"{}/{}\"", table, entry); };
  if (state_ != State::Done) {
    LogOnce(fmt::format("loc: {}: asked for before the string tables finished loading", ref()));
    out.ok = false;
    return out;
  }

  // Tries one locale; returns the pattern found (if any) and fills `result`.
  auto attempt = [&](const Locale& locale, SmartResult& result, std::string& why) -> const std::string* {
    // The pattern is returned even when filling it failed, which lets the code below tell "no text
    // at all" from "text with unfilled placeholders". The scope carries the locale being tried, so
    // formatters see English when they fill the English text.
    const StringTable* t = FindTable(table, locale.code);
    const std::string* text = t ? t->Find(entry) : nullptr;
    if (!t) {
      why = fmt::format("no table \"{}\" in locale \"{}\"", table, locale.code);
    } else if (!text) {
      why = fmt::format("no entry in locale \"{}\"", locale.code);
    } else {
      result = FormatSmart(*text, ScopeFor(locale, arguments, locals));
      if (!result.Ok()) why = fmt::format("in locale \"{}\": {}", locale.code, fmt::join(result.errors, "; "));
    }
    return text;
  };

  const Locale& selected = SelectedLocale();
  const Locale& english = FallbackLocale();
  SmartResult mine, fallback;
  std::string whyMine, whyFallback;
  const std::string* mineText = attempt(selected, mine, whyMine);
  // Kept even when the attempt failed, so that a binding watching these variables resolves again
  // once one of them changes.
  out.variables = std::move(mine.variables);
  if (mineText && mine.Ok()) {
    out.text = std::move(mine.text);
    return out;
  }
  out.ok = false;
  const std::string* fallbackText = nullptr;
  // When English is the selected locale, a second attempt would only repeat the same failure, so
  // whyFallback stays empty.
  if (selected.code != english.code) {
    fallbackText = attempt(english, fallback, whyFallback);
    out.variables.insert(out.variables.end(), fallback.variables.begin(), fallback.variables.end());
    if (fallbackText && fallback.Ok()) {
      LogOnce(fmt::format("loc: {}: {}; showing the English text", ref(), whyMine));
      out.text = std::move(fallback.text);
      return out;
    }
  }
  if (!mineText && !fallbackText) {
    LogOnce(fmt::format("loc: {}: no text in any locale ({}); showing the entry name", ref(),
                        whyFallback.empty() ? whyMine : whyMine + "; " + whyFallback));
    out.text = std::string(entry);
    return out;
  }
  // Prefer the player's language, with the failed placeholders left visible.
  LogOnce(fmt::format("loc: {}: {}{}; showing the text with its placeholders", ref(), whyMine,
                      whyFallback.empty() ? "" : "; " + whyFallback));
  // The English pattern is used here only when the selected locale has no text for the entry. If
  // both have one and both fail, the selected locale's version is shown.
  out.text = mineText ? std::move(mine.text) : std::move(fallback.text);
  return out;
}

// --- the content check -------------------------------------------------------

std::vector<TableProblem> Localization::CheckTables() const {
  std::vector<TableProblem> problems = loadProblems_;
  // Without this early return, a check made during loading would report tables that are merely
  // still waiting in the queue.
  if (state_ != State::Done) {
    problems.push_back({folder_.empty() ? std::string(kStringsFolder) : folder_, "", "string tables are not loaded"});
    return problems;
  }
  for (const auto& [tableName, perLocale] : tables_) {
    // The union of keys over all locales is what each locale is measured against, English
    // included. If "ok" is in en and fr but not in ko, the ko file gets one problem, "present in
    // en, fr".
    std::set<std::string, std::less<>> keys;
    for (const auto& [code, t] : perLocale)
      for (const auto& [key, text] : t.entries) keys.insert(key);
    for (const Locale& locale : locales_) {
      const StringTable* t = FindTable(tableName, locale.code);
      if (!t) {
        problems.push_back({TablePath(tableName, locale.code), "", "table is missing or unreadable in this locale"});
        // A missing table counts as one problem, not one for each of its keys.
        continue;
      }
      for (const std::string& key : keys) {
        if (t->Find(key)) continue;
        std::vector<std::string> where;
        for (const auto& [code, other] : perLocale)
          if (other.Find(key)) where.push_back(code);
        problems.push_back({t->file, key, fmt::format("missing in this locale (present in {})", fmt::join(where, ", "))});
      }
      // No arguments or locals are needed, because CheckSmartPattern() does not report
      // placeholders that depend on them.
      const SmartScope scope = ScopeFor(locale, {}, nullptr);
      for (const auto& [key, text] : t->entries)
        for (std::string& p : CheckSmartPattern(text, scope)) problems.push_back({t->file, key, std::move(p)});
    }
  }
  return problems;
}

}  // namespace rt
