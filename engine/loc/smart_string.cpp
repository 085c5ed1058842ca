/*
 * Parses patterns with {placeholders} and fills them from arguments, locals and group variables,
 * if asked through a formatter. ParseSmartPattern() yields either a list of literal and
 * placeholder parts or one error with its byte offset. FormatSmart() walks the parts and, where a
 * placeholder fails, writes its source text and records the error, so the output still holds
 * everything else. CheckSmartPattern() uses the same parser but reports only what can be known
 * without arguments or locals.
 */
#include "engine/loc/smart_string.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <exception>

namespace rt {
namespace {

// Plain ASCII ranges keep the result independent of the C locale.
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Parses the inside of one placeholder; returns an error text or empty.
std::string ParseInside(std::string_view in, SmartPlaceholder& ph) {
  // Only the first colon separates, so options may hold more of them. "global.coins:F(a:b)" gives
  // the path global, coins, the formatter F and the options "a:b".
  const size_t colon = in.find(':');
  std::string_view selector = in.substr(0, colon);
  if (selector.empty()) return "empty placeholder";
  size_t start = 0;
  while (true) {
    size_t dot = selector.find('.', start);
    std::string_view part = selector.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (part.empty()) return fmt::format("empty name in \"{}\"", selector);
    for (char c : part)
      if (!IsNameChar(c)) return fmt::format("bad character '{}' in \"{}\"", c, selector);
    ph.path.emplace_back(part);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  // A part made of digits is an argument index and must stand alone: "0" is accepted, "global.1"
  // is not.
  if (ph.path.size() > 1 && std::any_of(ph.path.begin(), ph.path.end(), [](const std::string& p) { return AllDigits(p); }))
    return fmt::format("argument index inside a path \"{}\"", selector);
  if (colon == std::string_view::npos) return {};

  std::string_view rest = in.substr(colon + 1);
  const size_t paren = rest.find('(');
  std::string_view name = rest.substr(0, paren);
  if (name.empty()) return "empty formatter name";
  for (char c : name)
    if (!IsNameChar(c)) return fmt::format("bad character '{}' in formatter \"{}\"", c, name);
  ph.formatter = std::string(name);
  if (paren != std::string_view::npos) {
    // Options run from the first '(' to a ')' that must be the last character, so inner
    // parentheses survive: "F(a(b))" gives "a(b)". The test also guarantees that the length below
    // does not underflow.
    if (rest.back() != ')') return fmt::format("formatter options of \"{}\" are not closed by ')'", name);
    ph.options = std::string(rest.substr(paren + 1, rest.size() - paren - 2));
  }
  return {};
}

const Locale& English() {
  // Stands in when a scope has no locale; being static, it outlives the formatter call that refers
  // to it.
  static const Locale en{std::string(kFallbackLocaleCode), "English"};
  return en;
}

// Finds the value of a placeholder, or sets `error`.
const SmartValue* ResolveValue(const SmartPlaceholder& ph, const SmartScope& scope, SmartValue& scratch,
                               std::vector<std::string>& variables, std::string& error) {
  // The result points into the scope or at scratch, so the caller must use it while both exist.
  const auto& path = ph.path;
  if (ph.IsArgument()) {
    size_t index = 0;
    // Leading zeros do no harm: "007" is index 7. The cap after each digit stops a long run of
    // digits from growing the number without limit.
    for (char c : path[0]) index = std::min<size_t>(index * 10 + static_cast<size_t>(c - '0'), 1u << 30);
    if (index >= scope.arguments.size()) {
      error = fmt::format("argument {{{}}} was not given", path[0]);
      return nullptr;
    }
    return &scope.arguments[index];
  }
  if (path.size() == 1) {
    // Locals are searched by single names only; a name with a dot goes to the groups.
    if (scope.locals) {
      auto it = scope.locals->find(path[0]);
      if (it != scope.locals->end()) return &it->second;
    }
    if (scope.findGroup && scope.findGroup(path[0]))
      error = fmt::format("\"{}\" is a variable group, not a variable", path[0]);
    else
      error = fmt::format("unknown variable \"{}\"", path[0]);
    return nullptr;
  }
  if (path.size() > 2) {
    error = fmt::format("unknown variable \"{}\"", fmt::join(path, "."));
    return nullptr;
  }
  // Recorded before the lookup, so a variable that cannot be found is still listed for the caller
  // to watch.
  variables.push_back(path[0] + "." + path[1]);
  const VariableGroup* group = scope.findGroup ? scope.findGroup(path[0]) : nullptr;
  if (!group) {
    error = fmt::format("unknown variable group \"{}\"", path[0]);
    return nullptr;
  }
  const std::string* v = group->Find(path[1]);
  if (!v) {
    error = fmt::format("unknown variable \"{}.{}\"", path[0], path[1]);
    return nullptr;
  }
  // The group holds a string while callers need a SmartValue, so the converted value is put in the
  // caller's scratch, which outlives this function.
  scratch = SmartValue(*v);
  return &scratch;
}

bool Fill(const SmartPlaceholder& ph, const SmartScope& scope, SmartResult& out) {
  std::string error;
  SmartValue scratch;
  const SmartValue* value = ResolveValue(ph, scope, scratch, out.variables, error);
  if (value && ph.formatter.empty()) {
    out.text += value->ToText();
    return true;
  }
  if (value) {
    const SmartFormatter* f = nullptr;
    if (scope.formatters) {
      auto it = scope.formatters->find(ph.formatter);
      // An entry registered with an empty formatter counts as unknown, so it is not called.
      if (it != scope.formatters->end() && it->second) f = &it->second;
    }
    if (!f) {
      error = fmt::format("unknown formatter \"{}\"", ph.formatter);
    } else {
      // A formatter may decline by returning no value or fail by throwing a std::exception; both
      // become an error for this placeholder alone. Nothing is appended to the output until it has
      // succeeded.
      try {
        std::optional<std::string> written = (*f)(FormatterCall{*value, ph.options, scope.locale ? *scope.locale : English()});
        if (written) {
          out.text += *written;
          return true;
        }
        error = fmt::format("formatter \"{}\" does not apply to the value \"{}\"", ph.formatter, value->ToText());
      } catch (const std::exception& e) {
        error = fmt::format("formatter \"{}\" failed: {}", ph.formatter, e.what());
      }
    }
  }
  out.errors.push_back(fmt::format("{}: {}", ph.source, error));
  // The placeholder goes out as written, braces included, so the reader sees which one failed.
  out.text += ph.source;
  return false;
}

}  // namespace

std::string SmartValue::ToText() const {
  switch (kind_) {
    case Kind::Text: return text_;
    case Kind::Integer: return fmt::format("{}", integer_);
    case Kind::Real: return fmt::format("{}", real_);
    case Kind::None: break;
  }
  return {};
}

bool SmartPlaceholder::IsArgument() const { return path.size() == 1 && AllDigits(path[0]); }

SmartPattern ParseSmartPattern(std::string_view text) {
  SmartPattern p;
  std::string literal;
  // Clears the parts already collected, so a failed pattern does not carry half a result.
  auto fail = [&](size_t at, std::string why) {
    p.parts.clear();
    p.error = std::move(why);
    p.errorOffset = at;
    return p;
  };
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    // Doubled braces are tested before single ones, which makes "{{0}}" the literal "{0}", while
    // "{{{0}}}" is the value of argument 0 between braces.
    if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
      literal += '{';
      i += 2;
    } else if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') {
      literal += '}';
      i += 2;
    } else if (c == '}') {
      return fail(i, "'}' without a '{' (write \"}}\" for a brace)");
    } else if (c == '{') {
      const size_t close = text.find('}', i + 1);
      const size_t inner = text.find('{', i + 1);
      if (close == std::string_view::npos) return fail(i, "placeholder is not closed by '}'");
      // When there is no further '{', inner is npos, which is larger than close, so the test
      // passes. Since the first '}' ends the placeholder, options cannot contain braces.
      if (inner < close) return fail(inner, "'{' inside a placeholder");
      SmartPlaceholder ph;
      ph.offset = i;
      ph.source = std::string(text.substr(i, close - i + 1));
      if (std::string why = ParseInside(text.substr(i + 1, close - i - 1), ph); !why.empty()) return fail(i, why);
      if (!literal.empty()) p.parts.emplace_back(std::move(literal));
      // A moved-from string has unspecified content, so it is cleared before it collects the next
      // literal.
      literal.clear();
      p.parts.emplace_back(std::move(ph));
      i = close + 1;
    } else {
      literal += c;
      ++i;
    }
  }
  if (!literal.empty()) p.parts.emplace_back(std::move(literal));
  return p;
}

SmartResult FormatSmart(std::string_view text, const SmartScope& scope) {
  return FormatSmart(ParseSmartPattern(text), text, scope);
}

SmartResult FormatSmart(const SmartPattern& pattern, std::string_view text, const SmartScope& scope) {
  SmartResult out;
  if (!pattern.Ok()) {
    // A pattern that does not parse is shown whole and raw, with doubled braces left doubled.
    out.text = std::string(text);
    out.errors.push_back(fmt::format("at byte {}: {}", pattern.errorOffset, pattern.error));
    return out;
  }
  // Goes on after a failed placeholder, so one pass collects the errors of all of them.
  for (const auto& part : pattern.parts) {
    if (const auto* lit = std::get_if<std::string>(&part))
      out.text += *lit;
    else
      Fill(std::get<SmartPlaceholder>(part), scope, out);
  }
  return out;
}

std::vector<std::string> CheckSmartPattern(std::string_view text, const SmartScope& scope) {
  std::vector<std::string> problems;
  const SmartPattern p = ParseSmartPattern(text);
  if (!p.Ok()) {
    problems.push_back(fmt::format("at byte {}: {}", p.errorOffset, p.error));
    return problems;
  }
  for (const auto& part : p.parts) {
    const auto* ph = std::get_if<SmartPlaceholder>(&part);
    if (!ph) continue;
    const auto& path = ph->path;
    // A single name that is not a group passes without a report, because it may be a local that
    // the caller supplies when the text is resolved. Argument indexes pass for the same reason.
    if (path.size() == 1 && !ph->IsArgument() && scope.findGroup && scope.findGroup(path[0]))
      problems.push_back(fmt::format("{}: \"{}\" is a variable group, not a variable", ph->source, path[0]));
    if (path.size() > 2) problems.push_back(fmt::format("{}: unknown variable \"{}\"", ph->source, fmt::join(path, ".")));
    if (path.size() == 2) {
      const VariableGroup* g = scope.findGroup ? scope.findGroup(path[0]) : nullptr;
      if (!g)
        problems.push_back(fmt::format("{}: unknown variable group \"{}\"", ph->source, path[0]));
      else if (!g->Has(path[1]))
        problems.push_back(fmt::format("{}: unknown variable \"{}.{}\"", ph->source, path[0], path[1]));
    }
    // Looks for the name only; the formatter is not run, since there is no value to give it.
    if (!ph->formatter.empty() && !(scope.formatters && scope.formatters->count(ph->formatter)))
      problems.push_back(fmt::format("{}: unknown formatter \"{}\"", ph->source, ph->formatter));
  }
  return problems;
}

}  // namespace rt
