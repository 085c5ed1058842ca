#pragma once
// The localisation files under assets/strings/:
//
//   locales.json              {"locales": [{"code": "en", "name": "English"}, ...]}
//   variables.json            {"global": {"itemName": "", "article": ""}, ...}
//   <Table>.<locale>.json     {"_Empty": "", "someKey": "Some text with {global.itemName}"}
//
// A table file is one JSON object of entry names to texts; every text is a smart
// string (see smart_string.h). Adding a text is adding one line to each locale's file.
// Parsers never throw: problems are returned with the file and the place.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/loc/locale.h"

namespace rt {

inline constexpr std::string_view kStringsFolder = "strings";
inline constexpr std::string_view kDefaultStringTable = "LocaleTable";
inline constexpr std::string_view kEmptyEntry = "_Empty";

struct TableProblem {
  std::string file;     // asset path ("strings/LocaleTable.ko.json")
  std::string entry;    // empty when the problem is about the whole file
  std::string message;
  std::string ToString() const;
};

struct StringTable {
  std::string name;    // "LocaleTable"
  std::string locale;  // "en"
  std::string file;
  std::map<std::string, std::string, std::less<>> entries;
  const std::string* Find(std::string_view entry) const;
};

struct TableFileName {
  std::string table;
  std::string locale;
};
// "strings/LocaleTable.en.json" -> {"LocaleTable", "en"}; nullopt for other names.
std::optional<TableFileName> ParseTableFileName(std::string_view path);

// nullopt when the file cannot be used at all; bad entries alone are skipped.
std::optional<StringTable> ParseStringTable(const std::string& file, std::string_view text,
                                            std::vector<TableProblem>& problems);
std::optional<std::vector<Locale>> ParseLocales(const std::string& file, std::string_view text,
                                                std::vector<TableProblem>& problems);
using VariableDeclarations = std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;
std::optional<VariableDeclarations> ParseVariables(const std::string& file, std::string_view text,
                                                   std::vector<TableProblem>& problems);

}  // namespace rt
