/*
 * Stores the text variables of one group and reports changes to them. Reads never add a name; a
 * Set that adds one or alters its text invokes valueChanged.
 */
#include "engine/loc/variables.h"

#include "engine/core/log.h"

namespace rt {

const std::string* VariableGroup::Find(std::string_view variable) const {
  auto it = values_.find(variable);
  return it == values_.end() ? nullptr : &it->second;
}

std::string VariableGroup::Get(std::string_view variable) const {
  const std::string* v = Find(variable);
  return v ? *v : std::string();
}

void VariableGroup::Declare(const std::string& variable, std::string initial) {
  values_.try_emplace(variable, std::move(initial));
}

void VariableGroup::Set(const std::string& variable, std::string value) {
  auto it = values_.find(variable);
  if (it == values_.end()) {
    LogWarning("loc: variable \"{}.{}\" was not declared; adding it", name_, variable);
    values_.emplace(variable, std::move(value));
  } else if (it->second == value) {
    return;
  } else {
    it->second = std::move(value);
  }
  // Runs after the store, so a handler that reads the variable back gets the new text.
  valueChanged.Invoke(name_, variable);
}

}  // namespace rt
