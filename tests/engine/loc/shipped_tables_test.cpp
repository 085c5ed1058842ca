// Checks the string tables that ship in assets/strings/.
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/loc/localization.h"
#include "engine/loc/localized_string.h"
#include "engine/loc/smart_string.h"

namespace rt {
namespace {

TEST(ShippedTables, LoadCleanAndPassTheCheck) {
  assets::SetSource(std::make_unique<FolderAssetSource>(assets::FindDefaultRoot()));
  Localization loc;
  // The game registers these two; stand-ins let the check see the patterns are sound.
  for (const char* name : {"Capital", "Reul"})
    loc.AddFormatter(name, [](const FormatterCall& c) { return std::optional<std::string>(c.value.ToText()); });
  loc.InitializeNow();
  ASSERT_TRUE(loc.IsDone());
  EXPECT_TRUE(loc.LoadProblems().empty());
  for (const auto& p : loc.CheckTables()) ADD_FAILURE() << p.ToString();

  std::vector<std::string> files;
  for (const StringTable* t : loc.Tables()) files.push_back(t->file);
  EXPECT_FALSE(files.empty());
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
