/*
 * Turns a scene value into a table and entry pair. The result starts as the default table with the
 * empty entry, so null or a left-out key keeps those defaults, and the keys of an object are
 * checked before either string is copied.
 */
#include "core/LocaleUtils.h"

#include <nlohmann/json.hpp>

bool rt::FieldIO<rt::LocalizedString>::Read(rt::LocalizedString& v, const rt::Json& j, rt::FieldCtx& ctx) {
  v = rt::LocalizedString(LocaleUtils::DefaultTableStr, LocaleUtils::EmptyEntryStr);
  if (j.is_null()) return true;
  if (j.is_string()) {
    v.entry = j.get<std::string>().empty() ? LocaleUtils::EmptyEntryStr : j.get<std::string>();
    return true;
  }
  if (!j.is_object()) {
    ctx.Error("expected a text entry name or {\"table\", \"entry\"}, found " + rt::JsonTypeName(j));
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    // Keys beginning with an underscore are passed over, whatever their value.
    if (!k.empty() && k[0] == '_') continue;
    if (k != "table" && k != "entry") {
      ctx.Error("unknown key '" + k + "' in a localised text (table, entry)");
      return false;
    }
    if (!it.value().is_string()) {
      ctx.Error("'" + k + "' of a localised text must be a string");
      return false;
    }
  }
  if (j.contains("table")) v.table = j["table"].get<std::string>();
  if (j.contains("entry")) v.entry = j["entry"].get<std::string>();
  if (v.entry.empty()) v.entry = LocaleUtils::EmptyEntryStr;
  return true;
}
