#pragma once
// Named text variables that smart strings insert by "{group.name}" (the game's
// group is "global": "{global.itemName}").
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/loc/handler_list.h"

namespace rt {

class VariableGroup {
 public:
  explicit VariableGroup(std::string name) : name_(std::move(name)) {}
  VariableGroup(const VariableGroup&) = delete;
  VariableGroup& operator=(const VariableGroup&) = delete;

  const std::string& Name() const { return name_; }
  bool Has(std::string_view variable) const { return values_.find(variable) != values_.end(); }
  // nullptr when the variable does not exist.
  const std::string* Find(std::string_view variable) const;
  // The value, or the empty text for a variable that does not exist.
  std::string Get(std::string_view variable) const;

  // Adds the variable if it is missing, without a change report (the data declares
  // the known ones; a value set earlier is kept).
  void Declare(const std::string& variable, std::string initial = {});
  // Changes a value and reports it to valueChanged when it differs. A variable that
  // was never declared is added with a warning: it is usually a misspelt name.
  void Set(const std::string& variable, std::string value);

  // (group name, variable name) after a value changed.
  LocHandlerList<const std::string&, const std::string&> valueChanged;

 private:
  std::string name_;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace rt
