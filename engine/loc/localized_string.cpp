/*
 * Resolves a table reference through a Localization, and keeps a displayed text current by
 * resolving it again on locale and variable changes. A binding watches the variables its last
 * resolve read and calls its handler when the text differs. Its two subscriptions capture this, so
 * the destructor must remove them while the Localization is still alive.
 */
#include "engine/loc/localized_string.h"

#include <algorithm>

namespace rt {

std::string LocalizedString::GetLocalizedString(Localization& loc) const {
  return loc.GetLocalizedString(table, entry, arguments, &variables);
}

std::string LocalizedString::GetLocalizedString(std::vector<SmartValue> args) const {
  return Localization::Current().GetLocalizedString(table, entry, args, &variables);
}

LocalizedStringBinding::LocalizedStringBinding(LocalizedString string, Handler onText, Localization* loc)
    : string_(std::move(string)), onText_(std::move(onText)), loc_(loc ? loc : &Localization::Current()) {
  localeHandler_ = loc_->selectedLocaleChanged.Add([this](const Locale&) { Refresh(); });
  variableHandler_ = loc_->variableChanged.Add([this](const std::string& group, const std::string& name) {
    const std::string key = group + "." + name;
    if (std::find(watched_.begin(), watched_.end(), key) != watched_.end()) Refresh();
  });
  Refresh();
}

LocalizedStringBinding::~LocalizedStringBinding() {
  loc_->selectedLocaleChanged.Remove(localeHandler_);
  loc_->variableChanged.Remove(variableHandler_);
}

void LocalizedStringBinding::SetString(LocalizedString string) {
  string_ = std::move(string);
  Refresh();
}

void LocalizedStringBinding::Refresh() {
  if (!loc_->IsDone()) return;
  Localization::Resolved r = loc_->Resolve(string_.table, string_.entry, string_.arguments, &string_.variables);
  // Updated even when the text is unchanged, since another locale's pattern may read different
  // variables.
  watched_ = std::move(r.variables);
  // delivered_ makes sure a first text that is empty still reaches the handler.
  if (delivered_ && r.text == text_) return;
  text_ = std::move(r.text);
  delivered_ = true;
  if (onText_) onText_(text_);
}

}  // namespace rt
