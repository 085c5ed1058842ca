// The personal-room editor and the furniture tutorial: tab and grid layout,
// paint taps, placing mode only in room mode, and the tutorial's ghost.
#include <gtest/gtest.h>

#include "../stage/build/BuildTestWorld.h"
#include "core/DataDictionary.h"
#include "core/GoodsEquipInformation.h"
#include "core/PoolingDictionary.h"
#include "core/PoolingManagerUIBase.h"
#include "custom/BuildObjectTile.h"
#include "custom/ColorSetWindow.h"
#include "custom/MyRoomCategoryButton.h"
#include "custom/MyRoomController.h"
#include "custom/MyRoomGoodsButton.h"
#include "custom/MyRoomTileDrawer.h"
#include "custom/MyRoomTrashCan.h"
#include "custom/MyRoomUi.h"
#include "custom/PaletteModeButton.h"
#include "custom/TutorialFurniture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tilemap.h"
#include "engine/scene/loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "stage/build/BuildDrag.h"
#include "stage/build/BuildObjectSkinController.h"
#include "stage/hero/Hero.h"
#include "stage/hud/UIManager.h"
#include "title/TitleController.h"

namespace {

using G = GoodsInformation::GoodsType;

// Seven buttons go to a row, 23 apart both ways, starting at (17, -14). Index 21 is column 0 of
// row 3, so its y is -14 - 3 * 23 = -83.
TEST(MyRoomLayout, GridPositionsAndHeights) {
  struct Case {
    int index;
    rt::Vec2 position;
  } positions[] = {{0, {17, -14}}, {6, {155, -14}}, {7, {17, -37}}, {8, {40, -37}}, {21, {17, -83}}};
  for (const auto& c : positions) EXPECT_EQ(MyRoomGoodsButton::PositionOf(c.index), c.position) << c.index;
  struct Height {
    // Rows round up, so 7 buttons need one row and 8 need two. One to three rows give 23 * rows +
    // 1 (24, 47, 70), while four and five give 23 * rows + 3 (95, 118), so one linear formula does
    // not fit the table.
    int n;
    float height;
  } heights[] = {{0, 0}, {1, 24}, {7, 24}, {8, 47}, {21, 70}, {22, 95}, {28, 95}, {29, 118}};
  for (const auto& c : heights) EXPECT_EQ(MyRoomUi::GridHeight(c.n), c.height) << c.n;
}

// Builds the room editor by hand on top of the stage-building world: real goods data, a title
// object, five tabs, a pooled shelf of goods buttons and the tutorial. A test owns its goods
// first, then calls ui->Init(), because the tabs and the shelf are built from what is owned, and
// then taps through SetTargetButton or ClickGoodsButton.
class MyRoomEditorTest : public BuildTestWorld {
 protected:
  // The dictionary is loaded before the first Own call, which looks goods up through dd. A failed
  // ASSERT in SetUp skips the test body, so tests may use dd and ui unchecked.
  void SetUp() override {
    BuildTestWorld::SetUp();
    gm->gameState = GameManager::GameState::Title;
    std::string error;
    ASSERT_NE(rt::SceneLoader::InstantiatePrefab("DataDictionary", nullptr, &error), nullptr) << error;
    dd = DataDictionary::Instance();
    dd->Init();
    rt::World::Get().CreateObject("Pools")->AddComponent<PoolingDictionary>()->Init();
    auto* titleObj = rt::World::Get().CreateObject("Title");
    title = titleObj->AddComponent<TitleController>();
    // Switched off before a frame runs, so that the title's own start-up does not take over.
    title->SetEnabled(false);
    room = titleObj->AddComponent<MyRoomController>();
    auto* drawer = titleObj->AddComponent<MyRoomTileDrawer>();
    drawer->groundBuildTile = rt::World::Get().CreateObject("GroundBuild")->AddComponent<rt::Tilemap>();
    drawer->carpetTile = rt::World::Get().CreateObject("CarpetMap")->AddComponent<rt::Tilemap>();
    title->myRoomController = room;
    title->myRoomTileDrawer = drawer;
    gm->titleController = title;
    auto* hub = rt::World::Get().CreateObject("UIHub");
    hub->AddComponent<rt::Canvas>();
    hub->AddComponent<rt::RectTransform>();
    hub->AddComponent<UIManager>();
    canvas = rt::World::Get().CreateObject("RoomUI");
    canvas->AddComponent<rt::Canvas>();
    canvas->AddComponent<rt::RectTransform>();
    ui = canvas->AddComponent<MyRoomUi>();
    ui->myRoomController = room;
    title->myRoomUi = ui;
    // This order is the order of the tabs from left to right, and the first tab is selected at
    // start. The placing mode test relies on it when it swaps entries 0 and 2, groundTile and
    // groundObject.
    for (G t : {G::groundTile, G::wallTile, G::groundObject, G::wallObject, G::carpet}) {
      auto* tabObj = rt::World::Get().CreateObject("Tab", canvas);
      tabObj->AddComponent<rt::RectTransform>();
      auto* tab = tabObj->AddComponent<MyRoomCategoryButton>();
      tab->myGoodsType = t;
      tab->myRoomUi = ui;
      tab->iconImg = rt::World::Get().CreateObject("Icon", tabObj)->AddComponent<rt::Image>();
      ui->myRoomCategoryButtons.emplace_back(tab);
    }
    auto* content = rt::World::Get().CreateObject("Content", canvas);
    ui->contentsTrf = content->AddComponent<rt::RectTransform>();
    auto* pool = content->AddComponent<PoolingManagerUIBase>();
    auto* buttonObj = rt::World::Get().CreateObject("Button", content);
    buttonObj->SetActive(false);
    buttonObj->AddComponent<rt::RectTransform>();
    auto* button = buttonObj->AddComponent<MyRoomGoodsButton>();
    button->myRoomUi = ui;
    pool->poolObject = button;
    pool->myTrf = content;
    ui->myRoomGoodsButtonPoolManger = pool;
    ui->targetIconTrf = rt::World::Get().CreateObject("Marker", content)->AddComponent<rt::RectTransform>();
    // The tutorial and its can.
    auto* tutObj = rt::World::Get().CreateObject("Tutorial", canvas);
    tutorial = tutObj->AddComponent<TutorialFurniture>();
    tutorial->panelObj = rt::World::Get().CreateObject("Panel", tutObj);
    tutorial->panelObj->SetActive(false);
    auto* fingerObj = rt::World::Get().CreateObject("Finger");
    tutorial->tutorialFinger = fingerObj->AddComponent<TutorialFurnitureFinger>();
    auto* canObj = rt::World::Get().CreateObject("Can", canvas);
    auto* can = canObj->AddComponent<MyRoomTrashCan>();
    can->myTrf = canObj->AddComponent<rt::RectTransform>();
    tutorial->tutorialTrashCan = can;
    room->tutorialFurniture = tutorial;
    Own("Ground_Default");  // the defaults are owned from the first start on
    Own("Wall_Default");
    // Loaded once the default paints are owned, so that a test starts with Ground_Default as the
    // laid floor.
    dm->wallEquipInformation.LoadGoodsId(false);
    dm->groundEquipInformation.LoadGoodsId(false);
  }

  // The id must exist in the DataDictionary prefab, as the lookup result is used directly.
  // Ownership adds up over a test, across repeated ui->Init() calls.
  void Own(const char* id) { dd->GetGoodsInformationById(id)->AddHaveThis(false); }
  MyRoomCategoryButton* Tab(G t) { return ui->GetButtonByType(t); }
  // Buttons on the shelf in pool order, so element 1 is the one at grid index 1. Fetch the list
  // again after a tab change, since the shelf is refilled for the new type.
  std::vector<MyRoomGoodsButton*> Buttons() {
    std::vector<MyRoomGoodsButton*> out;
    for (auto& r : ui->myRoomGoodsButtonPoolManger->popList)
      if (auto* b = dynamic_cast<MyRoomGoodsButton*>(r.Get())) out.push_back(b);
    return out;
  }
  // Sets the mode and nothing else. The editor reacts at the next ui->Init(), ui->Renewal() or
  // SetTargetButton, so one of them has to follow.
  void RoomMode(bool on) {
    title->titlePanelMode = on ? TitleController::TitlePanelMode::RoomMode : TitleController::TitlePanelMode::TitleMode;
  }

  DataDictionary* dd = nullptr;
  TitleController* title = nullptr;
  MyRoomController* room = nullptr;
  rt::GameObject* canvas = nullptr;
  MyRoomUi* ui = nullptr;
  TutorialFurniture* tutorial = nullptr;
};

// One fixture serves all three cases and ownership carries over: by the third, the sofa and the
// clock of the second are still owned, so the rose carpet completes the set of five tabs.
// Reordering the cases changes what they should show.
TEST_F(MyRoomEditorTest, TabsOnlyForOwnedTypesTwentyNineApart) {
  struct Case {
    const char* name;
    std::vector<const char*> own;
    std::vector<G> shown;
  } cases[] = {
      {"defaults: the two paints", {}, {G::groundTile, G::wallTile}},
      {"no carpet owned: no carpet tab", {"Sofa_Two", "Clock_Wall"}, {G::groundTile, G::wallTile, G::groundObject, G::wallObject}},
      {"a carpet and no wall piece: they close up", {"Carpet_Rose"},
       {G::groundTile, G::wallTile, G::groundObject, G::wallObject, G::carpet}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* id : c.own) Own(id);
    ui->Init();
    // Counts visible tabs alone, so a hidden one leaves no gap: five tabs sit at x -71, -42, -13,
    // 16 and 45.
    int n = 0;
    for (auto& tab : ui->myRoomCategoryButtons) {
      bool shown = std::find(c.shown.begin(), c.shown.end(), tab->myGoodsType) != c.shown.end();
      EXPECT_EQ(tab->gameObject()->ActiveSelf(), shown) << GoodsInformation::GoodsTypeName(tab->myGoodsType);
      if (!shown) continue;
      EXPECT_EQ(tab->Rect()->anchoredPosition, rt::Vec2(-71.0f + 29.0f * static_cast<float>(n), -5)) << n;
      ++n;
    }
  }
  EXPECT_EQ(ui->targetRoomCategoryButton.Get(), Tab(G::groundTile)) << "the first tab is selected at start";
}

// A fresh fixture with no floor or wall furniture owned: the carpet tab is fifth in the list but
// third on screen, at x = -71 + 2 * 29 = -13.
TEST_F(MyRoomEditorTest, CarpetsWithoutAWallPieceCloseUp) {
  Own("Carpet_Rose");
  ui->Init();
  EXPECT_FALSE(Tab(G::groundObject)->gameObject()->ActiveSelf());
  EXPECT_EQ(Tab(G::carpet)->Rect()->anchoredPosition, rt::Vec2(-71.0f + 29.0f * 2, -5));
}

// A floor paint is equipped and saved by the tap itself. A furniture tap changes the tab's
// selectedGoodsId and leaves the laid paint and the room's pieces alone.
TEST_F(MyRoomEditorTest, APaintTapEquipsAtOnceAndFurnitureOnlyMovesTheSelection) {
  Own("Ground_Herring");
  Own("Sofa_Two");
  Own("Crate_Wood");
  ui->Init();
  // The sofa and the crate are owned too, so a count of two shows that the shelf filters by type.
  // Two buttons fill one row, hence the height of 24.
  ASSERT_EQ(Buttons().size(), 2u) << "the default floor and the herringbone";
  EXPECT_EQ(ui->contentsTrf->sizeDelta.y, 24);
  MyRoomGoodsButton* herring = Buttons()[1];
  EXPECT_EQ(herring->myGoodsId, "Ground_Herring");
  ui->ClickGoodsButton(herring);
  EXPECT_EQ(dm->groundEquipInformation.myGoodsId, "Ground_Herring");
  EXPECT_EQ(dm->GetString("Customizing.EquipGoodsItemNumber.groundTile"), "Ground_Herring");
  EXPECT_EQ(ui->targetIconTrf->anchoredPosition, MyRoomGoodsButton::PositionOf(1)) << "the marker follows";
  // Furniture: the first owned piece in table order is selected; a tap moves the choice only.
  ui->SetTargetButton(Tab(G::groundObject));
  EXPECT_EQ(Tab(G::groundObject)->selectedGoodsId, "Crate_Wood");
  MyRoomGoodsButton* sofa = nullptr;
  // Asks for the buttons anew, since the earlier ones belonged to the floor paints, and searches
  // by id so that the shelf order does not matter here.
  for (auto* b : Buttons())
    if (b->myGoodsId == "Sofa_Two") sofa = b;
  ASSERT_NE(sofa, nullptr);
  ui->ClickGoodsButton(sofa);
  EXPECT_EQ(Tab(G::groundObject)->selectedGoodsId, "Sofa_Two");
  EXPECT_EQ(ui->GetTargetBuild(), dd->GetGoodsInformationById("Sofa_Two")->myBuildObject.Get());
  EXPECT_EQ(dm->groundEquipInformation.myGoodsId, "Ground_Herring");
  EXPECT_TRUE(um->buildObjects.empty()) << "a tap places nothing";
}

// A piece is placed from the start, so while the tutorial stays off in the first half, it is the
// mode that holds it back and not a lack of furniture.
TEST_F(MyRoomEditorTest, PlacingModeAndTheTutorialWaitForRoomMode) {
  Own("Crate_Wood");
  BuildObject* crate = dd->GetGoodsInformationById("Crate_Wood")->myBuildObject.Get();
  Place(crate, {0, 0});
  // A furniture tab first at the title's start: nothing starts yet.
  std::swap(ui->myRoomCategoryButtons[0], ui->myRoomCategoryButtons[2]);
  RoomMode(false);
  ui->Init();
  EXPECT_EQ(ui->targetRoomCategoryButton->myGoodsType, G::groundObject);
  EXPECT_FALSE(tc->isBuildModeOn);
  EXPECT_FALSE(tutorial->isOn);
  tc->TryPlayTutorialFurniture();
  EXPECT_FALSE(tutorial->isOn) << "a placement outside room mode teaches nothing";
  // In room mode the same tab turns placing mode on and, a piece of it being placed, the tutorial.
  RoomMode(true);
  // Renewal applies the new mode to the tab already selected, so placing mode starts without a
  // tap.
  ui->Renewal();
  EXPECT_TRUE(tc->isBuildModeOn);
  EXPECT_EQ(tc->lastTilePivot, rt::Vec2i(-5, -10));
  EXPECT_EQ(tc->lastTargetTileSize, rt::Vec2i(15, 20));
  ui->SetTargetButton(Tab(G::groundObject));
  EXPECT_TRUE(tutorial->isOn);
  // The confirm both closes the tutorial and stores the seen flag, which is what keeps the next
  // visit to the tab quiet.
  tutorial->ClickYesButton();
  EXPECT_FALSE(tutorial->isOn);
  EXPECT_TRUE(dm->GetBool("isSeeTutorialFurniture"));
  ui->SetTargetButton(Tab(G::groundObject));
  EXPECT_FALSE(tutorial->isOn) << "once seen, never again";
  // A paint tab leaves placing mode.
  ui->SetTargetButton(Tab(G::wallTile));
  EXPECT_FALSE(tc->isBuildModeOn);
}

// Two saved flags are in play, the old isSeeTutorialFurnitureSaver and today's
// isSeeTutorialFurniture. IsSeen() takes the old one over into today's.
TEST_F(MyRoomEditorTest, TheOldSeenFlagCountsOnce) {
  dm->SetBool("isSeeTutorialFurnitureSaver", true);
  EXPECT_TRUE(tutorial->IsSeen());
  EXPECT_TRUE(dm->GetBool("isSeeTutorialFurniture")) << "carried over to the flag of today";
  auto* fresh = rt::World::Get().CreateObject("T2")->AddComponent<TutorialFurniture>();
  // With today's flag put back to false, a true answer has to come from the old one.
  dm->SetBool("isSeeTutorialFurniture", false);
  fresh->isSeeTutorialFurnitureSaver.SetNotInit();
  EXPECT_TRUE(fresh->IsSeen()) << "read the first time";
  // The same steps on the same component now give the other answer, because the takeover was used
  // up by the previous IsSeen().
  dm->SetBool("isSeeTutorialFurniture", false);
  fresh->isSeeTutorialFurnitureSaver.SetNotInit();
  EXPECT_FALSE(fresh->IsSeen()) << "and not again";
}

// The demonstration must leave no trace. Painted tiles, the saved count and the registered pieces
// are noted before the tutorial opens and compared while the ghost is out; tiles and pieces are
// compared again after the confirm.
TEST_F(MyRoomEditorTest, TheTutorialsGhostIsNeverRegisteredSavedOrPaintedAndTheLookComesBack) {
  Own("Tile_Stone");
  Own("Crate_Wood");
  RoomMode(true);
  ui->Init();
  BuildObject* tileTmpl = dd->GetGoodsInformationById("Tile_Stone")->myBuildObject.Get();
  // Three pieces, so that the choice of target is a real one: the crate is of another type, and
  // the older stone tile has the right type but is not the last placed.
  BuildObject* crate = Place(dd->GetGoodsInformationById("Crate_Wood")->myBuildObject.Get(), {-2, 0});
  BuildObject* older = Place(tileTmpl, {0, 0});
  BuildObject* target = Place(tileTmpl, {1, 1});
  ASSERT_TRUE(target->gameObject()->GetComponent<BuildObjectTile>()->IsMade()) << "placing paints the tile";
  auto* ground = MyRoomTileDrawer::Current()->groundBuildTile.Get();
  int tiles = ground->TileCount();
  int count = dm->GetInt("MyRoom.BuildObject.Count");
  size_t slots = um->buildObjects.size();
  ui->SetTargetButton(Tab(G::carpet));
  ASSERT_TRUE(tutorial->isOn);
  EXPECT_EQ(tutorial->TargetBuildObject(), target) << "the last placed piece of the open type";
  (void)older;
  (void)crate;
  // Into the drag: the ghost is out, the target's pictures hidden.
  Seconds(1.2);
  ASSERT_NE(tutorial->GhostBuildObject(), nullptr);
  BuildObject* ghost = tutorial->GhostBuildObject();
  EXPECT_NE(ghost, target);
  // IndexOf gives -1 for a piece that um does not hold. The size is compared as well, so an empty
  // slot added for the ghost would show.
  EXPECT_EQ(um->IndexOf(ghost), -1) << "never registered";
  EXPECT_EQ(um->buildObjects.size(), slots);
  EXPECT_EQ(dm->GetInt("MyRoom.BuildObject.Count"), count) << "never saved";
  EXPECT_EQ(ground->TileCount(), tiles) << "never painted";
  Seconds(4);
  EXPECT_GE(tutorial->RunsDone(), 1) << "it repeats";
  tutorial->ClickYesButton();
  EXPECT_EQ(tutorial->GhostBuildObject(), nullptr);
  // Ending the tutorial has to bring back the earlier state, not simply switch the pictures on:
  // this tile piece had them off already, and turning them on would draw it over its painted tile.
  for (auto& r : target->myRens)
    if (r) {
      EXPECT_FALSE(r->Enabled()) << "a tile piece's own look is its painted tile, not its pictures";
    }
  EXPECT_EQ(ground->TileCount(), tiles);
  EXPECT_EQ(um->buildObjects.size(), slots);
}

// The tab does not open the tutorial while no crate is placed, so the panel is opened directly to
// reach the case without a target.
TEST_F(MyRoomEditorTest, WithNothingToShowTheTutorialWaitsForTheConfirm) {
  Own("Crate_Wood");
  RoomMode(true);
  ui->Init();
  ui->SetTargetButton(Tab(G::groundObject));
  EXPECT_FALSE(tutorial->isOn) << "nothing of the type placed";
  tutorial->OnTutorialPanel();
  EXPECT_TRUE(tutorial->panelObj->ActiveSelf());
  EXPECT_EQ(tutorial->TargetBuildObject(), nullptr);
  // Well past the 1.2 seconds after which the ghost test finds its ghost, so one that was merely
  // late would be caught.
  Seconds(3);
  EXPECT_EQ(tutorial->GhostBuildObject(), nullptr);
  EXPECT_TRUE(tutorial->isOn);
  tutorial->ClickYesButton();
  EXPECT_FALSE(tutorial->panelObj->ActiveSelf());
  EXPECT_TRUE(tutorial->IsSeen());
}

// The hero's own handle (from the hero prefab) is what lets him be dragged to
// another tile in the room; only the floor furniture tab shows it.
TEST_F(MyRoomEditorTest, TheHerosHandleShowsOnlyOnTheFloorFurnitureTab) {
  std::string error;
  rt::GameObject* heroObj = rt::SceneLoader::InstantiatePrefab("StageHero", nullptr, &error);
  ASSERT_NE(heroObj, nullptr) << error;
  Hero* hero = heroObj->GetComponent<Hero>();
  ASSERT_NE(hero, nullptr);
  // The fixture hands the editor no hero, so gm is the link between them and is set before
  // ui->Init().
  gm->hero = hero;
  ASSERT_TRUE(hero->buildDrag) << "the hero prefab carries the handle";
  EXPECT_TRUE(hero->buildDrag->isHero);
  EXPECT_FALSE(hero->buildDrag->gameObject()->ActiveSelf()) << "hidden until the editor shows it";
  Own("Crate_Wood");
  Own("Clock_Wall");
  Own("Carpet_Rose");
  RoomMode(true);
  ui->Init();
  // groundObject comes up again after tabs that hide the handle, so the table also tests that it
  // returns.
  struct Case {
    G tab;
    bool shown;
  } cases[] = {{G::groundObject, true}, {G::wallObject, false}, {G::carpet, false}, {G::groundTile, false},
               {G::groundObject, true}, {G::wallTile, false}};
  for (const auto& c : cases) {
    ui->SetTargetButton(Tab(c.tab));
    EXPECT_EQ(hero->buildDrag->gameObject()->ActiveSelf(), c.shown) << GoodsInformation::GoodsTypeName(c.tab);
  }
  ui->SetTargetButton(Tab(G::groundObject));
  // Tiles are 18 units wide, so (36, 18) is tile (2, 1). The press at (38, 22) is 2 right and 4 up
  // from there: off the hero's exact point, but still on his handle.
  hero->transform().SetPosition({36, 18, 0});
  EXPECT_EQ(tc->GetFrontBuildDrag({38, 22}), hero->buildDrag.Get()) << "a press on the hero finds his handle";
  ui->BuildModeOff();
  EXPECT_FALSE(hero->buildDrag->gameObject()->ActiveSelf()) << "leaving room mode hides it";
}

// The editor shares the dress room's colour window: the selected piece or the
// laid paint is its target, a palette tap saves and recolours at once, and
// leaving room mode closes it.
TEST_F(MyRoomEditorTest, TheColourWindowRecoloursTheSelectedFurnitureOrPaint) {
  auto* windowObj = rt::World::Get().CreateObject("Window", canvas);
  auto* window = windowObj->AddComponent<ColorSetWindow>();
  window->myRtrf = windowObj->AddComponent<rt::RectTransform>();
  window->titleController = title;
  window->Init();
  ui->colorSetWindow = window;
  auto* buttonObj = rt::World::Get().CreateObject("Palette", canvas);
  auto* paletteButton = buttonObj->AddComponent<PaletteModeButton>();
  paletteButton->colorSetWindow = window;
  ui->paletteModeButton = paletteButton;
  Own("Bed_Single");
  Own("Palette_Rose");
  GoodsInformation* bed = dd->GetGoodsInformationById("Bed_Single");
  GoodsInformation* rose = dd->GetGoodsInformationById("Palette_Rose");
  RoomMode(true);
  ui->Init();
  ui->SetTargetButton(Tab(G::groundObject));
  EXPECT_EQ(window->GetColoringGoodsInformation(), bed) << "the selected piece";
  paletteButton->ClickThis();
  ASSERT_TRUE(window->isOn);
  EXPECT_FALSE(paletteButton->isUp) << "pressed while the window is open";

  // Compared with greater-than below, so the test does not fix how many refreshes one palette tap
  // causes.
  int renewals = ui->renewalCount;
  window->ApplyPalette(rose);
  EXPECT_EQ(bed->GetPaletteId(0), "Palette_Rose");
  EXPECT_EQ(dm->GetString("Customizing.PaletteId.Bed_Single.0"), "Palette_Rose");
  EXPECT_GT(ui->renewalCount, renewals) << "the editor's grid shows the new dot";
  BuildObjectSkinController* skin = bed->myBuildObject->buildObjectSkinController.Get();
  ASSERT_TRUE(skin && skin->targetRen && skin->targetRen->sprite && skin->coloringInfo.EnsureTable());
  // Picks a pixel that had the first default colour. It must now hold the first colour of the rose
  // gradation, which proves that the texture changed and not just the saved id.
  rt::Vec2i p = skin->coloringInfo.defaultTextureColorPositionss.at(0).positions.at(0);
  EXPECT_EQ(skin->targetRen->sprite->texture->GetPixel(p.x, p.y), rose->colorGradation.colors.at(0)) << "at once";

  // The window follows the tab to the laid floor paint.
  ui->SetTargetButton(Tab(G::groundTile));
  EXPECT_EQ(window->GetColoringGoodsInformation(), dd->GetGoodsInformationById("Ground_Default"));
  window->ApplyPalette(rose);
  EXPECT_EQ(dm->GetString("Customizing.PaletteId.Ground_Default.0"), "Palette_Rose");
  // Clears the palette of the current target, the floor paint; the bed, coloured earlier through
  // the same window, must not be touched.
  window->ApplyDefault();
  EXPECT_EQ(dd->GetGoodsInformationById("Ground_Default")->GetPaletteId(0), "");
  EXPECT_EQ(bed->GetPaletteId(0), "Palette_Rose") << "the bed keeps its own";

  ui->ColorWindowOffWithRoomModeOff();
  EXPECT_FALSE(window->isOn);
  EXPECT_TRUE(paletteButton->isUp);
}

}  // namespace
