// Checks the string tables that ship in assets/strings/.
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/loc/localization.h"
#include "engine/loc/localized_string.h"

namespace rt {
namespace {

TEST(ShippedTables, LoadCleanAndPassTheCheck) {
  assets::SetSource(std::make_unique<FolderAssetSource>(assets::FindDefaultRoot()));
  Localization loc;
  loc.InitializeNow();
  ASSERT_TRUE(loc.IsDone());
  EXPECT_TRUE(loc.LoadProblems().empty());
  for (const auto& p : loc.CheckTables()) ADD_FAILURE() << p.ToString();

  std::vector<std::string> files;
  for (const StringTable* t : loc.Tables()) files.push_back(t->file);
  EXPECT_EQ(files, (std::vector<std::string>{"strings/LocaleTable.en.json", "strings/LocaleTable.ko.json"}));
  ASSERT_NE(loc.GetLocale("en"), nullptr);
  ASSERT_NE(loc.GetLocale("ko"), nullptr);
  EXPECT_EQ(loc.GetLocale("ko")->name, "Korean");
  for (const char* code : {"en", "ko"}) {
    ASSERT_NE(loc.FindTable(kDefaultStringTable, code), nullptr) << code;
    ASSERT_TRUE(loc.SetSelectedLocale(code));
    EXPECT_EQ(LocalizedString().GetLocalizedString(loc), "");
  }
  // The variables the game's messages insert exist in the group.
  for (const char* v : {"itemName", "article", "stageName", "schoolHeroName"}) EXPECT_TRUE(loc.Global().Has(v)) << v;
  assets::SetSource(nullptr);
}

}  // namespace
}  // namespace rt
