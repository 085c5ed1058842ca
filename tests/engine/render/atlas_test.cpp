/*
 * Checks how sprite names resolve to frames, both directly through the atlas and through scene
 * files. Each test starts with one small parsed sheet registered as "art/sheet" in the shared
 * atlas. Find stands in a placeholder for a missing name, while TryFind gives null, and the tests
 * rely on that difference. The scene test then loads JSON and reads the resulting components back.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/loader.h"
#include "tests/engine/render/render_fixture.h"

namespace rt::test {
namespace {

// Two sprites with two frames each. Both have a frame called idle0, which makes the short name
// "#idle0" ambiguous on purpose, and the hero and coin sizes differ so that a mix-up shows.
const char* kSheet =
    "palette . transparent\n"
    "palette r #ff0000\n"
    "palette b #0000ff\n"
    "sprite hero\nsize 2 2\npivot 1 0\n"
    "frame idle0\nrr\nrr\n"
    "frame idle1\nbb\nbb\n"
    "sprite coin\nsize 3 1\n"
    "frame spin0\nrbr\n"
    "frame idle0\nbbb\n";

class AtlasTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // The atlas is a singleton, so art and remembered misses from an earlier test could otherwise
    // leak into this one.
    SpriteAtlas::Get().Clear();
    PixelArt art = ParsePixelArt(kSheet, "art/sheet.art");
    ASSERT_TRUE(art.Ok()) << FormatErrors(art.errors);
    SpriteAtlas::Get().AddArt("art/sheet", art);
  }
  void TearDown() override {
    SpriteAtlas::Get().Clear();
    RenderTest::TearDown();
  }
};

TEST_F(AtlasTest, NamesPickFramesOfOneSharedTexture) {
  auto& a = SpriteAtlas::Get();
  SpritePtr idle0 = a.Find("art/sheet#idle0");  // first sprite with the frame wins
  SpritePtr coinIdle = a.Find("art/sheet#coin/idle0");
  // A name without "#" stands for the first frame of the first sprite, here hero/idle0.
  SpritePtr first = a.Find("art/sheet");
  ASSERT_TRUE(idle0 && coinIdle);
  EXPECT_EQ(idle0, a.Find("art/sheet#hero/idle0"));
  EXPECT_EQ(first, idle0);
  EXPECT_NE(coinIdle, idle0);
  EXPECT_EQ(idle0->texture, coinIdle->texture);  // recolouring the sheet changes both
  EXPECT_EQ(idle0->pivot, (Vec2{1, 0}));
  EXPECT_EQ(coinIdle->Size(), (Vec2{3, 1}));
  EXPECT_EQ(idle0->name, "art/sheet#hero/idle0");
  // Frames do not overlap in the texture, and pixels came through.
  EXPECT_EQ(idle0->texture->GetPixel(int(idle0->rect.x), int(idle0->rect.y)), Color(1, 0, 0, 1));
  SpritePtr idle1 = a.Find("art/sheet#idle1");
  EXPECT_EQ(idle1->texture->GetPixel(int(idle1->rect.x), int(idle1->rect.y)), Color(0, 0, 1, 1));
  // Different rectangles of one texture: an overlap would let one frame's pixels overwrite the
  // other's.
  EXPECT_FALSE(idle0->rect.Overlaps(idle1->rect));
  auto names = a.SpriteNames();
  // Two hero frames plus two coin frames; the short forms used above are not listed as extra
  // names.
  EXPECT_EQ(names.size(), 4u);
}

TEST_F(AtlasTest, MissingSpriteIsAPlaceholderLoggedOnce) {
  LogCapture log;
  auto& a = SpriteAtlas::Get();
  SpritePtr p = a.Find("art/sheet#nope");
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->placeholder);
  // Asks for the same missing name again, to show that the repeat adds no second log line.
  a.Find("art/sheet#nope");
  a.Find("art/nofile#x");
  EXPECT_EQ(a.TryFind("art/nofile#x"), nullptr);
  // Handing out a placeholder does not make the name exist.
  EXPECT_FALSE(a.Exists("art/sheet#nope"));
  int nope = 0, nofile = 0;
  for (auto& l : log.Lines()) {
    // Adds 1 for each line that mentions the name, so the totals count log lines, not lookups.
    nope += l.find("art/sheet#nope") != std::string::npos;
    nofile += l.find("art/nofile#x") != std::string::npos;
  }
  EXPECT_EQ(nope, 1);
  EXPECT_EQ(nofile, 1);
}

TEST_F(AtlasTest, ShippedArtLoadsFromAssets) {
  SpriteAtlas::Get().LoadAll();
  EXPECT_TRUE(SpriteAtlas::Get().Errors().empty()) << FormatErrors(SpriteAtlas::Get().Errors());
  // TryFind rather than Find: a placeholder is not null and would pass the ASSERT below even if
  // the art were missing.
  SpritePtr hero = SpriteAtlas::Get().TryFind("art/demo#idle0");
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->Size(), (Vec2{18, 18}));
  EXPECT_TRUE(hero->texture->HasPaletteIndices());
}

TEST_F(AtlasTest, SceneFilesNameSpritesAndRendererFields) {
  // One scene covers a renderer with its fields set and one with a missing sprite, next to a
  // sorting group and a camera. The missing sprite must not fail the load, whereas the malformed
  // scene at the end must.
  SortingLayers::Set({"Back", "Default"});
  const char* scene = R"({"format": 1, "objects": [
    {"name": "Hero", "position": [0, 0], "components": [{"type": "SpriteRenderer",
      "sprite": "art/sheet#idle1", "color": "#ff000080", "flipX": true, "sortingLayerName": "Back",
      "sortingOrder": 4, "drawMode": "Sliced", "size": [30, 12], "enabled": false}]},
    {"name": "Ghost", "components": [{"type": "SpriteRenderer", "sprite": "art/sheet#missing"}]},
    {"name": "Empty", "components": [{"type": "SpriteRenderer", "sprite": ""}]},
    {"name": "Group", "components": [{"type": "SortingGroup", "sortingOrder": 2}]},
    {"name": "Cam", "components": [{"type": "Camera", "orthographicSize": 80, "backgroundColor": "#336699"}]}]})";
  LogCapture log;
  std::string err;
  ASSERT_TRUE(SceneLoader::LoadFromText("S", scene, "S.json", LoadMode::Additive, &err)) << err;
  auto* r = World::Get().FindByPath("Hero")->GetComponent<SpriteRenderer>();
  EXPECT_EQ(r->sprite, SpriteAtlas::Get().Find("art/sheet#idle1"));
  // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(r->color.a, 128 / 255.0f, 1e-4);
  EXPECT_TRUE(r->flipX);
  EXPECT_EQ(r->sortingLayerName, "Back");
  EXPECT_EQ(r->sortingOrder, 4);
  EXPECT_EQ(r->drawMode, SpriteDrawMode::Sliced);
  EXPECT_EQ(r->size, (Vec2{30, 12}));
  EXPECT_FALSE(r->Enabled());
  auto* ghost = World::Get().FindByPath("Ghost")->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(ghost->sprite);
  EXPECT_TRUE(ghost->sprite->placeholder);
  // The message leads from file to object to field, so a bad name can be traced to its place in
  // the scene.
  EXPECT_TRUE(log.Contains("S.json: Ghost: SpriteRenderer.sprite: missing sprite 'art/sheet#missing'"));
  EXPECT_EQ(World::Get().FindByPath("Empty")->GetComponent<SpriteRenderer>()->sprite, nullptr);
  EXPECT_EQ(World::Get().FindByPath("Group")->GetComponent<SortingGroup>()->sortingOrder, 2);
  EXPECT_EQ(Camera::main()->orthographicSize, 80);

  const char* bad = R"({"format": 1, "objects": [
    {"name": "X", "components": [{"type": "SpriteRenderer", "sprite": 5, "drawMode": "Tiled"}]}]})";
  // Two faults in one component, a number as the sprite and a draw mode that is not accepted. Both
  // must appear in err, so loading cannot stop at the first.
  EXPECT_FALSE(SceneLoader::LoadFromText("B", bad, "B.json", LoadMode::Additive, &err));
  EXPECT_NE(err.find("X: SpriteRenderer.sprite"), std::string::npos) << err;
  EXPECT_NE(err.find("Tiled"), std::string::npos) << err;
}

}  // namespace
}  // namespace rt::test
