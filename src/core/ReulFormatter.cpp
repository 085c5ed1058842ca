/*
 * Chooses the Korean object particle for a word by its last character. Registration gives the
 * localization a lambda holding a copy of the formatter; a format call goes through the text check
 * to the particle choice, where a dictionary entry wins over the syllable arithmetic.
 */
#include "core/ReulFormatter.h"

#include "engine/loc/localization.h"
#include "engine/loc/utf8.h"

namespace {
const std::string kEul = "을";
const std::string kLeul = "를";
}  // namespace

bool ReulFormatter::HasFinalConsonant(char32_t c) {
  // Outside the syllable block the arithmetic means nothing: no final consonant.
  if (c < 0xAC00 || c > 0xD7A3) return false;
  // Syllables come in runs of 28, the first of each run without a final consonant: U+AC00 gives 0,
  // so false, and U+AC01 gives 1, so true.
  return (c - 0xAC00) % 28 > 0;
}

std::string ReulFormatter::ParticleFor(const std::string& word) const {
  std::optional<char32_t> last = rt::LastCodePoint(word);
  if (!last) return kLeul;
  if (dictionary) {
    if (const auto* dic = dictionary()) {
      std::string key;
      rt::AppendUtf8(key, *last);
      // An entry decides both ways: false gives "를" even after a final consonant.
      if (auto it = dic->find(key); it != dic->end()) return it->second ? kEul : kLeul;
    }
  }
  return HasFinalConsonant(*last) ? kEul : kLeul;
}

std::optional<std::string> ReulFormatter::TryEvaluateFormat(const rt::FormatterCall& formattingInfo) const {
  if (!formattingInfo.value.IsText()) return std::nullopt;
  return ParticleFor(formattingInfo.value.Text());
}

void ReulFormatter::Register(rt::Localization& loc, std::function<const std::map<std::string, bool>*()> dictionary) {
  ReulFormatter f;
  f.dictionary = std::move(dictionary);
  for (const auto& name : DefaultNames)
    loc.AddFormatter(name, [f](const rt::FormatterCall& call) { return f.TryEvaluateFormat(call); });
}
