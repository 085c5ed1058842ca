// Goods records as loaded, their new marks, and palette colouring: which pixels
// a palette writes, the tile pattern parity and the saved palette choices.
#include <gtest/gtest.h>

#include "GameCoreTestWorld.h"
#include "core/ColoringInfo.h"
#include "core/CostumeInformation.h"
#include "core/DataDictionary.h"
#include "core/TilePaintInformation.h"
#include "core/TileSetInformation.h"
#include "custom/MyRoomCategoryButton.h"
#include "custom/MyRoomUi.h"
#include "engine/core/log.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/tilemap.h"
#include "engine/scene/loader.h"
#include "title/TitleController.h"

namespace {

using GType = GoodsInformation::GoodsType;

// Runs each test on a fresh data manager, game manager and goods dictionary, the last one loaded
// from its prefab. Tests may add records to the dictionary and call Init again.
class GoodsPaletteTest : public GameCoreTestWorld {
 protected:
  void SetUp() override {
    GameCoreTestWorld::SetUp();
    dm = MakeDataManager();
    gm = MakeGameManager();
    std::string error;
    // A fatal failure here makes gtest skip the test body, so the pointers below are not used half
    // set up.
    ASSERT_NE(rt::SceneLoader::InstantiatePrefab("DataDictionary", nullptr, &error), nullptr) << error;
    dd = DataDictionary::Instance();
    dd->Init();
  }
  // An unknown id throws from at() and fails the test at once, instead of handing back a null
  // record.
  GoodsInformation* Goods(const std::string& id) { return dd->goodsIdToGoodsInformation.at(id).Get(); }
  DataManager* dm = nullptr;
  GameManager* gm = nullptr;
  DataDictionary* dd = nullptr;
};

// Opaque red packs to 0xFF0000FF whether the bytes are read as RGBA or ABGR, so the pixel checks
// below do not depend on that order.
rt::Color Red() { return rt::Color::FromRGBA8(255, 0, 0, 255); }

TEST(ColoringInfoTest, WritesOnlyTheListedPixelsAndUploadsOncePerIndex) {
  auto tex = rt::Texture::Create("t", 4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, rt::Color::White());
  ColoringInfo info;
  info.defaultTextureColorPositionss.resize(2);
  // (1, 2) is off the diagonal on purpose for the check below: swapped axes would colour (2, 1)
  // instead.
  info.defaultTextureColorPositionss[0].positions = {{0, 0}, {1, 2}};
  info.defaultTextureColorPositionss[1].positions = {{3, 3}};
  int applies = tex->ApplyCount();
  info.SwitchPalette2(tex.get(), 0, Red());
  // Two pixels are written but the count grows by one: the upload belongs to the call, not to the
  // pixel.
  EXPECT_EQ(tex->ApplyCount(), applies + 1);
  int red = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) red += tex->GetPixel32(x, y) == 0xFF0000FFu;
  // The whole texture is counted, so a stray write anywhere shows up as a third red pixel.
  EXPECT_EQ(red, 2);
  EXPECT_EQ(tex->GetPixel32(1, 2), 0xFF0000FFu);
  EXPECT_EQ(tex->GetPixel32(3, 3), 0xFFFFFFFFu) << "another index is left alone";

  struct Case {
    const char* name;
    rt::TextureFormat format;
    bool readable;
    const char* line;
  };
  // Each row spoils one condition and keeps the other good, so the expected log line can come only
  // from the check it names.
  for (const Case& c : {Case{"compressed", rt::TextureFormat::DXT5, true, "Unsupported texture format"},
                        Case{"not readable", rt::TextureFormat::RGBA32, false, "NotReadable!!"}}) {
    SCOPED_TRACE(c.name);
    tex->SetFormat(c.format);
    tex->SetReadable(c.readable);
    rt::LogCapture log;
    int before = tex->ApplyCount();
    info.SwitchPalette2(tex.get(), 1, Red());
    EXPECT_TRUE(log.Contains(c.line));
    EXPECT_EQ(tex->ApplyCount(), before) << "nothing written, nothing uploaded";
    // Both settings are put back before the pixel is read and before the next row starts, so no
    // row inherits the trouble of the one before.
    tex->SetFormat(rt::TextureFormat::RGBA32);
    tex->SetReadable(true);
    EXPECT_EQ(tex->GetPixel32(3, 3), 0xFFFFFFFFu);
  }
}

TEST(ColoringInfoTest, TheWrittenHeroTableMatchesTheSheet) {
  // The tool's table and the game's sheet must agree pixel for pixel.
  rt::TexturePtr sheet = rt::SpriteAtlas::Get().FindTexture("art/hero");
  ASSERT_TRUE(sheet && sheet->HasPaletteIndices());
  ColoringInfo info;
  info.tableFile = "goods/tables/hero_hair.json";
  ASSERT_TRUE(info.EnsureTable());
  // Must stop the test on failure: the loop below indexes entries 8 to 11 without a check of its
  // own.
  ASSERT_EQ(info.defaultTextureColorPositionss.size(), 12u);
  // Table index 8 + i is the hair entry 16 + i of the palette.
  for (int i = 0; i < 4; ++i)
    for (const rt::Vec2i& p : info.defaultTextureColorPositionss[static_cast<size_t>(8 + i)].positions)
      ASSERT_EQ(sheet->PaletteIndex(p.x, p.y), 16 + i) << p.x << "," << p.y;
  // The loop proves that listed pixels are right but would also pass on empty lists. Comparing the
  // count with the sheet's own catches pixels the table leaves out.
  EXPECT_EQ(info.defaultTextureColorPositionss[9].positions.size(), sheet->PixelsWithIndex(17).size());
}

TEST(ColoringInfoTest, ABrokenTableFileIsNamedWithItsPlace) {
  std::vector<ColoringInfo::TextureColorPositions> out;
  std::string error;
  // The outer list goes by palette index and the inner one by pixel. [3] lacks its second number
  // and is pixel 0 of index 1, hence positions[1][0] in the message.
  EXPECT_FALSE(ColoringInfo::ParseTable(R"({"positions": [[[1, 2]], [[3]]]})", "goods/tables/x.json", out, &error));
  EXPECT_NE(error.find("goods/tables/x.json"), std::string::npos);
  EXPECT_NE(error.find("positions[1][0]"), std::string::npos);
}

TEST(TilePaintTest, PatternParityIncludesNegativeCells) {
  rt::World::Get().Clear();
  auto* go = rt::World::Get().CreateObject("Paint");
  auto* paint = go->AddComponent<TilePaintInformation>();
  paint->myTileBase = rt::Tile::Make(nullptr, "A");
  paint->myTileBase2 = rt::Tile::Make(nullptr, "B");
  auto* map = rt::World::Get().CreateObject("Floor")->AddComponent<rt::Tilemap>();
  TileSetInformation area;
  area.tilemap = map;
  // Pivot -1 with size 3 covers x from -1 to 1, and pivot 0 with size 2 covers y 0 and 1. Cell (2,
  // 0) is therefore the first one past the right side.
  area.pivot = {-1, 0};
  area.size = {3, 2};
  paint->myTileType = TilePaintInformation::TileType::fullPatternTile;
  area.SetTile(*paint);
  auto name = [&](rt::Vec2i c) { return map->GetTile(c) ? map->GetTile(c)->name : std::string("-"); };
  for (rt::Vec2i c : {rt::Vec2i{0, 0}, rt::Vec2i{-1, 1}, rt::Vec2i{1, 1}}) EXPECT_EQ(name(c), "A") << c.x << "," << c.y;
  // An even x + y takes the first tile and an odd one the second. For (-1, 0) the sum is -1, and
  // in C++ -1 % 2 is -1, so a test for == 1 would give the wrong tile left of zero.
  for (rt::Vec2i c : {rt::Vec2i{-1, 0}, rt::Vec2i{1, 0}, rt::Vec2i{0, 1}}) EXPECT_EQ(name(c), "B") << c.x << "," << c.y;
  EXPECT_EQ(name({2, 0}), "-") << "outside the area";

  struct Case {
    TilePaintInformation::TileType type;
    rt::Vec2i cell;
    const char* tile;
  };
  using TT = TilePaintInformation::TileType;
  // The horizon rows go by x alone: (-2, 5) has an odd sum yet takes A because x is even. The
  // vertical rows keep x at 4 and change only y. The last row is odd on both axes and still takes
  // A, as the single tile type ignores the second tile.
  for (const Case& c : {Case{TT::horizonPatternTile, {-1, 0}, "B"}, Case{TT::horizonPatternTile, {-2, 5}, "A"},
                        Case{TT::verticalPatternTile, {4, -1}, "B"}, Case{TT::verticalPatternTile, {4, -2}, "A"},
                        Case{TT::oneTile, {-3, -3}, "A"}}) {
    paint->myTileType = c.type;
    rt::TilePtr t = paint->GetMyTile(c.cell);
    EXPECT_EQ(t ? t->name : "-", c.tile) << static_cast<int>(c.type) << " at " << c.cell.x << "," << c.cell.y;
  }
  rt::World::Get().Clear();
}

TEST_F(GoodsPaletteTest, ClothSlotsTakeTheSavedPaletteOrTheirDefault) {
  GoodsInformation* dress = Goods("Dress_Default");
  CostumeInformation* costume = dress->myCostumeInformation.Get();
  rt::Texture* sheet = costume->Sheet();
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(costume->coloringInfo.EnsureTable());
  const rt::Vec2i q = costume->coloringInfo.defaultTextureColorPositionss[9].positions.at(0);
  // Reads the sheet anew at each call, so every check sees the pixel as the latest LoadColor or
  // SetDefaultColor left it.
  auto colourAt = [&] { return sheet->GetPixel(q.x, q.y); };  // cloth slot 0, colour 1
  // The two colours must differ in the game data, or the checks below could not tell a chosen
  // palette from the default.
  rt::Color base = costume->defaultColorGradations[0].colors[1];
  rt::Color rose = Goods("Palette_Rose")->colorGradation.colors[1];

  costume->LoadColor();
  EXPECT_EQ(colourAt(), base) << "empty id: the default";
  dress->SetPaletteId(0, "Palette_Rose");
  EXPECT_EQ(dm->GetString(costume->paletteIdSavers[0].SaveName), "Palette_Rose") << "saved under the saver's own name";
  costume->LoadColor();
  EXPECT_EQ(colourAt(), rose);
  // Paints the sheet only. The saved id is untouched, which is why the next LoadColor brings the
  // rose back.
  costume->SetDefaultColor();
  EXPECT_EQ(colourAt(), base);
  EXPECT_EQ(dress->GetPaletteId(0), "Palette_Rose") << "the default look leaves the choice saved";
  costume->LoadColor();
  EXPECT_EQ(colourAt(), rose);
  dress->SetPaletteId(0, "");
  costume->LoadColor();
  EXPECT_EQ(colourAt(), base) << "back to the default after choosing and clearing";

  dress->SetPaletteId(0, "Palette_Gone");
  // Capture starts after the id is set, so the message that names the missing palette has to come
  // from LoadColor.
  rt::LogCapture log;
  costume->LoadColor();
  EXPECT_EQ(colourAt(), base) << "an unknown palette shows the defaults";
  EXPECT_TRUE(log.Contains("Palette_Gone"));
}

TEST_F(GoodsPaletteTest, NewMarksDecisionTable) {
  auto* tc = rt::World::Get().CreateObject("Title")->AddComponent<TitleController>();
  auto* room = rt::World::Get().CreateObject("RoomUi")->AddComponent<MyRoomUi>();
  auto* tab = rt::World::Get().CreateObject("Tab")->AddComponent<MyRoomCategoryButton>();
  // SetNewFilter has to find the tab on show through these links: title controller, room UI, then
  // the category button whose goods type each row sets.
  room->targetRoomCategoryButton = tab;
  tc->myRoomUi = room;
  struct Case {
    const char* name;
    GameManager::GameState state;
    TitleController::TitlePanelMode mode;
    const char* goods;
    GType roomTab;
    bool typeMark, roomMark, dressMark;
  };
  using S = GameManager::GameState;
  using M = TitleController::TitlePanelMode;
  // The item's own mark is set in every row; the rows differ in the marks above it. In a stage or
  // on the plain title, the type and either the room or the dress are marked. In the room, the
  // room mark is left out, and the type mark too when the tab on show is the item's own.
  const std::vector<Case> cases = {
      {"furniture won in a stage", S::Stage, M::TitleMode, "Stool_Wood", GType::groundObject, true, true, false},
      {"dress won in a stage", S::Stage, M::TitleMode, "Dress_Sailor", GType::groundObject, true, false, true},
      {"furniture on the plain title", S::Title, M::TitleMode, "Stool_Wood", GType::groundObject, true, true, false},
      {"furniture while its tab shows", S::Title, M::RoomMode, "Stool_Wood", GType::groundObject, false, false, false},
      {"furniture while another tab shows", S::Title, M::RoomMode, "Stool_Wood", GType::groundTile, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GoodsInformation* g = Goods(c.goods);
    std::string typeKey = std::string("Customizing.Goods.NewType.") + GoodsInformation::GoodsTypeName(g->myGoodsType);
    // The marks are saved values and the same item serves several rows, so a true left by an
    // earlier row would spoil the expected false of a later one.
    for (const std::string& k : {typeKey, std::string("Customizing.Goods.IsMyRoomNew"),
                                 std::string("Customizing.Goods.IsDressNew"), g->isNewGoodsSaver.SaveName})
      dm->SetBool(k, false);
    g->SetNotInit();
    gm->gameState = c.state;
    // Stage rows run without a title controller, so SetNewFilter must also cope with a null one
    // there.
    gm->titleController = c.state == S::Title ? tc : nullptr;
    tc->titlePanelMode = c.mode;
    tab->myGoodsType = c.roomTab;
    g->SetNewFilter();
    EXPECT_TRUE(dm->GetBool(g->isNewGoodsSaver.SaveName));
    EXPECT_EQ(dm->GetBool(typeKey), c.typeMark);
    EXPECT_EQ(dm->GetBool("Customizing.Goods.IsMyRoomNew"), c.roomMark);
    EXPECT_EQ(dm->GetBool("Customizing.Goods.IsDressNew"), c.dressMark);
  }
}

TEST_F(GoodsPaletteTest, EveryItemHasFlagsOfItsOwn) {
  // One set takes the owned flags, new marks and palette choices together, so a name shared
  // between two kinds of saver is caught as well. Items with a common name would change each
  // other's saved state.
  std::set<std::string> names;
  for (auto& [id, g] : dd->goodsIdToGoodsInformation) {
    EXPECT_TRUE(names.insert(g->isHaveSaver.SaveName).second) << id;
    EXPECT_TRUE(names.insert(g->isNewGoodsSaver.SaveName).second) << id;
    for (const StringSaver* s : g->PaletteSavers()) EXPECT_TRUE(names.insert(s->SaveName).second) << id;
  }
  // Keeps the loop from passing on an empty or badly cut dictionary.
  EXPECT_GE(dd->goodsIdToGoodsInformation.size(), 18u);
}

TEST_F(GoodsPaletteTest, BadRecordsAreRefusedWithTheirPlace) {
  // Builds a record in code and appends it to its type's list, where the next Init finds it. The
  // new mark's name comes from the id and is unique, so a name clash can only come from haveName.
  auto add = [&](const std::string& id, GType type, const std::string& haveName, bool costume) {
    auto* g = rt::World::Get().CreateObject(id)->AddComponent<GoodsInformation>();
    g->myGoodsId = id;
    g->myGoodsType = type;
    g->isHaveSaver.SaveName = haveName;
    g->isNewGoodsSaver.SaveName = "isNewGoods." + id;
    if (costume) g->myCostumeInformation = g->gameObject()->AddComponent<CostumeInformation>();
    dd->goodsTypeInfoDic[type].sortingList.push_back(g);
    return g;
  };
  // Each bad record has one fault: the first has its costume but borrows another item's owned
  // flag, the second has its own flag but no costume. The lamp lacks a costume too and must still
  // be accepted, since that rule does not cover wall objects.
  add("Cap_Shared", GType::hat, "isGoodsHave.Hat_None", true);
  add("Cap_Bare", GType::hat, "isGoodsHave.Cap_Bare", false);
  add("Lamp_Ok", GType::wallObject, "isGoodsHave.Lamp_Ok", false);
  rt::LogCapture log;
  // Second run after the one in SetUp, now with the three added records in the lists.
  dd->Init();
  EXPECT_FALSE(dd->goodsIdToGoodsInformation.count("Cap_Shared")) << "its owned flag would be another item's";
  EXPECT_TRUE(log.Contains("Cap_Shared"));
  // The item already in the list keeps the name and the one appended later is refused; the message
  // names the holder so that both records can be found.
  EXPECT_TRUE(log.Contains("is already used by goods 'Hat_None'"));
  EXPECT_FALSE(dd->goodsIdToGoodsInformation.count("Cap_Bare"));
  EXPECT_TRUE(log.Contains("Cap_Bare/") || log.Contains("Cap_Bare: goods")) << "named with its place";
  EXPECT_TRUE(dd->goodsIdToGoodsInformation.count("Lamp_Ok")) << "room goods need no costume record";
  // A refused item never becomes owned through the table.
  auto& hats = dd->goodsTypeInfoDic[GType::hat].sortingList;
  // Being absent from the id map is not enough: code that walks the type's list would still reach
  // the item, so it must be gone from there too.
  EXPECT_TRUE(std::none_of(hats.begin(), hats.end(), [](auto& r) { return r->myGoodsId == "Cap_Shared"; }));
}

// Floor paints share one art file; a palette written into one paint's pixels
// must not show on another paint's tiles or icons.
TEST_F(GoodsPaletteTest, EachPaintColoursOnlyItsOwnSheet) {
  GoodsInformation* boardsGoods = Goods("Ground_Default");
  GoodsInformation* checkGoods = Goods("Ground_Checker");
  TilePaintInformation* boards = boardsGoods->myTilePaint.Get();
  TilePaintInformation* check = checkGoods->myTilePaint.Get();
  ASSERT_TRUE(boards && check && boards->coloringSprite && check->coloringSprite);
  // Holds the file's texture from before the colouring, so it can still be compared once the paint
  // has moved to another one.
  rt::TexturePtr shared = boards->coloringSprite->texture;
  ASSERT_EQ(shared, check->coloringSprite->texture) << "the fixture needs two paints of one file";
  ASSERT_TRUE(boards->coloringInfo.EnsureTable());
  ASSERT_FALSE(boards->coloringInfo.defaultTextureColorPositionss.empty());
  rt::Vec2i p = boards->coloringInfo.defaultTextureColorPositionss[0].positions.at(0);
  uint32_t before = shared->GetPixel32(p.x, p.y);
  // If the pixel were red already, the write below could not be seen.
  ASSERT_NE(before, 0xFF0000FFu);

  ColorGradation red;
  // All four entries are red, so the result does not depend on which of them index 0 picks.
  red.colors = {Red(), Red(), Red(), Red()};
  // The first colouring gives the paint a texture of its own, and the red goes there instead of
  // into the shared one.
  boards->ColoringPalette(0, red);

  rt::TexturePtr own = boards->coloringSprite->texture;
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->GetPixel32(p.x, p.y), 0xFF0000FFu);
  EXPECT_EQ(shared->GetPixel32(p.x, p.y), before) << "the file's sheet is left alone";
  EXPECT_EQ(check->coloringSprite->texture->GetPixel32(p.x, p.y), before) << "another paint keeps its colours";
  // Everything the paint draws reads its own sheet: the room's tiles and both icons.
  auto* tile = dynamic_cast<rt::Tile*>(boards->myTileBase.get());
  // The cast gives null for another kind of tile, and this stops the test before the sprite is
  // read.
  ASSERT_TRUE(tile && tile->sprite);
  EXPECT_EQ(tile->sprite->texture, own);
  ASSERT_TRUE(boardsGoods->myIcon && boardsGoods->bigIcon);
  EXPECT_EQ(boardsGoods->myIcon->texture, own);
  EXPECT_EQ(boardsGoods->bigIcon->texture, own);
  // The other paint's icon must not be switched over along with this one's.
  EXPECT_NE(checkGoods->myIcon->texture, own);
  // Once only: a second colouring writes into the same copy.
  boards->LoadColor();
  EXPECT_EQ(boards->coloringSprite->texture, own);
  // No palette id is saved for this paint in the test, so LoadColor covers the red with the
  // defaults.
  EXPECT_NE(own->GetPixel32(p.x, p.y), 0xFF0000FFu) << "back to its own (default) colours";
}

}  // namespace
