#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/draw_context.h"
#include "tests/engine/render/render_fixture.h"

namespace rt::test {
namespace {

TEST(TextureTest, PixelsAreAddressedFromTheBottomRow) {
  auto t = Texture::Create("t", 4, 3);
  t->SetPixel(0, 0, {1, 0, 0, 1});  // bottom-left
  t->SetPixel(3, 2, {0, 0, 1, 1});  // top-right
  EXPECT_EQ(t->GetPixel(0, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(t->GetPixel32(3, 2), 0x0000FFFFu);
  // Storage is top row first: the top-right pixel is in the first row.
  const auto& px = t->Pixels();
  EXPECT_EQ(px[3 * 4 + 2], 255);
  EXPECT_EQ(px[(2 * 4 + 0) * 4 + 0], 255);
  // Outside the texture: reads clear, writes nothing.
  t->SetPixel(4, 0, {1, 1, 1, 1});
  t->SetPixel(-1, 0, {1, 1, 1, 1});
  EXPECT_EQ(t->GetPixel(4, 0), Color::Clear());
  EXPECT_EQ(t->Format(), TextureFormat::RGBA32);
  EXPECT_STREQ(TextureFormatName(TextureFormat::DXT5), "DXT5");
}

TEST(TextureTest, UnreadableTextureRefusesPixelAccessAndSaysSoOnce) {
  auto t = Texture::Create("locked", 2, 2);
  t->SetPixel(0, 0, {1, 1, 1, 1});
  t->SetReadable(false);
  LogCapture log;
  t->SetPixel(0, 0, {1, 0, 0, 1});
  t->SetPixel(1, 0, {1, 0, 0, 1});
  t->SetReadable(true);
  EXPECT_EQ(t->GetPixel(0, 0), Color(1, 1, 1, 1));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("locked"));
}

TEST(TextureTest, PaletteIndicesComeFromPixelArt) {
  PixelArt art = ParsePixelArt(
      "palette . transparent\npalette a #ff0000 skin\npalette b #00ff00 cloth\n"
      "size 3 2\nframe f\naab\n.ba\n",
      "art/idx.art");
  ASSERT_TRUE(art.Ok()) << FormatErrors(art.errors);
  SpriteAtlas::Get().Clear();
  SpriteAtlas::Get().AddArt("art/idx", art);
  TexturePtr t = SpriteAtlas::Get().FindTexture("art/idx");
  ASSERT_TRUE(t);
  SpritePtr s = SpriteAtlas::Get().Find("art/idx#f");
  int ox = int(s->rect.x), oy = int(s->rect.y);
  // Bottom row ".ba": index 2 at x = 1, 1 at x = 2.
  EXPECT_EQ(t->PaletteIndex(ox + 0, oy + 0), 0);
  EXPECT_EQ(t->PaletteIndex(ox + 1, oy + 0), 2);
  EXPECT_EQ(t->PaletteIndex(ox + 0, oy + 1), 1);
  auto skin = t->PixelsWithIndex(1);
  ASSERT_EQ(skin.size(), 3u);
  EXPECT_EQ(skin[0], (Vec2i{ox + 2, oy + 0}));
  SpriteAtlas::Get().Clear();
}

class DrawTest : public RenderTest {};

TEST_F(DrawTest, SpriteLandsWhereTheCameraSaysAndApplyReuploads) {
  auto sprite = Solid({1, 0, 0, 1});
  AddSprite("s", sprite, {0, 0, 0});
  Frame f = Draw();
  // 18 x 18 centred on the world origin = the middle of a 180 x 320 window.
  EXPECT_EQ(f.At(81, 151), kRed);
  EXPECT_EQ(f.At(98, 168), kRed);
  EXPECT_EQ(f.At(80, 151), kBlack);
  EXPECT_EQ(f.At(99, 168), kBlack);

  // A changed pixel shows only after Apply.
  sprite->texture->SetPixel(0, 17, {0, 0, 1, 1});  // top-left pixel
  EXPECT_EQ(Draw().At(81, 151), kRed);
  sprite->texture->Apply();
  f = Draw();
  EXPECT_EQ(f.At(81, 151), kBlue);
  EXPECT_EQ(f.At(82, 151), kRed);
}

TEST_F(DrawTest, FlipsScaleRotationAndColour) {
  // Left half red, right half blue.
  auto t = Texture::Create("halves", 4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) t->SetPixel(x, y, x < 2 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
  t->Apply();
  auto s = Sprite::Create(t, {0, 0, 4, 2}, {0, 0});  // pivot bottom-left
  auto* r = AddSprite("s", s, {0, 0, 0});
  Frame f = Draw();
  EXPECT_EQ(f.At(90, 159), kRed);
  EXPECT_EQ(f.At(93, 159), kBlue);

  // flipX and a 180 turn about y both mirror about the pivot: the sprite now ends at x 90.
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way == 0 ? "flipX" : "turn about y");
    if (way == 0) r->flipX = true;
    else r->transform().SetLocalEulerAngles({0, 180, 0});
    f = Draw();
    EXPECT_EQ(f.At(89, 159), kRed);
    EXPECT_EQ(f.At(86, 159), kBlue);
    EXPECT_EQ(f.At(90, 159), kBlack);
    r->flipX = false;
    r->transform().SetLocalEulerAngles({});
  }
  // Both at once cancel out.
  r->flipX = true;
  r->transform().SetLocalEulerAngles({0, 180, 0});
  EXPECT_EQ(Draw().At(90, 159), kRed);
  r->flipX = false;
  r->transform().SetLocalEulerAngles({});

  r->transform().SetLocalScale({2, 2, 1});
  f = Draw();
  EXPECT_EQ(f.At(93, 157), kRed);
  EXPECT_EQ(f.At(94, 157), kBlue);
  EXPECT_EQ(f.At(97, 156), kBlue);
  r->transform().SetLocalScale({1, 1, 1});

  r->color = {1, 1, 1, 0.5f};  // half over black
  Rgba8 c = Draw().At(90, 159);
  EXPECT_NEAR(c.r, 128, 2);
  EXPECT_EQ(c.b, 0);
}

TEST_F(DrawTest, PixelPerfectWorldMatchesDirectDrawingAtWholePositions) {
  Open(540, 960);
  auto* cam = World::Get().CreateObject("Cam")->AddComponent<Camera>();
  cam->backgroundColor = {0, 1, 0, 1};
  auto* a = AddSprite("a", Solid({1, 0, 0, 1}), {-40, 20, 0});
  a->flipX = true;
  AddSprite("b", Solid({0, 0, 1, 1}, 10, 30), {33, -70, 0})->color = {1, 1, 1, 0.5f};
  int id = Renderer::Get().AddOverlayPass(
      [](DrawContext& ctx) { ctx.FillRect({10, 10, 3, 3}, DrawSpace::PlayArea, {1, 1, 1, 1}); });
  Frame direct = Draw();
  Renderer::Get().SetPixelPerfectWorld(true);
  Frame perfect = Draw();
  Renderer::Get().SetPixelPerfectWorld(false);
  Renderer::Get().RemoveOverlayPass(id);
  ASSERT_EQ(direct.rgba.size(), perfect.rgba.size());
  int differ = 0;
  for (size_t i = 0; i < direct.rgba.size(); i += 4)
    differ += direct.rgba[i] != perfect.rgba[i] || direct.rgba[i + 1] != perfect.rgba[i + 1] ||
              direct.rgba[i + 2] != perfect.rgba[i + 2];
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(perfect.At(31, 31), kWhite);  // overlays still drawn at window resolution
}

// 6 x 6: a 2-pixel red frame around blue, sliced at its frame.
std::shared_ptr<Sprite> RedFrameSprite() {
  auto t = Texture::Create("frame", 6, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      t->SetPixel(x, y, (x < 2 || x > 3 || y < 2 || y > 3) ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
  t->Apply();
  auto s = Sprite::Create(t, {0, 0, 6, 6}, {0.5f, 0.5f});
  s->border = {2, 2, 2, 2};
  return s;
}

TEST_F(DrawTest, SlicedSpriteKeepsItsCorners) {
  auto s = RedFrameSprite();
  auto* r = AddSprite("s", s, {0, 0, 0});
  r->drawMode = SpriteDrawMode::Sliced;
  r->size = {40, 20};
  Frame f = Draw();
  // Box x 70..110, y 150..170 in pixels; borders stay 2 wide.
  EXPECT_EQ(f.At(70, 160), kRed);
  EXPECT_EQ(f.At(71, 160), kRed);
  EXPECT_EQ(f.At(72, 160), kBlue);
  EXPECT_EQ(f.At(107, 160), kBlue);
  EXPECT_EQ(f.At(108, 160), kRed);
  EXPECT_EQ(f.At(109, 160), kRed);
  EXPECT_EQ(f.At(110, 160), kBlack);
  EXPECT_EQ(f.At(90, 151), kRed);
  EXPECT_EQ(f.At(90, 152), kBlue);
}

// A frame whose object is scaled keeps its proportions: the borders shrink or
// grow with the object on each axis (a half-size close-up under a doubled
// camera zoom must look as it did, not with double borders over its inside).
TEST_F(DrawTest, SlicedBordersScaleWithTheObject) {
  auto s = RedFrameSprite();
  struct Case {
    Vec2 scale, size;
    int borderX, borderY;  // pixels on screen
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, {80, 40}, 1, 1},
      {{2, 1}, {20, 20}, 4, 2},
      {{1, 2}, {40, 10}, 2, 4},
      {{-1, 1}, {40, 20}, 2, 2},
  };
  for (const Case& c : cases) {
    World::Get().Clear();
    GameObject* parent = World::Get().CreateObject("p");
    parent->transform.SetLocalScale({c.scale.x, c.scale.y, 1});
    auto* r = AddSprite("s", s, {0, 0, 0}, parent);
    r->drawMode = SpriteDrawMode::Sliced;
    r->size = c.size;
    Frame f = Draw();
    const int w = int(c.size.x * std::fabs(c.scale.x)), h = int(c.size.y * std::fabs(c.scale.y));
    const int x0 = 90 - w / 2, y0 = 160 - h / 2;
    SCOPED_TRACE(testing::Message() << "scale " << c.scale.x << "x" << c.scale.y);
    EXPECT_EQ(f.At(x0 + c.borderX - 1, 160), kRed);
    EXPECT_EQ(f.At(x0 + c.borderX, 160), kBlue);
    EXPECT_EQ(f.At(x0 + w - c.borderX - 1, 160), kBlue);
    EXPECT_EQ(f.At(x0 + w - c.borderX, 160), kRed);
    EXPECT_EQ(f.At(90, y0 + c.borderY - 1), kRed);
    EXPECT_EQ(f.At(90, y0 + c.borderY), kBlue);
  }
}

TEST_F(DrawTest, OverlayPassesDrawAfterTheWorldInOrderWithClips) {
  AddSprite("s", Solid({1, 0, 0, 1}, 180, 320), {0, 0, 0});
  std::vector<int> calls;
  auto& r = Renderer::Get();
  auto late = r.AddOverlayPass([&](DrawContext& ctx) {
    calls.push_back(2);
    ctx.PushClip({0, 0, 90, 320});
    ctx.FillRect({0, 0, 180, 10}, DrawSpace::PlayArea, {0, 0, 1, 1});
    // Forgotten pop: the next frame's passes are not clipped by it.
  }, 10);
  auto early = r.AddOverlayPass([&](DrawContext& ctx) {
    calls.push_back(1);
    ctx.FillRect({0, 0, 180, 10}, DrawSpace::PlayArea, {1, 1, 1, 1});
  }, -10);
  Frame f = Draw();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_EQ(f.At(10, 5), kBlue);    // inside the clip: the later pass wins
  EXPECT_EQ(f.At(150, 5), kWhite);  // outside it: the earlier pass shows
  EXPECT_EQ(f.At(150, 50), kRed);   // the world below
  r.RemoveOverlayPass(late);
  r.RemoveOverlayPass(early);
  calls.clear();
  Draw();
  EXPECT_TRUE(calls.empty());
}

TEST_F(DrawTest, ClipsNestByIntersection) {
  Renderer::Get().DrawFrame();
  DrawContext ctx(Renderer::Get(), *device_, Renderer::Get().View(), Renderer::Get().WorldView());
  ctx.PushClip({10, 10, 100, 100});
  ctx.PushClip({50, 50, 100, 100});
  EXPECT_EQ(ctx.CurrentClip(), (Rect{50, 50, 60, 60}));
  ctx.PopClip();
  EXPECT_EQ(ctx.CurrentClip(), (Rect{10, 10, 100, 100}));
  ctx.PopClip();
  EXPECT_EQ(ctx.CurrentClip(), (Rect{0, 0, 180, 320}));
}

TEST_F(DrawTest, TextIsDrawnMeasuredAndCached) {
  Open(540, 960);
  auto& r = Renderer::Get();
  Vec2 shortSize = MeasureText("Hi", 10);
  Vec2 longSize = MeasureText("Hello there", 10);
  Vec2 twoLines = MeasureText("Hi\nHi", 10);
  EXPECT_GT(shortSize.x, 0);
  EXPECT_GT(longSize.x, shortSize.x * 2);
  EXPECT_NEAR(twoLines.x, shortSize.x, 0.5f);
  EXPECT_GT(twoLines.y, shortSize.y * 1.5f);
  // Hangul is covered by the shipped font.
  EXPECT_GT(MeasureText("안녕하세요", 10).x, 20);

  Vec2 drawn;
  auto id = r.AddOverlayPass([&](DrawContext& ctx) {
    drawn = ctx.DrawText("Hello", {10, 10}, 12, {1, 1, 1, 1});
  });
  Frame f = Draw();
  int lit = 0;
  for (int y = 30; y < 30 + 12 * 3 * 2; ++y)
    for (int x = 30; x < 30 + int(drawn.x * 3); ++x) lit += f.At(x, y).r > 128;
  EXPECT_GT(lit, 50);
  EXPECT_NEAR(drawn.x, MeasureText("Hello", 12).x, 0.5f);
  int misses = r.Text().Misses();
  Draw();
  EXPECT_EQ(r.Text().Misses(), misses);  // same text: from the cache
  EXPECT_GT(r.Text().Hits(), 0);
  r.RemoveOverlayPass(id);
}

TEST(TextEstimateTest, WorksWithoutADevice) {
  Renderer::Get().Shutdown();
  Vec2 a = MeasureText("ab", 10);
  Vec2 k = MeasureText("가나", 10);
  EXPECT_FLOAT_EQ(a.x, 10);
  EXPECT_FLOAT_EQ(k.x, 20);
  EXPECT_GT(MeasureText("a\nb", 10).y, a.y);
}

}  // namespace
}  // namespace rt::test
