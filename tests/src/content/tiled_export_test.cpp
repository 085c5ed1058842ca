// The rooms' maps stay valid Tiled maps: Tiled itself (run headless) loads each
// one and writes it back out, and what it writes reads into the same objects.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/files.h"
#include "engine/scene/tiled_map.h"

namespace {

namespace fs = std::filesystem;

bool HaveTiled() { return std::system("command -v tiled >/dev/null 2>&1") == 0; }

TEST(TiledExport, EveryMapRoundTripsThroughTiled) {
  if (!HaveTiled()) GTEST_SKIP() << "tiled is not installed (apt-get install tiled): the maps are not checked against it";
  auto maps = rt::assets::List("maps", ".tmj");
  ASSERT_FALSE(maps.empty());
  fs::path tmp = fs::temp_directory_path() / ("tilescape-tiled-" + std::to_string(getpid()));
  fs::create_directories(tmp);
  std::string root = rt::assets::FindDefaultRoot();
  for (const std::string& map : maps) {
    SCOPED_TRACE(map);
    fs::path out = tmp / fs::path(map).filename();
    // Tilesets embedded, so the copy in another folder needs nothing beside it.
    std::string cmd = "cd '" + tmp.string() + "' && XDG_RUNTIME_DIR='" + tmp.string() +
                      "' QT_QPA_PLATFORM=offscreen tiled --export-map --embed-tilesets json '" +
                      fs::absolute(fs::path(root) / map).string() + "' '" + out.string() + "' >'" +
                      (tmp / "tiled.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "tiled refused the map; see " << (tmp / "tiled.log");
    std::ifstream in(out);
    ASSERT_TRUE(in) << "tiled wrote nothing";
    std::stringstream text;
    text << in.rdbuf();

    rt::TiledMapResult ours = rt::TiledMapObjects(map, "Room");
    rt::TiledMapResult theirs = rt::TiledMapObjectsFromText(text.str(), map, "Room");
    EXPECT_TRUE(ours.errors.empty()) << ours.errors[0];
    EXPECT_TRUE(theirs.errors.empty()) << theirs.errors[0];
    EXPECT_FALSE(ours.objects.empty());
    EXPECT_EQ(ours.objects, theirs.objects);
  }
  fs::remove_all(tmp);
}

}  // namespace
