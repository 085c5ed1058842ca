/*
 * Runs the whole app headless on the Demo scene and judges it from outside, by its exit code, its
 * error lines and the screenshot it leaves.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace rt {
namespace {

// Width and height from a PNG's header.
bool PngSize(const std::string& path, int& w, int& h) {
  std::ifstream in(path, std::ios::binary);
  unsigned char b[24];
  if (!in.read(reinterpret_cast<char*>(b), 24)) return false;
  if (b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return false;
  // PNG stores both sizes as big-endian 32-bit numbers, width at byte 16 and height at byte 20: 0,
  // 0, 1, 64 reads as 320.
  w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
  h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
  return true;
}

TEST(Demo, HeadlessRunOfTheDemoSceneWritesAScreenshotWithoutErrors) {
  World::Get().Clear();
  std::string shot = (std::filesystem::temp_directory_path() / "tilescape_demo_test.png").string();
  // A picture left by an earlier run would pass the size check even if this run wrote none.
  std::remove(shot.c_str());
  AppOptions o;
  o.headless = true;
  o.seconds = 1.0;
  o.scene = "Demo";
  o.screenshot = shot;
  o.saveDir = (std::filesystem::temp_directory_path() / "tilescape_demo_save").string();
  int errorsBefore = ErrorLineCount();
  int code;
  {
    // The block destroys the app before the checks, so errors logged during its shutdown count
    // too.
    App app(o);
    code = app.Run();
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ErrorLineCount(), errorsBefore) << "the demo logged errors";
  int w = 0, h = 0;
  ASSERT_TRUE(PngSize(shot, w, h));
  // The play area's 180:320 shape at a whole scale: 360 x 640 gives 115200 on both sides.
  EXPECT_EQ(w * 320, h * 180);
  EXPECT_EQ(w % 180, 0);
  World::Get().Clear();
}

// A text of several words matches whole, in `expect` and in `wait-until`;
// another text still fails the run.
TEST(Demo, ScriptTextChecksReadTheWholeText) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "tilescape_demo_script";
  fs::create_directories(dir);
  auto run = [&](const std::string& script) {
    World::Get().Clear();
    fs::path file = dir / "check.txt";
    std::ofstream(file) << script;
    AppOptions o;
    o.headless = true;
    o.seconds = 5.0;
    o.scene = "Demo";
    o.script = file.string();
    o.saveDir = (dir / "save").string();
    int code;
    {
      App app(o);
      code = app.Run();
    }
    World::Get().Clear();
    return code;
  };
  EXPECT_EQ(run("expect text Canvas/Title Hello, tilescape\nwait-until text Canvas/Title Hello, tilescape 1\n"), 0);
  // The last word is the time limit, so the text looked for is "Hello, world".
  EXPECT_EQ(run("wait-until text Canvas/Title Hello, world 0.2\n"), 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rt
