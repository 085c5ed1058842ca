/*
 * Turns comma-separated text into rows keyed by column name. Read splits the text into lines,
 * takes the first as the header, and passes every later line through Cells and Parse. Quotes stay
 * in the cells until Parse strips them, because Cells needs them to find the splitting commas.
 */
#include "debug/CSVReader.h"

#include <charconv>

#include <fmt/format.h>

// The text after the last break is always added, even when empty: "a\n" gives "a" and "".
std::vector<std::string> CSVReader::Lines(std::string_view s) {
  std::vector<std::string> out;
  std::string cur;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '\r' || c == '\n') {
      out.push_back(cur);
      cur.clear();
      // CR LF and LF CR are one break.
      if (i + 1 < s.size() && (s[i + 1] == '\r' || s[i + 1] == '\n') && s[i + 1] != c) ++i;
      continue;
    }
    cur += c;
  }
  out.push_back(cur);
  return out;
}

std::vector<std::string> CSVReader::Cells(std::string_view line) {
  // A comma splits when an even number of quotes follows it up to the line's end.
  std::vector<size_t> quotesAfter(line.size() + 1, 0);
  // Counts quotes from the end backwards. In a,"b,c" the first comma has two quotes after it and
  // splits; the second has one and stays.
  for (size_t i = line.size(); i-- > 0;) quotesAfter[i] = quotesAfter[i + 1] + (line[i] == '"' ? 1 : 0);
  std::vector<std::string> out;
  std::string cur;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ',' && quotesAfter[i + 1] % 2 == 0) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += line[i];
    }
  }
  out.push_back(cur);
  return out;
}

CSVReader::Value CSVReader::Parse(std::string_view cell) {
  size_t b = 0, e = cell.size();
  while (b < e && cell[b] == '"') ++b;
  while (e > b && cell[e - 1] == '"') --e;
  std::string v;
  for (char c : cell.substr(b, e - b))
    if (c != '\\') v += c;
  const char* first = v.data();
  const char* last = v.data() + v.size();
  if (!v.empty() && v[0] == '+') ++first;  // a leading plus reads as a sign, as people write it
  int n = 0;
  // The whole text must be consumed: "12" is an int, "1.5" stops at the point and becomes a float,
  // "12a" stays text. A whole number too large for int also becomes a float.
  if (auto [p, err] = std::from_chars(first, last, n); err == std::errc() && p == last && first != last) return n;
  float f = 0;
  if (auto [p, err] = std::from_chars(first, last, f, std::chars_format::general);
      err == std::errc() && p == last && first != last)
    return f;
  return v;
}

std::vector<CSVReader::Row> CSVReader::Read(std::string_view data) {
  std::vector<Row> rows;
  std::vector<std::string> lines = Lines(data);
  if (lines.size() <= 1) return rows;
  std::vector<std::string> header = Cells(lines[0]);
  for (size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> cells = Cells(lines[i]);
    // Skips blank lines, including the one after a final line break, and any row whose first cell
    // is empty.
    if (cells.empty() || cells[0].empty()) continue;
    Row row;
    // A short row simply lacks its last columns, and surplus cells are dropped.
    for (size_t j = 0; j < header.size() && j < cells.size(); ++j) row[header[j]] = Parse(cells[j]);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string CSVReader::Text(const Row& row, const std::string& column) {
  auto it = row.find(column);
  if (it == row.end()) return "";
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  if (auto* n = std::get_if<int>(&it->second)) return std::to_string(*n);
  return fmt::format("{}", std::get<float>(it->second));
}
