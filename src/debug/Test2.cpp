/*
 * Turns pasted text into sound links and licence tables into one credits text. The two jobs are
 * separate: MakeStrings cuts rawStrings into lines and appends a link for each usable one, while
 * MakeTotalCreditData reads each table asset and passes its text through MakeCreditString to
 * CreditString. The static functions need no component, so the caller of CreditString supplies the
 * row counter.
 */
#include "debug/Test2.h"

#include "debug/CSVReader.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

RT_REGISTER(Test2) {
  RT_FIELD(rawStrings);
  RT_FIELD(linkStrings);
  RT_FIELD(csvAssets);
  RT_FIELD(soundSitePeopleAddress);
  RT_METHOD(MakeStrings);
  RT_METHOD(MakeTotalCreditData);
}

namespace {
// Empty pieces are dropped. "12__bob" with "__" gives "12" from index 0, then i becomes 4 and the
// rest gives "bob".
std::vector<std::string> SplitDropEmpty(const std::string& s, const std::string& sep) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i <= s.size()) {
    size_t j = s.find(sep, i);
    if (j == std::string::npos) j = s.size();
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j + sep.size();
  }
  return out;
}
}  // namespace

void Test2::MakeStrings() {
  lineSplit.clear();
  size_t i = 0;
  while (i <= rawStrings.size()) {
    size_t j = rawStrings.find('\n', i);
    if (j == std::string::npos) j = rawStrings.size();
    lineSplit.push_back(rawStrings.substr(i, j - i));
    i = j + 1;
  }
  for (const std::string& line : lineSplit) {
    std::vector<std::string> parts = SplitDropEmpty(line, "__");
    // A line needs both a sound id and a user, so blank lines and lines without the separator
    // yield no link.
    if (parts.size() < 2) continue;
    linkStrings += soundSitePeopleAddress + parts[1] + "/sounds/" + parts[0] + "/" + "\n";
  }
}

// "0" gives "CC0 1.0" and "4" gives "CC BY 4.0"; other text is inserted unchecked.
std::string Test2::LicenseText(const std::string& value) { return value == "0" ? "CC0 1.0" : "CC BY " + value + ".0"; }

std::string Test2::MakeCreditString(const std::string& csvText) { return CreditString(csvText, counting); }

std::string Test2::CreditString(const std::string& csvText, int& counted) {
  std::string out;
  bool first = true;
  for (const CSVReader::Row& row : CSVReader::Read(csvText)) {
    // Each entry already ends in a newline, so this one leaves a blank line between entries.
    if (!first) out += "\n";
    first = false;
    out += "\"" + CSVReader::Text(row, "FileName") + "\" by " + CSVReader::Text(row, "MadeBy") + "\n";
    out += CSVReader::Text(row, "Link") + "\n";
    out += "licensed under " + LicenseText(CSVReader::Text(row, "LICENSE")) + "\n";
    ++counted;
  }
  return out;
}

void Test2::MakeTotalCreditData() {
  // CreditString only adds to the counter, so it must restart here.
  counting = 0;
  totalCreditData.clear();
  for (size_t i = 0; i < csvAssets.size(); ++i) {
    std::optional<std::string> text = rt::assets::Read(csvAssets[i]);
    if (!text) {
      rt::LogError("credits: cannot read the licence table '{}'", csvAssets[i]);
      continue;
    }
    if (i) totalCreditData += "\n";
    totalCreditData += MakeCreditString(*text);
  }
  rt::Log("credits: {} entries", counting);
}
