#pragma once
// Smart-string formatter "Reul": the Korean object particle that follows a word,
// "을" after a final consonant, "를" otherwise. Only the particle is written.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/loc/localization.h"
#include "engine/loc/smart_string.h"

class ReulFormatter {
 public:
  static inline const std::vector<std::string> DefaultNames{"Reul"};
  const std::vector<std::string>& Names() const { return DefaultNames; }

  // Explicit choices by final character (true "을"); read when formatting.
  std::function<const std::map<std::string, bool>*()> dictionary;

  std::optional<std::string> TryEvaluateFormat(const rt::FormatterCall& formattingInfo) const;
  // The particle after `word`; "를" for an empty word.
  std::string ParticleFor(const std::string& word) const;
  // A Hangul syllable (U+AC00..U+D7A3) with a final consonant; false for anything else.
  static bool HasFinalConsonant(char32_t c);
  static void Register(rt::Localization& loc, std::function<const std::map<std::string, bool>*()> dictionary = {});
};
