#pragma once
// An authoring helper: builds the credits text from licence tables
// (FileName, MadeBy, Link, LICENSE) and sound links from "id__user" lines.
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class Test2 : public rt::Component {
  RT_COMPONENT(Test2)
 public:
  std::string rawStrings;   // per line: a sound id and a user joined by "__"
  std::string linkStrings;  // built by MakeStrings
  std::vector<std::string> lineSplit;
  std::vector<std::string> csvAssets;  // asset paths of licence tables
  std::string totalCreditData;
  int counting = 0;
  std::string soundSitePeopleAddress = "https://sounds.example.org/people/";  // a setting

  void MakeStrings();
  void MakeTotalCreditData();
  // The credit lines of one table's text.
  std::string MakeCreditString(const std::string& csvText);
  // The same without a component (the credits tool): counts rows into `counted`.
  static std::string CreditString(const std::string& csvText, int& counted);
  static std::string LicenseText(const std::string& value);
};
