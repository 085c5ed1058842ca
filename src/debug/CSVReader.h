#pragma once
// Reads the comma-separated tables the credits are built from: a header row of
// column names, then one row a line. Cells may be double-quoted (commas inside
// quotes stay in the cell); backslashes are dropped; whole numbers, decimal
// numbers and texts are told apart the same way on every locale.
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class CSVReader {
 public:
  using Value = std::variant<int, float, std::string>;
  using Row = std::map<std::string, Value>;

  static std::vector<Row> Read(std::string_view data);
  // The lines of `data`, split at CR LF, LF CR, LF or CR.
  static std::vector<std::string> Lines(std::string_view data);
  // The cells of one line, split at commas outside double quotes.
  static std::vector<std::string> Cells(std::string_view line);
  static Value Parse(std::string_view cell);
  // A cell as text ("" for a missing column); numbers as they would print.
  static std::string Text(const Row& row, const std::string& column);
};
