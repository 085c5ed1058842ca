/*
 * Turns localisation JSON into string tables, locale lists and variable declarations. The three
 * parsers share one JSON step that yields a document or nothing, then check its top-level shape
 * and copy out the entries that pass. Problems are appended to the caller's list, which is not
 * cleared here. A result can come back together with problems, so a non-null return alone does not
 * mean that every entry was taken.
 */
#include "engine/loc/table_files.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>

namespace rt {
namespace {

using nlohmann::json;

const char* KindName(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::binary: return "binary data";
    case json::value_t::discarded: return "nothing";
    // Signed, unsigned and floating-point numbers are separate types in the JSON library; all
    // three end up here.
    default: return "a number";
  }
}

// Parses JSON, reporting syntax errors (with line and column) and duplicate keys,
// which JSON readers silently collapse to the last one.
std::optional<json> ParseJson(const std::string& file, std::string_view text, std::vector<TableProblem>& problems) {
  // One set of keys per open object, innermost last, so a name shared by two objects is no
  // duplicate: {"a": 1, "b": {"a": 2}} passes, while {"a": 1, "a": 2} records "a".
  std::vector<std::set<std::string>> keys;
  std::vector<std::string> duplicates;
  json::parser_callback_t cb = [&](int, json::parse_event_t ev, json& parsed) {
    if (ev == json::parse_event_t::object_start) {
      keys.emplace_back();
    } else if (ev == json::parse_event_t::object_end) {
      if (!keys.empty()) keys.pop_back();
    } else if (ev == json::parse_event_t::key && !keys.empty() && parsed.is_string()) {
      const std::string& k = parsed.get_ref<const std::string&>();
      if (!keys.back().insert(k).second) duplicates.push_back(k);
    }
    return true;
  };
  try {
    json j = json::parse(text.begin(), text.end(), cb);
    // Reached only once the whole text has parsed, so a syntax error is reported without the
    // duplicates found before it.
    for (const auto& d : duplicates)
      problems.push_back({file, d, "appears more than once in its object; the last one is used"});
    return j;
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." -> drop the tag.
    if (auto cut = what.find("] "); cut != std::string::npos) what = what.substr(cut + 2);
    problems.push_back({file, "", fmt::format("{} (byte {})", what, e.byte)});
  } catch (const json::exception& e) {
    problems.push_back({file, "", e.what()});
  }
  return std::nullopt;
}

}  // namespace

std::string TableProblem::ToString() const {
  if (entry.empty()) return fmt::format("{}: {}", file, message);
  return fmt::format("{}: \"{}\": {}", file, entry, message);
}

const std::string* StringTable::Find(std::string_view entry) const {
  auto it = entries.find(entry);
  return it == entries.end() ? nullptr : &it->second;
}

std::optional<TableFileName> ParseTableFileName(std::string_view path) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
  // base name.
  std::string_view base = path.substr(path.find_last_of('/') + 1);
  constexpr std::string_view ext = ".json";
  if (base.size() <= ext.size() || base.substr(base.size() - ext.size()) != ext) return std::nullopt;
  base.remove_suffix(ext.size());
  const size_t dot = base.find('.');
  // Both parts must be non-empty: "locales.json" has no dot left, ".en.json" has no table and
  // "A..json" has no locale.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == base.size()) return std::nullopt;
  std::string_view code = base.substr(dot + 1);
  // Just one dot may remain: "A.b.en.json" gives the code "b.en" and is refused.
  if (code.find('.') != std::string_view::npos) return std::nullopt;
  return TableFileName{std::string(base.substr(0, dot)), std::string(code)};
}

std::optional<StringTable> ParseStringTable(const std::string& file, std::string_view text,
                                            std::vector<TableProblem>& problems) {
  auto name = ParseTableFileName(file);
  if (!name) {
    problems.push_back({file, "", "a string table file is named <Table>.<locale>.json"});
    return std::nullopt;
  }
  auto j = ParseJson(file, text, problems);
  if (!j) return std::nullopt;
  if (!j->is_object()) {
    problems.push_back({file, "", fmt::format("a string table is one object of entry names to texts, found {}", KindName(*j))});
    return std::nullopt;
  }
  StringTable t{name->table, name->locale, file, {}};
  for (auto& [key, value] : j->items()) {
    if (key.empty()) {
      problems.push_back({file, key, "empty entry name"});
    } else if (!value.is_string()) {
      problems.push_back({file, key, fmt::format("text must be a JSON string, found {}", KindName(value))});
    } else {
      t.entries.emplace(key, value.get<std::string>());
    }
  }
  return t;
}

std::optional<std::vector<Locale>> ParseLocales(const std::string& file, std::string_view text,
                                                std::vector<TableProblem>& problems) {
  auto j = ParseJson(file, text, problems);
  if (!j) return std::nullopt;
  // contains comes first because operator[] on a non-const json object inserts a null for a
  // missing key.
  if (!j->is_object() || !j->contains("locales") || !(*j)["locales"].is_array()) {
    problems.push_back({file, "", "expected {\"locales\": [{\"code\": ..., \"name\": ...}, ...]}"});
    return std::nullopt;
  }
  std::vector<Locale> out;
  size_t index = 0;
  for (const json& l : (*j)["locales"]) {
    // The index moves on for rejected entries too, so the place is the entry's position in the
    // array, counted from 0.
    const std::string place = fmt::format("locales[{}]", index++);
    // l is const, and operator[] on a const object requires the key to exist, so each contains
    // must precede its lookup.
    if (!l.is_object() || !l.contains("code") || !l["code"].is_string() || !l.contains("name") || !l["name"].is_string()) {
      problems.push_back({file, place, "a locale is {\"code\": text, \"name\": text}"});
      continue;
    }
    Locale loc{l["code"].get<std::string>(), l["name"].get<std::string>()};
    // Only the locales accepted so far are searched, so the first listing of a code is kept and a
    // later one is reported.
    if (loc.code.empty()) {
      problems.push_back({file, place, "empty locale code"});
    } else if (FindLocaleByCode(out, loc.code)) {
      problems.push_back({file, place, fmt::format("locale \"{}\" is listed twice", loc.code)});
    } else {
      out.push_back(std::move(loc));
    }
  }
  return out;
}

std::optional<VariableDeclarations> ParseVariables(const std::string& file, std::string_view text,
                                                   std::vector<TableProblem>& problems) {
  auto j = ParseJson(file, text, problems);
  if (!j) return std::nullopt;
  if (!j->is_object()) {
    problems.push_back({file, "", "expected {\"<group>\": {\"<variable>\": \"<initial text>\", ...}, ...}"});
    return std::nullopt;
  }
  VariableDeclarations out;
  // The default json object is a std::map, so groups and variables come out sorted by name, not in
  // file order.
  for (auto& [group, vars] : j->items()) {
    if (!vars.is_object()) {
      problems.push_back({file, group, fmt::format("a variable group is an object of names to texts, found {}", KindName(vars))});
      continue;
    }
    // decl points into out, whose next emplace_back may move the elements, so it must not outlive
    // this pass. A group with no usable variables still stays in the result.
    auto& decl = out.emplace_back(group, std::vector<std::pair<std::string, std::string>>{}).second;
    for (auto& [name, value] : vars.items()) {
      if (!value.is_string())
        problems.push_back({file, group + "." + name, fmt::format("a variable's initial value is a string, found {}", KindName(value))});
      else
        decl.emplace_back(name, value.get<std::string>());
    }
  }
  return out;
}

}  // namespace rt
