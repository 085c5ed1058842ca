// Asset paths stay inside the asset folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/files.h"

namespace {

TEST(FolderAssetSource, PathsCannotLeaveTheAssetFolder) {
  // mkdtemp overwrites the X's in place, so the template has to be a writable array.
  char pattern[] = "/tmp/tilescape_assets_XXXXXX";
  std::string root = ::mkdtemp(pattern);
  std::filesystem::create_directories(root + "/assets/scenes");
  std::ofstream(root + "/assets/scenes/A.json") << "inside";
  std::ofstream(root + "/secret.txt") << "outside";
  rt::FolderAssetSource src(root + "/assets");

  EXPECT_EQ(src.Read("scenes/A.json").value_or(""), "inside");
  EXPECT_TRUE(src.Exists("scenes/A.json"));
  // The count 15 keeps the embedded zero byte and the x after it; without it the string would end
  // at 13 characters and name the real file.
  for (const std::string& path : {root + "/secret.txt", std::string("../secret.txt"), std::string("scenes/../../secret.txt"),
                                  std::string("/etc/passwd"), std::string("scenes"), std::string(""),
                                  std::string("scenes/A.json\0x", 15)}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(src.Read(path).has_value());
    EXPECT_FALSE(src.Exists(path));
  }
  EXPECT_TRUE(src.List("/", ".txt").empty());
  // The root holds secret.txt directly, so an empty list here cannot come from a lack of matches.
  EXPECT_TRUE(src.List(root, ".txt").empty());
  std::filesystem::remove_all(root);
}

}  // namespace
