#pragma once
// Smart-string formatter "Capital": writes a text value in upper case.
#include <optional>
#include <string>
#include <vector>

#include "engine/loc/localization.h"
#include "engine/loc/smart_string.h"

class CapitalFormatter {
 public:
  static inline const std::vector<std::string> DefaultNames{"Capital"};
  const std::vector<std::string>& Names() const { return DefaultNames; }
  // Upper case of a text value; nullopt (not handled) for any other value.
  std::optional<std::string> TryEvaluateFormat(const rt::FormatterCall& formattingInfo) const;
  // Registers it with the facility under its names.
  static void Register(rt::Localization& loc);
  // Upper case as the game's cultures write it (Latin letters; Hangul unchanged).
  static std::string ToUpper(const std::string& text);
};
