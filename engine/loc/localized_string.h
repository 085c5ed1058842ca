#pragma once
// A reference to one text of a string table, resolved in the selected locale.
//
//   rt::LocalizedString ok{"LocaleTable", "ok"};
//   label.SetText(ok.GetLocalizedString());
//   coins.GetLocalizedString({12});                  // "{0} coins"
//
// A LocalizedStringBinding keeps a displayed text current: it hands the text to
// its handler at once and again whenever the locale changes or a group variable
// that the text shows changes value.
#include <functional>
#include <string>
#include <vector>

#include "engine/loc/localization.h"

namespace rt {

struct LocalizedString {
  std::string table = std::string(kDefaultStringTable);
  std::string entry = std::string(kEmptyEntry);
  std::vector<SmartValue> arguments;  // {0}, {1}, ...
  SmartLocals variables;              // {name}

  LocalizedString() = default;
  LocalizedString(std::string tableName, std::string entryName)
      : table(std::move(tableName)), entry(std::move(entryName)) {}

  // True while the reference points at no real text (entry unset or "_Empty").
  bool IsEmpty() const { return entry.empty() || entry == kEmptyEntry; }
  std::string GetLocalizedString() const { return GetLocalizedString(Localization::Current()); }
  std::string GetLocalizedString(Localization& loc) const;
  // With these arguments instead of `arguments`, for this call only.
  std::string GetLocalizedString(std::vector<SmartValue> args) const;
};

class LocalizedStringBinding {
 public:
  using Handler = std::function<void(const std::string&)>;

  // `loc` must outlive the binding; nullptr means Localization::Current().
  LocalizedStringBinding(LocalizedString string, Handler onText, Localization* loc = nullptr);
  ~LocalizedStringBinding();
  LocalizedStringBinding(const LocalizedStringBinding&) = delete;
  LocalizedStringBinding& operator=(const LocalizedStringBinding&) = delete;

  const LocalizedString& String() const { return string_; }
  // Points the binding at another text (or new arguments) and shows it.
  void SetString(LocalizedString string);
  // Resolves again and calls the handler when the text differs from the last one given.
  // Does nothing until the facility has finished loading.
  void Refresh();
  const std::string& Text() const { return text_; }

 private:
  LocalizedString string_;
  Handler onText_;
  Localization* loc_;
  std::vector<std::string> watched_;  // "group.name" the text showed last time
  std::string text_;
  bool delivered_ = false;
  HandlerId localeHandler_ = 0, variableHandler_ = 0;
};

}  // namespace rt
