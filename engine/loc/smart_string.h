#pragma once
// Smart strings: text with placeholders filled at display time.
//
//   "Got {global.article}{global.itemName}!"    a variable of a variable group
//   "{global.itemName}{global.itemName:Reul} 샀다"  a named formatter (registered by the game)
//   "{0} coins", "{name:Capital}"                 local arguments given by the caller
//   "{{" and "}}"                                  literal braces
//
// A formatter may take options in parentheses: "{0:Plural(coin|coins)}".
// Nothing here throws: a placeholder that cannot be filled is reported in
// SmartResult::errors and left in the text as written.
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/loc/locale.h"
#include "engine/loc/variables.h"

namespace rt {

// A value a placeholder writes: a text or a number.
class SmartValue {
 public:
  enum class Kind { None, Text, Integer, Real };
  SmartValue() = default;
  SmartValue(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
  SmartValue(std::string_view text) : kind_(Kind::Text), text_(text) {}
  SmartValue(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  SmartValue(T v) : kind_(Kind::Integer), integer_(static_cast<int64_t>(v)) {}
  SmartValue(double v) : kind_(Kind::Real), real_(v) {}

  Kind GetKind() const { return kind_; }
  bool IsText() const { return kind_ == Kind::Text; }
  bool IsNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Real; }
  // The text of a Text value (empty for other kinds).
  const std::string& Text() const { return text_; }
  int64_t Integer() const { return integer_; }
  double Real() const { return kind_ == Kind::Integer ? static_cast<double>(integer_) : real_; }
  // How the value is written without a formatter.
  std::string ToText() const;

 private:
  Kind kind_ = Kind::None;
  std::string text_;
  int64_t integer_ = 0;
  double real_ = 0;
};

// What a formatter is given for one placeholder.
struct FormatterCall {
  const SmartValue& value;
  std::string_view options;  // between the parentheses after the name; empty without them
  const Locale& locale;      // the locale whose text is being formatted
};
// Returns the text to write, or nullopt when it does not apply to this value
// (the placeholder then fails like an unknown variable).
using SmartFormatter = std::function<std::optional<std::string>(const FormatterCall&)>;
using SmartFormatterMap = std::map<std::string, SmartFormatter, std::less<>>;
using SmartLocals = std::map<std::string, SmartValue, std::less<>>;

struct SmartPlaceholder {
  std::string source;             // as written, braces included
  size_t offset = 0;              // byte offset of the '{'
  std::vector<std::string> path;  // {"global", "itemName"}, {"0"}, {"name"}
  std::string formatter;          // empty for none
  std::string options;
  bool IsArgument() const;        // "{0}"
};

struct SmartPattern {
  std::vector<std::variant<std::string, SmartPlaceholder>> parts;
  std::string error;  // empty when the pattern is well formed
  size_t errorOffset = 0;
  bool Ok() const { return error.empty(); }
};
SmartPattern ParseSmartPattern(std::string_view text);

// Where placeholders take their values from.
struct SmartScope {
  const Locale* locale = nullptr;             // nullptr: English
  std::span<const SmartValue> arguments;      // {0}, {1}, ...
  const SmartLocals* locals = nullptr;        // {name}
  std::function<const VariableGroup*(std::string_view)> findGroup;  // {group.name}
  const SmartFormatterMap* formatters = nullptr;
};

struct SmartResult {
  std::string text;                    // failed placeholders are left as written
  std::vector<std::string> errors;     // one line per failed placeholder (or the parse error)
  std::vector<std::string> variables;  // "group.name" of every group variable read
  bool Ok() const { return errors.empty(); }
};
SmartResult FormatSmart(std::string_view text, const SmartScope& scope);
SmartResult FormatSmart(const SmartPattern& pattern, std::string_view text, const SmartScope& scope);

// Checks what can be known before display: the pattern is well formed, every
// group variable exists and every formatter is registered. Arguments and local
// names come from the caller and are not checked.
std::vector<std::string> CheckSmartPattern(std::string_view text, const SmartScope& scope);

}  // namespace rt
