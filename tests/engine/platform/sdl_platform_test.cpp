#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/platform.h"

namespace rt {
namespace {

// The real platform on SDL's dummy video and audio drivers: no display needed.
class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_AUDIODRIVER");
  }
};

TEST_F(SdlPlatformTest, OpensAWindowThatDrawsAndReadsBack) {
  PlatformOptions o;
  o.saveDir = (std::filesystem::temp_directory_path() / "tilescape-sdl-save").string();
  auto p = Platform::CreateSdl(o);
  if (!p) GTEST_SKIP() << "SDL dummy video driver not available";
  EXPECT_FALSE(p->IsHeadless());
  EXPECT_EQ(p->WindowSize(), (Vec2i{540, 960}));
  EXPECT_EQ(p->SaveFolder(), o.saveDir);
  EXPECT_FALSE(p->SystemLanguage().empty());
  GraphicsDevice& g = p->Graphics();
  EXPECT_EQ(g.OutputSize(), (Vec2i{540, 960}));
  g.BeginFrame({0, 1, 0, 1});
  g.FillRect({0, 0, 10, 10}, {1, 0, 0, 1});
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(g.ReadPixels(rgba, w, h));  // before Present: the frame is still there
  EXPECT_EQ(rgba[0], 255);
  EXPECT_EQ(rgba[(size_t(20) * w + 20) * 4 + 1], 255);
  g.Present();
  // Window textures upload through one reused conversion buffer: textures of
  // two sizes, and one of them updated again, each show their own pixels.
  const uint8_t redBlue[] = {255, 0, 0, 255, 0, 0, 255, 255};
  const uint8_t blueRed[] = {0, 0, 255, 255, 255, 0, 0, 255};
  const uint8_t green[] = {0, 255, 0, 255};
  GpuTexture wide = g.CreateTexture(2, 1), dot = g.CreateTexture(1, 1);
  ASSERT_TRUE(wide && dot);
  auto drawBoth = [&] {
    g.BeginFrame({0, 0, 0, 1});
    GpuQuad q;
    q.blend = false;
    q.texture = wide;
    q.src = {0, 0, 2, 1};
    q.dst = {0, 0, 20, 10};
    g.Draw(q);
    q.texture = dot;
    q.src = {0, 0, 1, 1};
    q.dst = {0, 10, 10, 10};
    g.Draw(q);
    ASSERT_TRUE(g.ReadPixels(rgba, w, h));
  };
  auto px = [&](int x, int y) { return std::vector<uint8_t>(&rgba[(size_t(y) * w + x) * 4], &rgba[(size_t(y) * w + x) * 4 + 3]); };
  g.UpdateTexture(wide, redBlue);
  g.UpdateTexture(dot, green);
  drawBoth();
  EXPECT_EQ(px(5, 5), (std::vector<uint8_t>{255, 0, 0}));
  EXPECT_EQ(px(15, 5), (std::vector<uint8_t>{0, 0, 255}));
  EXPECT_EQ(px(5, 15), (std::vector<uint8_t>{0, 255, 0}));
  g.UpdateTexture(wide, blueRed);
  drawBoth();
  EXPECT_EQ(px(5, 5), (std::vector<uint8_t>{0, 0, 255}));
  EXPECT_EQ(px(15, 5), (std::vector<uint8_t>{255, 0, 0}));
  EXPECT_EQ(px(5, 15), (std::vector<uint8_t>{0, 255, 0}));
  g.DestroyTexture(wide);
  g.DestroyTexture(dot);
  p->PumpEvents();
  (void)p->TakeEvents();
  // Audio is either the mixer on the dummy device or the recording stand-in.
  auto clip = std::make_shared<PcmClip>();
  clip->name = "beep";
  clip->samples.assign(4410, 1000);
  int ch = p->Audio().Play(clip);
  EXPECT_GE(ch, 0);
  p->Audio().StopAll();
  std::filesystem::remove_all(o.saveDir);
}

}  // namespace
}  // namespace rt
