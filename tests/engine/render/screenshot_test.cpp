/*
 * Runs the renderer on a headless platform and checks the PNG files it saves, the errors it
 * reports and what happens when its device disappears. These are plain tests without the render
 * fixture, so each one clears the shared world and shuts the renderer down itself where needed.
 * The first test goes the whole way from scene to frame to file and decodes the file again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/image_io.h"
#include "engine/platform/platform.h"
#include "tests/engine/render/render_fixture.h"

namespace rt::test {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A window size and the picture size expected from it.
struct ShotCase {
  int w, h;
  int outW, outH;
};

TEST(ScreenshotTest, HeadlessFrameIsSavedAsPngOfAWholeMultiple) {
  // The picture is 180 x 320 times the largest whole factor that fits, and at least 1. For 1920 x
  // 1080, 1080 / 320 gives 3 and 1920 / 180 gives 10, so 3 wins: 540 x 960. For 400 x 1000 the
  // width allows 2: 360 x 640. In 100 x 100 nothing fits, so the factor stays 1.
  const ShotCase cases[] = {
      {180, 320, 180, 320}, {540, 960, 540, 960}, {1920, 1080, 540, 960}, {400, 1000, 360, 640}, {100, 100, 180, 320},
  };
  auto dir = std::filesystem::temp_directory_path() / "tilescape-shot-test";
  std::filesystem::create_directories(dir);
  for (const ShotCase& c : cases) {
    // Names the window size in any failure message from this round.
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    // Otherwise the camera and tile of the previous round would still be in the world.
    World::Get().Clear();
    PlatformOptions o;
    o.width = c.w;
    o.height = c.h;
    auto platform = Platform::CreateNull(o);
    ASSERT_TRUE(platform->IsHeadless());
    ASSERT_TRUE(Renderer::Get().Init(*platform));
    auto* cam = World::Get().CreateObject("Cam")->AddComponent<Camera>();
    cam->backgroundColor = {0, 0, 1, 1};
    // A red tile in the bottom-left corner of the play area.
    auto t = Texture::Create("red", 18, 18);
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 18; ++x) t->SetPixel(x, y, {1, 0, 0, 1});
    t->Apply();
    GameObject* go = World::Get().CreateObject("Tile");
    // Half a tile in from the corner of a 180 x 320 area centred on the origin: -90 + 9 = -81 and
    // -160 + 9 = -151.
    go->transform.SetPosition({-81, -151, 0});
    go->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(t, {0, 0, 18, 18});

    World::Get().Frame(1.0 / 60);  // the Render system draws
    Renderer::Get().Present();
    std::string path = (dir / ("shot_" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png")).string();
    std::string err;
    ASSERT_TRUE(Renderer::Get().SaveScreenshot(path, &err)) << err;

    DecodedImage img;
    ASSERT_TRUE(DecodeImage(ReadFile(path), img, err)) << err;
    EXPECT_EQ(img.width, c.outW);
    EXPECT_EQ(img.height, c.outH);
    // Row 0 is the top of the picture, so the bottom-left corner is at (0, height - 1).
    auto at = [&](int x, int y) {
      const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
      return Rgba8{p[0], p[1], p[2], p[3]};
    };
    // The bars are not in the picture: play-area corners are in it.
    EXPECT_EQ(at(0, img.height - 1), kRed);
    // The camera's background colour; bars left in the picture would show up here instead.
    EXPECT_EQ(at(img.width - 1, 0), kBlue);
    EXPECT_EQ(at(img.width / 2, img.height / 2), kBlue);
    // The platform dies at the end of this round, so the renderer lets go of it first.
    Renderer::Get().Shutdown();
  }
  World::Get().Clear();
  std::filesystem::remove_all(dir);
}

TEST(ScreenshotTest, FailuresAreReportedNotHidden) {
  // An earlier test may have left the shared renderer ready, and this case needs one without a
  // device.
  Renderer::Get().Shutdown();
  std::string err;
  EXPECT_FALSE(Renderer::Get().SaveScreenshot("/tmp/never.png", &err));
  EXPECT_NE(err.find("renderer"), std::string::npos);
  PlatformOptions o;
  o.width = 180;
  o.height = 320;
  auto platform = Platform::CreateNull(o);
  Renderer::Get().Init(*platform);
  // Emptied so that the check below can pass only if the second failure writes its own message.
  err.clear();
  // A folder that cannot be made: a file stands where it would go.
  std::string blocker = (std::filesystem::temp_directory_path() / "ts_shot_blocker").string();
  { std::ofstream(blocker) << "x"; }
  EXPECT_FALSE(Renderer::Get().SaveScreenshot(blocker + "/x/shot.png", &err));
  EXPECT_FALSE(err.empty());
  std::filesystem::remove(blocker);
  Renderer::Get().Shutdown();
}

TEST(ScreenshotTest, RendererForgetsADeviceThatGoesAway) {
  World::Get().Clear();
  // Declared outside the block so that the texture outlives the device it was drawn with.
  auto t = Texture::Create("kept", 2, 2);
  {
    PlatformOptions o;
    o.width = 180;
    o.height = 320;
    auto platform = Platform::CreateNull(o);
    Renderer::Get().Init(*platform);
    auto* r = World::Get().CreateObject("S")->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(t, {0, 0, 2, 2});
    // Draws once so that the device has been used with the texture before it goes away.
    Renderer::Get().DrawFrame();
  }  // platform and its device destroyed without Shutdown
  EXPECT_FALSE(Renderer::Get().IsReady());
  Renderer::Get().DrawFrame();  // harmless
  t.reset();                    // no call into the dead device
  World::Get().Clear();
}

}  // namespace
}  // namespace rt::test
