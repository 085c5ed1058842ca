#pragma once
// The two fixed names of the game's texts, and how a localised-string field is
// written in scene data:
//   "locale_ok": "ok"                                   entry of "LocaleTable"
//   "locale_ok": {"table": "LocaleTable", "entry": "ok"}
//   "locale_ok": null                                   the unset text ("_Empty")
// Include this header wherever an rt::LocalizedString field is registered.
#include <string>

#include "engine/loc/localized_string.h"
#include "engine/scene/reflect.h"

class LocaleUtils {
 public:
  static inline const std::string DefaultTableStr = "LocaleTable";
  static inline const std::string EmptyEntryStr = "_Empty";
};

template <>
struct rt::FieldIO<rt::LocalizedString> {
  static bool Read(rt::LocalizedString& v, const rt::Json& j, rt::FieldCtx& ctx);
  static void Remap(rt::LocalizedString&, const rt::RemapTable&) {}
};
