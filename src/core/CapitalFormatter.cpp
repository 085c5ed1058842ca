/*
 * Upper-cases text values for the localization facility: Register hands it a copied
 * CapitalFormatter under each default name, and a value that isn't text comes back as nullopt,
 * meaning not handled.
 */
#include "core/CapitalFormatter.h"

#include "engine/loc/localization.h"
#include "engine/loc/utf8.h"

std::optional<std::string> CapitalFormatter::TryEvaluateFormat(const rt::FormatterCall& formattingInfo) const {
  if (!formattingInfo.value.IsText()) return std::nullopt;
  return ToUpper(formattingInfo.value.Text());
}

std::string CapitalFormatter::ToUpper(const std::string& text) { return rt::ToUpperCulture(text); }

void CapitalFormatter::Register(rt::Localization& loc) {
  CapitalFormatter f;
  for (const auto& name : DefaultNames)
    loc.AddFormatter(name, [f](const rt::FormatterCall& call) { return f.TryEvaluateFormat(call); });
}
