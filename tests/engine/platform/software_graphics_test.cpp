/*
 * Checks the software renderer and the PNG code by reading back what they really produce. The
 * renderer tests share a fixture that makes a fresh 64 x 32 device for each test, draws between
 * BeginFrame and Present, and compares single pixels. The image test needs no device: it sends
 * pixels through a temporary file and back, then feeds in bad input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/files.h"
#include "engine/platform/graphics.h"
#include "engine/platform/image_io.h"

namespace rt {
namespace {

struct Px {
  uint8_t r, g, b, a;
  bool operator==(const Px&) const = default;
};

class SoftwareGraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g = CreateSoftwareGraphics(64, 32);
    ASSERT_TRUE(g);
  }
  // Copies the whole frame on each call and picks one pixel from rows packed without padding:
  // At(12, 12) on a 64 wide frame starts at byte (12 * 64 + 12) * 4 = 3120.
  Px At(int x, int y) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(g->ReadPixels(rgba, w, h));
    const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  std::unique_ptr<GraphicsDevice> g;
};

TEST_F(SoftwareGraphicsTest, ClearFillClipAndReadBack) {
  EXPECT_EQ(g->OutputSize(), (Vec2i{64, 32}));
  EXPECT_TRUE(g->KeepsFrameAfterPresent());
  g->BeginFrame({0, 0, 1, 1});
  g->FillRect({10, 10, 5, 5}, {1, 0, 0, 1});
  Rect clip{0, 0, 20, 32};
  g->SetClip(&clip);
  // The rectangle covers x 15 to 34, but the clip ends before x = 20, so column 19 turns green and
  // column 20 keeps the clear colour.
  g->FillRect({15, 0, 20, 2}, {0, 1, 0, 1});
  g->SetClip(nullptr);
  g->Present();
  EXPECT_EQ(At(0, 0), (Px{0, 0, 255, 255}));
  EXPECT_EQ(At(12, 12), (Px{255, 0, 0, 255}));
  EXPECT_EQ(At(19, 1), (Px{0, 255, 0, 255}));
  EXPECT_EQ(At(20, 1), (Px{0, 0, 255, 255}));  // clipped away
  g->Resize(100, 50);
  EXPECT_EQ(g->OutputSize(), (Vec2i{100, 50}));
}

TEST_F(SoftwareGraphicsTest, TexturesScaleTintFlipAndBlend) {
  // 2 x 1: red, green.
  const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255};
  GpuTexture t = g->CreateTexture(2, 1);
  ASSERT_NE(t, 0u);
  g->UpdateTexture(t, px);
  g->BeginFrame({0, 0, 0, 1});
  GpuQuad q;
  q.texture = t;
  q.src = {0, 0, 2, 1};
  // Two texels stretched over 8 pixels give each texel 4 columns, so x = 1 samples the first and x
  // = 6 the second.
  q.dst = {0, 0, 8, 4};
  g->Draw(q);
  q.dst = {0, 8, 8, 4};
  q.flipX = true;
  g->Draw(q);
  q.flipX = false;
  q.dst = {0, 16, 8, 4};
  q.color = {1, 1, 1, 0.5f};
  g->Draw(q);
  g->Present();
  EXPECT_EQ(At(1, 1), (Px{255, 0, 0, 255}));
  EXPECT_EQ(At(6, 1), (Px{0, 255, 0, 255}));
  EXPECT_EQ(At(1, 9), (Px{0, 255, 0, 255}));
  EXPECT_EQ(At(6, 9), (Px{255, 0, 0, 255}));
  Px half = At(1, 17);
  // Red at half alpha over black gives 255 * 0.5 = 127.5; the margin allows for either rounding.
  EXPECT_NEAR(half.r, 128, 2);
  // Re-upload replaces the pixels.
  const uint8_t blue[] = {0, 0, 255, 255, 0, 0, 255, 255};
  g->UpdateTexture(t, blue);
  g->BeginFrame({0, 0, 0, 1});
  q.color = {1, 1, 1, 1};
  q.dst = {0, 0, 8, 4};
  g->Draw(q);
  EXPECT_EQ(At(1, 1), (Px{0, 0, 255, 255}));
  EXPECT_EQ(g->Stats().textures, 1);
  g->DestroyTexture(t);
  EXPECT_EQ(g->Stats().textures, 0);
  g->Draw(q);  // a dead handle draws nothing
}

TEST_F(SoftwareGraphicsTest, TextFromTheShippedFont) {
  auto bytes = assets::Read("fonts/NanumSquareR.ttf");
  ASSERT_TRUE(bytes);
  FontHandle f = g->LoadFont(std::make_shared<const std::string>(*bytes), "fonts/NanumSquareR.ttf");
  ASSERT_NE(f, 0u);
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  ASSERT_TRUE(g->MeasureText(f, 16, "A", w1, h1));
  ASSERT_TRUE(g->MeasureText(f, 16, "AAAA", w2, h2));
  EXPECT_GT(w2, w1 * 3);
  EXPECT_GE(g->LineSkip(f, 16), h1 - 2);
  int tw = 0, th = 0, ow = 0, oh = 0;
  GpuTexture t = g->RenderText(f, 16, "가나다", 0, tw, th);
  GpuTexture o = g->RenderText(f, 16, "가나다", 2, ow, oh);
  EXPECT_NE(t, 0u);
  EXPECT_GT(tw, 20);
  // An outline of 2 adds 2 pixels left and 2 right, hence 4.
  EXPECT_EQ(ow, tw + 4);  // the outline grows each side
  EXPECT_EQ(g->RenderText(f, 16, "", 0, tw, th), 0u);
  // A damaged font is refused, not a crash.
  EXPECT_EQ(g->LoadFont(std::make_shared<const std::string>("not a font"), "bad.ttf"), 0u);
  (void)o;
}

TEST(ImageIoTest, PngRoundTripAndBadData) {
  // The last pixel has colour under zero alpha. It must come back as 10, 20, 30, so neither
  // direction may multiply by alpha or clear hidden colour.
  const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 10, 20, 30, 0};
  auto path = (std::filesystem::temp_directory_path() / "tilescape-io-test.png").string();
  std::string err;
  ASSERT_TRUE(SavePng(path, px, 2, 2, err)) << err;
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  DecodedImage img;
  ASSERT_TRUE(DecodeImage(s.str(), img, err)) << err;
  EXPECT_EQ(img.width, 2);
  EXPECT_EQ(img.height, 2);
  EXPECT_EQ(img.rgba, std::vector<uint8_t>(px, px + 16));
  std::filesystem::remove(path);

  EXPECT_FALSE(DecodeImage("definitely not a png", img, err));
  EXPECT_FALSE(err.empty());
  EXPECT_FALSE(DecodeImage("", img, err));
  EXPECT_FALSE(SavePng(path, nullptr, 2, 2, err));
}

}  // namespace
}  // namespace rt
