/*
 * Tests how Image turns its rectangle, sprite and settings into quads and draw commands. Most
 * tests call BuildQuads and compare dst, in play-area units with y down, and uv, a fraction of the
 * sprite with y up; the others call Populate to see the final source rectangle and colour. SetUp
 * gives each test an Image at (20, 40), 100 by 60, and the expected numbers follow from that
 * unless a test resizes it or passes its own rectangle.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "tests/engine/ui/ui_fixture.h"

namespace rt::uitest {
namespace {

// The rectangle starts at (10, 20) and not at the origin, so a source rectangle that leaves out
// the offset fails the comparison.
SpritePtr MakeSprite(float w, float h, SpriteBorder border = {}) {
  auto s = std::make_shared<Sprite>();
  s->name = "test";
  s->rect = {10, 20, w, h};
  s->border = border;
  return s;
}

// Overlapping quads count twice here, so a comparison with the expected area also catches
// overlaps.
float Area(const std::vector<ImageQuad>& qs) {
  float a = 0;
  for (auto& q : qs) a += q.dst.w * q.dst.h;
  return a;
}

class ImageTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas("Canvas");
    go = MakeAt(canvas, "Image", {20, 40, 100, 60});
    img = go->AddComponent<Image>();
  }
  GameObject* canvas = nullptr;
  GameObject* go = nullptr;
  Image* img = nullptr;
};

struct LinearFillCase {
  const char* name;
  FillMethod method;
  int origin;
  float amount;
  Rect dst;  // play area
  Rect uv;   // fraction of the sprite, y up
};

TEST_F(ImageTest, LinearFillsCutTheRectangleAndTheSprite) {
  // The kept part stays against the origin edge. A quarter from the right is 25 wide and starts at
  // 20 + 75 = 95, with uv from 0.75. A quarter from the bottom is 15 high and starts at 40 + 45 =
  // 85, but its uv.y is 0 because uv runs upwards.
  const LinearFillCase cases[] = {
      {"horizontal from the left, half", FillMethod::Horizontal, 0, 0.5f, {20, 40, 50, 60}, {0, 0, 0.5f, 1}},
      {"horizontal from the right, quarter", FillMethod::Horizontal, 1, 0.25f, {95, 40, 25, 60}, {0.75f, 0, 0.25f, 1}},
      {"vertical from the bottom, quarter", FillMethod::Vertical, 0, 0.25f, {20, 85, 100, 15}, {0, 0, 1, 0.25f}},
      {"vertical from the top, half", FillMethod::Vertical, 1, 0.5f, {20, 40, 100, 30}, {0, 0.5f, 1, 0.5f}},
      {"full", FillMethod::Horizontal, 0, 1, {20, 40, 100, 60}, {0, 0, 1, 1}},
  };
  img->type = ImageType::Filled;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    auto qs = img->BuildQuads();
    ASSERT_EQ(qs.size(), 1u);
    ExpectRect(qs[0].dst, c.dst);
    ExpectRect(qs[0].uv, c.uv);
  }
  // An empty fill gives no quad at all, not one of zero width.
  img->fillAmount = 0;
  EXPECT_TRUE(img->BuildQuads().empty());
}

TEST_F(ImageTest, FilledDrawsTheMatchingPartOfTheTexture) {
  img->sprite = MakeSprite(40, 30);
  img->type = ImageType::Filled;
  img->fillMethod = FillMethod::Horizontal;
  img->fillAmount = 0.5f;
  UiDrawList list;
  img->Populate(list, 1);
  ASSERT_EQ(list.commands.size(), 1u);
  ExpectRect(list.commands[0].dst, {20, 40, 50, 60});
  ExpectRect(list.commands[0].src, {10, 20, 20, 30});  // left half of the sprite's texture rectangle
  EXPECT_EQ(list.commands[0].sprite, img->sprite);
}

struct RadialCase {
  const char* name;
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  Vec2 filledPoint, emptyPoint;  // fractions of the rectangle, y up
};

TEST_F(ImageTest, RadialFillsSweepFromTheirOrigin) {
  const RadialCase cases[] = {
      // 360 from the bottom, clockwise: the first half is the left half.
      {"360 bottom cw half", FillMethod::Radial360, 0, true, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
      {"360 bottom ccw half", FillMethod::Radial360, 0, false, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
      {"360 top cw quarter", FillMethod::Radial360, 2, true, 0.25f, {0.8f, 0.8f}, {0.2f, 0.8f}},
      {"180 bottom cw half", FillMethod::Radial180, 0, true, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
      {"90 bottom-left cw half", FillMethod::Radial90, 0, true, 0.5f, {0.1f, 0.9f}, {0.9f, 0.1f}},
      {"90 bottom-left ccw half", FillMethod::Radial90, 0, false, 0.5f, {0.9f, 0.1f}, {0.1f, 0.9f}},
  };
  img->type = ImageType::Filled;
  Rect r{20, 40, 100, 60};
  // Turns a y-up fraction into a play-area point, so y is flipped: (0.8, 0.8) becomes (100, 52),
  // near the top of the rectangle.
  auto covered = [&](const std::vector<ImageQuad>& qs, Vec2 f) {
    Vec2 p{r.x + f.x * r.w, r.y + (1 - f.y) * r.h};
    for (auto& q : qs)
      if (q.dst.Contains(p)) return true;
    return false;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->fillAmount = c.amount;
    auto qs = img->BuildQuads();
    EXPECT_TRUE(covered(qs, c.filledPoint));
    EXPECT_FALSE(covered(qs, c.emptyPoint));
    // The filled area follows the amount (radial fills are exact on the cell grid for these).
    float expected = r.w * r.h * c.amount;
    // Half of a 90-degree fill ends on the rectangle's diagonal, so it covers 3000 of the 6000
    // square units. A true 45-degree cut would cover only 60 * 60 / 2 = 1800, far outside the
    // tolerance of 180.
    if (c.method == FillMethod::Radial90) expected = r.w * r.h * 0.5f;
    EXPECT_NEAR(Area(qs), expected, r.w * r.h * 0.03f);
    for (auto& q : qs) {
      EXPECT_GE(q.dst.x, r.x - 1e-3f);
      EXPECT_LE(q.dst.x + q.dst.w, r.x + r.w + 1e-3f);
    }
  }
}

TEST_F(ImageTest, RadialFillOfASpriteFollowsItsTexels) {
  // With an even width the centre falls between two texels, so each row splits exactly into 9 and
  // 9 and uv.w is 9 / 18.
  img->sprite = MakeSprite(18, 18);
  img->type = ImageType::Filled;
  img->fillMethod = FillMethod::Radial360;
  img->fillAmount = 0.5f;
  auto qs = img->BuildQuads();
  EXPECT_EQ(qs.size(), 18u);  // one run of 9 texels on each of the 18 rows
  for (auto& q : qs) EXPECT_NEAR(q.uv.w, 0.5f, 1e-5);
}

TEST_F(ImageTest, SlicedKeepsCornersAndStretchesTheRest) {
  img->sprite = MakeSprite(9, 9, {3, 3, 3, 3});
  img->type = ImageType::Sliced;
  // Quads come row by row from the bottom left, so index 4 is the centre. Borders of 3 leave it 30
  // - 6 = 24 by 12 - 6 = 6, and the bottom row has dst.y 9 because dst runs downwards.
  auto qs = img->BuildQuads({0, 0, 30, 12});
  ASSERT_EQ(qs.size(), 9u);
  ExpectRect(qs[0].dst, {0, 9, 3, 3});    // bottom-left corner
  ExpectRect(qs[4].dst, {3, 3, 24, 6});   // centre
  ExpectRect(qs[8].dst, {27, 0, 3, 3});   // top-right corner
  ExpectRect(qs[4].uv, {1.0f / 3, 1.0f / 3, 1.0f / 3, 1.0f / 3});

  img->fillCenter = false;
  EXPECT_EQ(img->BuildQuads({0, 0, 30, 12}).size(), 8u);
  img->fillCenter = true;

  // Smaller than its borders: the borders shrink in proportion, the middle disappears.
  qs = img->BuildQuads({0, 0, 4, 4});
  // Borders of 3 + 3 = 6 do not fit into 4, so each shrinks to 2 and only the four corners are
  // left.
  ASSERT_EQ(qs.size(), 4u);
  for (auto& q : qs) {
    EXPECT_NEAR(q.dst.w, 2, 1e-4);
    EXPECT_NEAR(q.dst.h, 2, 1e-4);
  }

  // Without borders it is a simple image.
  img->sprite = MakeSprite(9, 9);
  EXPECT_EQ(img->BuildQuads({0, 0, 30, 12}).size(), 1u);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteByThePivot) {
  img->sprite = MakeSprite(20, 10);
  img->preserveAspect = true;
  auto* rt = go->GetComponent<RectTransform>();
  // A 2:1 sprite in a 40 by 40 box is drawn 40 by 20, and the pivot decides where the 20 spare
  // units of height go.
  rt->sizeDelta = {40, 40};  // at (20, 40), pivot top-left
  auto qs = img->BuildQuads();
  ASSERT_EQ(qs.size(), 1u);
  ExpectRect(qs[0].dst, {20, 40, 40, 20});  // pivot (0, 1): stays at the top
  rt->pivot = {0.5f, 0.5f};
  // Moving the pivot alone would shift the box. This position is the centre of the same box, 20 +
  // 20 across and 40 + 20 down, negative because anchored positions run upwards. The spare height
  // now splits 10 and 10, so the quad starts at y 50.
  rt->anchoredPosition = {40, -60};
  qs = img->BuildQuads();
  ExpectRect(qs[0].dst, {20, 50, 40, 20});  // centred
  img->SetNativeSize();
  EXPECT_EQ(rt->Size(), Vec2(20, 10));
}

TEST_F(ImageTest, ColourTintAndGroupAlphaMultiply) {
  img->color = {1, 0.5f, 0.5f, 0.8f};
  img->tint = {0.5f, 1, 1, 1};
  UiDrawList list;
  // Each channel is colour times tint, and alpha also takes the group factor passed here: 0.8 * 1
  // * 0.5 = 0.4.
  img->Populate(list, 0.5f);
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].color, Color(0.5f, 0.5f, 0.5f, 0.4f));
  EXPECT_EQ(list.commands[0].sprite, nullptr);  // no sprite: a plain colour
  list.Clear();
  // A fully transparent image adds no command, though the event tests show that it still blocks
  // hits.
  img->color.a = 0;
  img->Populate(list, 1);
  EXPECT_TRUE(list.commands.empty());
}

}  // namespace
}  // namespace rt::uitest
