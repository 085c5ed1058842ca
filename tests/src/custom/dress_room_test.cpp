// The colour window, the dress room and the collection page: layout figures,
// the slot and marker fallbacks, what a palette tap saves and paints, the
// window's close and reopen mid-move, and the shipped costume sheets.
#include <gtest/gtest.h>

#include "../core/GameCoreTestWorld.h"
#include "core/CostumeInformation.h"
#include "core/DataDictionary.h"
#include "core/PoolingManagerUIBase.h"
#include "core/SpriteChanger.h"
#include "custom/CollectionPanel.h"
#include "custom/ColorSetParts.h"
#include "custom/ColorSetWindow.h"
#include "custom/DressRoomCategorySetButton.h"
#include "custom/DressRoomParts.h"
#include "custom/DressRoomUI.h"
#include "custom/ImageChanger.h"
#include "custom/PaletteModeButton.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "stage/build/BuildObject.h"
#include "stage/build/BuildObjectSkinController.h"
#include "stage/hero/CharacterSkinController.h"
#include "stage/hero/Hero.h"
#include "title/TitleController.h"

namespace {

using G = GoodsInformation::GoodsType;

TEST(ColourWindowLayout, CellsAndHeight) {
  // Cell 0 is the default-colours cell; four a row.
  EXPECT_EQ(ColorSetWindow::CellPosition(0), (rt::Vec2{0, 0}));
  EXPECT_EQ(ColorSetWindow::CellPosition(3), (rt::Vec2{69, 0}));
  EXPECT_EQ(ColorSetWindow::CellPosition(4), (rt::Vec2{0, -23}));
  // Column and row come from the index: 9 % 4 = 1 gives x = 23, and 9 / 4 = 2 gives y = -46, since
  // rows grow downwards.
  EXPECT_EQ(ColorSetWindow::CellPosition(9), (rt::Vec2{23, -46}));
  // The argument counts palettes without the default cell, which still takes a place. Three
  // palettes make four cells and one row of 26; a fourth makes five cells, so a second row adds 23
  // and gives 49.
  const std::pair<int, float> heights[] = {{0, 26}, {3, 26}, {4, 49}, {7, 49}, {8, 72}, {11, 72}};
  for (auto [palettes, height] : heights) EXPECT_EQ(ColorSetWindow::ContentHeight(palettes), height) << palettes;
}

TEST(DressRoomLayout, GridHeight) {
  // Seven slots fill a row and no slots give no height. The first three rows end at 24, 47 and 70,
  // but the fourth adds 25 instead of 23 (22 slots give 95), so one fixed step per row would fail
  // from there on.
  const std::pair<int, float> heights[] = {{0, 0}, {1, 24}, {7, 24}, {8, 47}, {21, 70}, {22, 95}, {28, 95}, {29, 118}};
  for (auto [slots, height] : heights) EXPECT_EQ(DressRoomUI::ContentHeight(slots), height) << slots;
}

TEST(CollectionGauge, WidthOfHaveOverTotal) {
  struct Case {
    int have, total;
    float width;
  };
  // A full gauge is 58 wide, so 3 of 12 gives 58 * 0.25 = 14.5. A zero total gives 0 instead of a
  // division, and ratios outside 0 to 1 are held at the ends: 5 of 4 stays at 58 and -1 of 4 at 0.
  for (const Case& c : {Case{3, 12, 14.5f}, Case{0, 12, 0}, Case{12, 12, 58}, Case{0, 0, 0}, Case{2, 0, 0},
                        Case{5, 4, 58}, Case{-1, 4, 0}})
    EXPECT_FLOAT_EQ(CollectionLine::GageWidth(c.have, c.total), c.width) << c.have << "/" << c.total;
}

// Builds by hand the object graph that a scene would supply: managers, title, colour window and
// dress room, linked through their public fields. Tests add goods with Make, then choose
// separately whether they are owned (Own) and worn (Wear). The raw pointers belong to objects in
// the world and are valid only while those objects exist.
class DressRoomTest : public GameCoreTestWorld {
 protected:
  void SetUp() override {
    GameCoreTestWorld::SetUp();
    dm = MakeDataManager();
    gm = MakeGameManager();
    gm->gameState = GameManager::GameState::Title;
    auto& w = rt::World::Get();
    dd = w.CreateObject("DataDictionary")->AddComponent<DataDictionary>();
    // The lookup is made for its side effect: each goods type gets an entry, even those for which
    // no test makes goods.
    for (int t = 0; t < GoodsInformation::kGoodsTypeCount; ++t) dd->goodsTypeInfoDic[static_cast<G>(t)];
    canvas = Ui("Canvas", nullptr, {0, 0});
    canvas->gameObject()->AddComponent<rt::Canvas>();
    // Stretched anchors with no extra size make the canvas fill its area. Ui has already set a
    // size of 16 by 16, so that must be put back to zero here.
    canvas->anchorMin = {0, 0};
    canvas->anchorMax = {1, 1};
    canvas->sizeDelta = {0, 0};
    title = w.CreateObject("Title")->AddComponent<TitleController>();
    gm->titleController = title;

    // The window: three slot tabs, a palette pool, the default cell, the marker, the cover.
    window = Ui("Window", canvas, {150, 20})->gameObject()->AddComponent<ColorSetWindow>();
    window->myRtrf = window->gameObject()->GetComponent<rt::RectTransform>();
    window->titleController = title;
    for (int i = 0; i < 3; ++i) {
      auto* tab = Ui("Slot" + std::to_string(i), window->myRtrf.Get(), {14.0f + 24 * i, -13})
                      ->gameObject()->AddComponent<ColorSetCategoryButton>();
      tab->colorSetWindow = window;
      // A tab's place in the list equals its palette slot. The tests rely on this when they pick a
      // tab by slot number.
      tab->targetPaletteIndex = i;
      window->colorSetCategoryButtons.push_back(tab);
    }
    auto* content = Ui("Contents", window->myRtrf.Get(), {0, 0});
    window->contentsTrf = content;
    auto* pool = content->gameObject()->AddComponent<PoolingManagerUIBase>();
    auto* tmpl = Ui("Palette", content, {0, 0})->gameObject()->AddComponent<ColorGoodsButton>();
    // The template stays inactive because it is only the pattern for pooled buttons. Shown counts
    // the pool's handed-out objects, so the template is not among them.
    tmpl->gameObject()->SetActive(false);
    pool->poolObject = tmpl;
    window->buttonPoolingManager = pool;
    window->targetIconTrf = Ui("Marker", content, {0, 0});
    // The default-colours cell sits in the same content as the pooled palettes but is not pooled,
    // so it takes cell 0 without adding to Shown.
    auto* cell = Ui("Default", content, {0, 0})->gameObject()->AddComponent<SetDefaultPaletteSlot2>();
    cell->colorSetWindow = window;
    cell->myTrf = cell->gameObject()->GetComponent<rt::RectTransform>();
    window->setDefaultPaletteSlot2 = cell;
    window->cantUsePanel = Ui("CantUse", window->myRtrf.Get(), {0, 0})->gameObject();

    // The dress room with its grid.
    dress = w.CreateObject("DressUI")->AddComponent<DressRoomUI>();
    title->dressRoomUI = dress;
    dress->colorSetWindow = window;
    auto* grid = Ui("Grid", canvas, {0, -100});
    dress->contentsTrf = grid;
    auto* slots = grid->gameObject()->AddComponent<PoolingManagerUIBase>();
    auto* slot = Ui("Slot", grid, {0, 0})->gameObject()->AddComponent<SkinCollectionSlot>();
    slot->gameObject()->SetActive(false);
    slots->poolObject = slot;
    dress->skinButtonPoolingManager = slots;
    dress->targetIconTrf = Ui("Marker", grid, {0, 0});
    // The position is far from the grid's cells, so a marker that falls back to this slot can't be
    // mistaken for one on a real item.
    auto* hidden = Ui("DefaultSlot", grid, {99, -99})->gameObject()->AddComponent<SetDefaultPaletteSlot>();
    hidden->myTrf = hidden->gameObject()->GetComponent<rt::RectTransform>();
    dress->setDefaultPaletteSlot = hidden;
    // The order matters: Init selects the first tab in this list, which here is skinColor.
    for (G t : {G::skinColor, G::hairStyle, G::dress, G::hat}) {
      auto* tab = Ui(std::string("Tab_") + GoodsInformation::GoodsTypeName(t), canvas, {0, -80})
                      ->gameObject()->AddComponent<DressRoomCategorySetButton>();
      tab->dressRoomUI = dress;
      tab->myGoodsType = t;
      dress->dressRoomCategorySetButtons.push_back(tab);
    }
    palette = Ui("PaletteButton", canvas, {70, -80})->gameObject()->AddComponent<PaletteModeButton>();
    palette->colorSetWindow = window;
    dress->paletteModeButton = palette;

    // The palettes are registered but not owned. Their order in the list is A, B, C, and a grid
    // keeps that order after leaving out those not owned.
    for (const char* id : {"Palette_A", "Palette_B", "Palette_C"}) {
      GoodsInformation* p = Make(id, G::clothColor);
      p->colorGradation.colors = {Shade(10), Shade(20), Shade(30), Shade(40)};
    }
    // The frame runs after all fields are linked, so components don't meet half-built references
    // in it.
    Frame();
  }

  static rt::Color Shade(int v) { return rt::Color::FromRGBA8(v, v, v, 255); }

  // Creates a 16 by 16 rect at the given anchored position. A null parent leaves the object at the
  // root of the world, as for the canvas.
  rt::RectTransform* Ui(const std::string& name, rt::RectTransform* parent, rt::Vec2 at) {
    auto* go = rt::World::Get().CreateObject(name);
    if (parent) go->SetParent(parent->gameObject(), false);
    auto* r = go->AddComponent<rt::RectTransform>();
    r->anchoredPosition = at;
    r->sizeDelta = {16, 16};
    return r;
  }

  // Makes an item and registers it in both the type's sorted list and the id lookup, without
  // making it owned. For goods that are not room types, slots sets how many colour slots the
  // costume has; for room types it is ignored.
  GoodsInformation* Make(const std::string& id, G type, int slots = 0) {
    auto* g = rt::World::Get().CreateObject(id)->AddComponent<GoodsInformation>();
    g->myGoodsId = id;
    g->myGoodsType = type;
    g->isHaveSaver.SaveName = "isGoodsHave." + id;
    g->isNewGoodsSaver.SaveName = "isNewGoods." + id;
    if (!GoodsInformation::IsRoomType(type)) {
      auto* c = g->gameObject()->AddComponent<CostumeInformation>();
      g->myCostumeInformation = c;
      for (int n = 0; n < slots; ++n) {
        // The two lists grow together so that index n means the same slot in both: its default
        // colours and its saved palette id. The save name holds the item id and n, which keeps the
        // slots of one item and of different items apart.
        c->defaultColorGradations.push_back(ColorGradation{{Shade(200), Shade(180), Shade(160), Shade(140)}});
        c->paletteIdSavers.emplace_back("Customizing.PaletteId." + id + "." + std::to_string(n), std::string());
      }
    }
    auto& info = dd->goodsTypeInfoDic[type];
    // New goods go last. The grid test depends on this when it takes its newest hat out of the
    // list with pop_back.
    info.sortingList.push_back(g);
    dd->goodsIdToGoodsInformation[id] = g;
    return g;
  }
  GoodsInformation* Own(GoodsInformation* g) {
    g->AddHaveThis(false);
    return g;
  }
  // The worn id is stored per goods type, so wearing a second hat replaces the first and leaves
  // the dress alone.
  void Wear(GoodsInformation* g) { dm->GetGoodsEquipInformation(g->myGoodsType)->SaveGoodsId(g->myGoodsId, false); }
  int Shown(PoolingManagerUIBase* pool) { return static_cast<int>(pool->popList.size()); }

  DataManager* dm = nullptr;
  GameManager* gm = nullptr;
  DataDictionary* dd = nullptr;
  rt::RectTransform* canvas = nullptr;
  TitleController* title = nullptr;
  ColorSetWindow* window = nullptr;
  DressRoomUI* dress = nullptr;
  PaletteModeButton* palette = nullptr;
};

TEST_F(DressRoomTest, SlotTabsFollowTheItemAndFallBackToTheFirst) {
  auto* three = Own(Make("Dress_Three", G::dress, 3));
  auto* one = Own(Make("Hat_One", G::hat, 1));
  // Not owned, yet its two slots still give two tabs: the tab count comes from the costume's
  // slots, not from ownership.
  auto* none = Make("Hair_NoItem", G::hairStyle, 2);
  struct Case {
    const char* name;
    GoodsInformation* target;
    int selectBefore;
    int shownTabs;
    int selectedAfter;
  };
  // With slot 2 chosen, an item with three slots keeps it, while an item with one slot has no
  // index 2 and goes back to 0. A null target still shows one tab, so there is a selection to fall
  // back to.
  const Case cases[] = {
      {"three slots keep slot 2", three, 2, 3, 2},
      {"one slot falls back to the first", one, 2, 1, 0},
      {"no item: one tab", nullptr, 1, 1, 0},
      {"a slot the costume has", none, 1, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The selection is made before the target changes, as when a player picks a tab and then
    // another item. Renewal has to settle the leftover slot against the new item.
    window->SetTargetCategoryButton(window->colorSetCategoryButtons[static_cast<size_t>(c.selectBefore)].Get());
    window->targetColoringGoods = c.target;
    window->Renewal();
    int shown = 0;
    for (auto& t : window->colorSetCategoryButtons) shown += t->gameObject()->ActiveSelf();
    EXPECT_EQ(shown, c.shownTabs);
    EXPECT_EQ(window->targetPaletteSlotIndex, c.selectedAfter);
    // The selected slot is held twice, as an index and as a button. Both must move together on a
    // fallback, and the button must also look active.
    EXPECT_EQ(window->targetColorSetCategoryButton.Get(), window->colorSetCategoryButtons[static_cast<size_t>(c.selectedAfter)].Get());
    EXPECT_TRUE(window->targetColorSetCategoryButton->isActive);
  }
}

TEST_F(DressRoomTest, PaletteGridListsOwnedPalettesAndMarksTheSlotsPalette) {
  auto* hat = Own(Make("Hat_Two", G::hat, 2));
  Wear(hat);
  window->targetColoringGoods = hat;
  window->Renewal();
  // Three palettes are registered but none is owned, so the pool hands out nothing. The height of
  // 26 is the row that the default cell needs by itself.
  EXPECT_EQ(Shown(window->buttonPoolingManager.Get()), 0);
  EXPECT_EQ(window->targetIconTrf->anchoredPosition, ColorSetWindow::CellPosition(0)) << "the default cell";
  EXPECT_EQ(window->contentsTrf->sizeDelta.y, 26);

  Own(dd->goodsIdToGoodsInformation["Palette_A"].Get());
  Own(dd->goodsIdToGoodsInformation["Palette_C"].Get());
  // Slot 0 keeps no palette. The marker can therefore only reach Palette_C if Renewal reads the
  // slot of the tab chosen next.
  hat->SetPaletteId(1, "Palette_C");
  window->SetTargetCategoryButton(window->colorSetCategoryButtons[1].Get());
  window->Renewal();
  EXPECT_EQ(Shown(window->buttonPoolingManager.Get()), 2);
  // The owned palettes are A and C, so C has list index 1. The default cell pushes it on by one to
  // cell 2, at x = 46.
  EXPECT_EQ(window->targetIconTrf->anchoredPosition, ColorSetWindow::CellPosition(2)) << "Palette_C is the second owned";
  EXPECT_FALSE(window->cantUsePanel->ActiveSelf());

  // An item that keeps its colours: the cover, and no palette marked.
  auto* skin = Own(Make("Skin_X", G::skinColor));
  window->targetColoringGoods = skin;
  window->Renewal();
  EXPECT_TRUE(window->cantUsePanel->ActiveSelf());
  EXPECT_EQ(window->targetIconTrf->anchoredPosition, ColorSetWindow::CellPosition(0));
}

TEST_F(DressRoomTest, TapsSaveThePaletteWithWhatIsColouredOrDoNothing) {
  GoodsInformation* rose = Own(dd->goodsIdToGoodsInformation["Palette_B"].Get());
  // The new mark serves as a probe: a tap that takes effect clears it, and a refused tap must
  // leave it set.
  rose->isNewGoodsSaver.SetValue(true);
  auto* hat = Own(Make("Hat_Two", G::hat, 2));
  // The hat must be worn, because a costume's palette is read from and saved to the worn item of
  // its type.
  Wear(hat);

  // Furniture keeps its choice on its colour controller and is painted at once.
  auto* chair = Own(Make("Chair", G::groundObject));
  auto* bo = rt::World::Get().CreateObject("ChairTemplate")->AddComponent<BuildObject>();
  auto* skin = bo->gameObject()->AddComponent<BuildObjectSkinController>();
  // One saver gives the chair exactly slot 0. The window reaches it through the item's build
  // object and that object's colour controller, so the links made below are needed too.
  skin->paletteIdSavers.emplace_back("Chair.Palette.0", std::string());
  bo->buildObjectSkinController = skin;
  chair->myBuildObject = bo;

  auto* faceless = Own(Make("Hair_Fixed", G::hairStyle, 1));
  // The item has a slot 0, so a refusal can only come from this flag and not from a missing slot.
  faceless->isCanColoring = false;

  struct Case {
    const char* name;
    GoodsInformation* target;
    int slot;
    bool paints;
  };
  // The hat has slots 0 and 1, so slot 2 tests an index just past the end. The refused rows go
  // through both ApplyPalette and ApplyDefault, and neither may change anything.
  const Case cases[] = {
      {"costume slot 1", hat, 1, true},
      {"furniture slot 0", chair, 0, true},
      {"no target", nullptr, 0, false},
      {"an item that keeps its colours", faceless, 0, false},
      {"a skin", Own(Make("Skin_Y", G::skinColor)), 0, false},
      {"a slot the item does not have", hat, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->targetColoringGoods = c.target;
    window->targetPaletteSlotIndex = c.slot;
    // The id is read before the tap because the refused rows compare with it. The null target has
    // no id to ask for.
    std::string before = c.target ? c.target->GetPaletteId(c.slot) : "";
    window->ApplyPalette(rose);
    if (c.paints) {
      EXPECT_EQ(c.target->GetPaletteId(c.slot), "Palette_B");
      EXPECT_FALSE(rose->isNewGoodsSaver.GetValue()) << "the palette's new mark clears";
      // Default is stored as an empty palette id, which also puts the slot back for later rows
      // that use the same item.
      window->ApplyDefault();
      EXPECT_EQ(c.target->GetPaletteId(c.slot), "");
      // All rows share this palette, so its mark is set again; otherwise the refused rows would
      // find it already cleared.
      rose->isNewGoodsSaver.SetValue(true);
    } else {
      if (c.target) {
        EXPECT_EQ(c.target->GetPaletteId(c.slot), before);
      }
      EXPECT_TRUE(rose->isNewGoodsSaver.GetValue()) << "nothing changes";
      window->ApplyDefault();
      if (c.target) {
        EXPECT_EQ(c.target->GetPaletteId(c.slot), before);
      }
    }
  }
}

TEST_F(DressRoomTest, ACostumePaletteIsReadFromTheWornItemOfItsType) {
  auto* worn = Own(Make("Hat_Worn", G::hat, 1));
  auto* other = Own(Make("Hat_Other", G::hat, 1));
  Wear(worn);
  worn->SetPaletteId(0, "Palette_A");
  // The other hat is asked about but the worn hat answers, since both are of the hat type.
  EXPECT_EQ(ColorSetWindow::SlotPaletteId(other, 0), "Palette_A");
  window->targetColoringGoods = other;
  window->targetPaletteSlotIndex = 0;
  window->ApplyPalette(dd->goodsIdToGoodsInformation["Palette_C"].Get());
  EXPECT_EQ(worn->GetPaletteId(0), "Palette_C") << "what the hero wears is what is coloured";
  // The tap was aimed at this hat, yet its own slot stays empty: the save went to the worn one
  // alone.
  EXPECT_EQ(other->GetPaletteId(0), "");
}

TEST_F(DressRoomTest, TheWindowHidesOnlyIfStillClosedWhenItsMoveEnds) {
  // Init leaves the window hidden at its off position, which is the state each row of the table
  // starts from.
  window->Init();
  EXPECT_FALSE(window->gameObject()->ActiveSelf());
  EXPECT_EQ(window->myRtrf->anchoredPosition, window->offPosition);

  struct Case {
    const char* name;
    float reopenAfter;  // < 0: never reopened
    bool shownAtEnd;
  };
  // The close waits 0.15 s before it moves. Reopening at 0.1 s falls inside that wait and 0.3 s
  // after the move has begun. In both cases the pending hide must find the window open again and
  // leave it shown.
  for (const Case& c : {Case{"closed", -1, false}, Case{"reopened before the move", 0.1f, true},
                        Case{"reopened during the move", 0.3f, true}}) {
    SCOPED_TRACE(c.name);
    window->SetOn();
    Seconds(0.5);
    EXPECT_TRUE(window->isOn);
    EXPECT_EQ(window->myRtrf->anchoredPosition, window->onPosition);
    window->SetOff(0.15f);
    // The flag changes at once while the object stays active for the move. Code that asks whether
    // the window is open should read isOn, not the object's active state.
    EXPECT_FALSE(window->isOn) << "closed at once";
    if (c.reopenAfter >= 0) {
      Seconds(c.reopenAfter);
      window->SetOn();
    }
    Seconds(1);
    EXPECT_EQ(window->gameObject()->ActiveSelf(), c.shownAtEnd);
    EXPECT_EQ(window->myRtrf->anchoredPosition, c.shownAtEnd ? window->onPosition : window->offPosition);
    // The rows share one window, so a reopened one is closed again, and the wait below lets that
    // move finish before the next row.
    if (window->isOn) window->SetOff(0);
    Seconds(1);
  }
}

TEST_F(DressRoomTest, PaletteButtonSwapsTheWindowAndMovesTheDressCamera) {
  title->titlePanelMode = TitleController::TitlePanelMode::DressMode;
  dm->SetIsNewGoodsGoodsType(G::clothColor, true);
  palette->newIconObj = Ui("New", canvas, {0, 0})->gameObject();
  palette->ClickThis();
  EXPECT_TRUE(window->isOn);
  // The button's raised state is the opposite of the window's open state. The two must change
  // together on each click.
  EXPECT_FALSE(palette->isUp) << "pressed while open";
  EXPECT_FALSE(dm->GetIsNewGoodsGoodsType(G::clothColor));
  EXPECT_FALSE(palette->newIconObj->ActiveSelf());
  // The colour view looks 27 units further right than the plain dress view. Only the difference is
  // checked, so both positions can shift together without breaking this.
  EXPECT_EQ(title->GetDressColorModeCamPosition().x - title->GetDressModeCamPosition().x, 27);
  palette->ClickThis();
  EXPECT_FALSE(window->isOn);
  EXPECT_TRUE(palette->isUp);
  // The panel closing raises the button and closes the window after a short delay.
  palette->ClickThis();
  // The dress room reaches both the button and the window through its own fields, and isOn is
  // already false before any frame runs.
  dress->ColorWindowOffWithDressModeOff();
  EXPECT_FALSE(window->isOn);
  EXPECT_TRUE(palette->isUp);
}

TEST_F(DressRoomTest, GridEquipsAndMarksTheWornItem) {
  auto* def = Own(Make("Hat_None", G::hat));
  auto* cap = Own(Make("Hat_Cap", G::hat, 2));
  Make("Hat_NotOwned", G::hat, 1);
  // Even the type's default item is listed here and can be worn; it is left out only of the
  // collection counts.
  dd->goodsTypeInfoDic[G::hat].defaultGoodsInformation = def;
  Wear(def);
  dress->ClickDressRoomCategorySetButton(dress->GetButtonByType(G::hat));
  EXPECT_EQ(dress->targetGoodsType, G::hat);
  ASSERT_EQ(Shown(dress->skinButtonPoolingManager.Get()), 2) << "owned goods only";
  // This is the centre of the first cell. The second item's cell is 23 further right, which gives
  // the x of 40 checked after the tap.
  EXPECT_EQ(dress->targetIconTrf->anchoredPosition, (rt::Vec2{17, -14}));
  EXPECT_EQ(window->targetColoringGoods.Get(), def);
  EXPECT_EQ(dress->GetTargetGoodsInformation(), def);

  // The pool hands out slots in list order, so index 1 is the cap. The list holds the base pool
  // type, hence the cast.
  auto* capSlot = dynamic_cast<SkinCollectionSlot*>(dress->skinButtonPoolingManager->popList[1].Get());
  ASSERT_TRUE(capSlot);
  cap->isNewGoodsSaver.SetValue(true);
  // One tap does four things: it saves the worn id, clears the item's new mark, moves the marker
  // and gives the window its new target.
  capSlot->ClickThis();
  EXPECT_EQ(dm->GetGoodsEquipInformation(G::hat)->myGoodsId, "Hat_Cap");
  EXPECT_FALSE(cap->isNewGoodsSaver.GetValue());
  EXPECT_EQ(dress->targetIconTrf->anchoredPosition, (rt::Vec2{40, -14}));
  EXPECT_EQ(window->targetColoringGoods.Get(), cap);

  // Nothing listed is worn: the marker goes to the hidden default cell, the window keeps its item.
  Wear(Own(Make("Hat_Unlisted", G::hat)));
  // The hat is still owned, worn and found by id; it is only missing from the list that fills the
  // grid. That is the case in which no slot can match the worn item.
  dd->goodsTypeInfoDic[G::hat].sortingList.pop_back();
  dress->Renewal();
  EXPECT_EQ(dress->targetIconTrf->anchoredPosition, (rt::Vec2{99, -99}));
  EXPECT_EQ(window->targetColoringGoods.Get(), cap);
  EXPECT_EQ(dress->GetTargetGoodsInformation(), nullptr);
}

TEST_F(DressRoomTest, TabsSelectOnceAndTheSecondDressTabStaysHidden) {
  auto* slot1 = Ui("Tab_dress1", canvas, {0, -80})->gameObject()->AddComponent<DressRoomCategorySetButton>();
  slot1->dressRoomUI = dress;
  slot1->myGoodsType = G::dress;
  // The type is the same as the first dress tab's, and only the palette index differs. Init hides
  // the tab with index 1, so it has to be in the list before Init runs.
  slot1->targetPaletteIndex = 1;
  dress->dressRoomCategorySetButtons.push_back(slot1);
  dress->Init();
  EXPECT_EQ(dress->targetGoodsType, G::skinColor) << "the first tab";
  EXPECT_FALSE(slot1->gameObject()->ActiveSelf());

  DressRoomCategorySetButton* hat = dress->GetButtonByType(G::hat);
  dm->SetIsNewGoodsGoodsType(G::hat, true);
  int before = dress->renewalCount;
  hat->ClickThis();
  EXPECT_EQ(dress->targetGoodsType, G::hat);
  EXPECT_TRUE(hat->IsActive());
  EXPECT_FALSE(dress->GetButtonByType(G::skinColor)->IsActive());
  EXPECT_FALSE(dm->GetIsNewGoodsGoodsType(G::hat));
  // Greater-than leaves room for a click that renews more than once. The repeated click below must
  // not renew at all, so there the count has to be equal.
  EXPECT_GT(dress->renewalCount, before);

  before = dress->renewalCount;
  hat->ClickThis();
  EXPECT_EQ(dress->renewalCount, before) << "the tab already shown does nothing";
}

TEST_F(DressRoomTest, PaletteButtonShowsOnlyOnceAPaletteIsOwned) {
  // The palettes exist but none is owned, so the button hides. Visibility is worked out in
  // Renewal, which must run again after a palette is gained.
  dress->Renewal();
  EXPECT_FALSE(palette->gameObject()->ActiveSelf());
  Own(dd->goodsIdToGoodsInformation["Palette_B"].Get());
  dress->Renewal();
  EXPECT_TRUE(palette->gameObject()->ActiveSelf());
}

TEST_F(DressRoomTest, CollectionCountsTheSameSetOnBothSides) {
  auto* def = Own(Make("Hair_Default", G::hairStyle));
  // The default item is left out of both numbers. Four hair styles are listed and two are owned,
  // so without it the line shows 1 of 3.
  dd->goodsTypeInfoDic[G::hairStyle].defaultGoodsInformation = def;
  Own(Make("Hair_A", G::hairStyle));
  Make("Hair_B", G::hairStyle);
  Make("Hair_C", G::hairStyle);
  struct Case {
    G type;
    int have, total;
  };
  // Palettes have no default set, so all three count. Carpet has no goods at all and must give 0
  // of 0.
  for (const Case& c : {Case{G::hairStyle, 1, 3}, Case{G::clothColor, 0, 3}, Case{G::carpet, 0, 0}}) {
    auto counts = CollectionLine::GoodsCounts(c.type);
    EXPECT_EQ(counts.have, c.have) << GoodsInformation::GoodsTypeName(c.type);
    EXPECT_EQ(counts.total, c.total) << GoodsInformation::GoodsTypeName(c.type);
  }
  auto* line = Ui("Line", canvas, {0, 0})->gameObject()->AddComponent<CollectionLine>();
  line->myGoodsType = G::carpet;
  line->gageTrf = Ui("Gage", canvas, {0, 0});
  line->Init();
  EXPECT_EQ(line->gageTrf->sizeDelta, (rt::Vec2{0, 4})) << "a type without goods: an empty gauge";
  line->myGoodsType = G::hairStyle;
  // Init is not needed again after the type changes: Renewal reads the type afresh and gives 58 *
  // 1 / 3, about 19.33.
  line->Renewal();
  EXPECT_NEAR(line->gageTrf->sizeDelta.x, 58.0f / 3, 1e-4);
}

TEST(CostumeLayer, FollowsTheBodyAndDrawsOnlyWhatTheCostumeChanges) {
  rt::World::Get().Clear();
  auto& w = rt::World::Get();
  auto tex = rt::Texture::Create("t", 8, 8);
  // Each frame is a different one-pixel part of the texture. The tests compare sprite pointers, so
  // the pixels themselves don't matter.
  auto frame = [&](int i) { return rt::Sprite::Create(tex, {static_cast<float>(i), 0, 1, 1}); };
  auto a = frame(0), b = frame(1), costumeA = frame(2), costumeB = frame(3);
  auto* dict = w.CreateObject("Looks")->AddComponent<SpriteDictionary>();
  // The dictionary turns the body's sprite into an index, and the costume's list is read at that
  // index: b is number 1, so costumeB is drawn.
  dict->defaultSpriteCollector.sprites = {a, b};
  auto* body = w.CreateObject("Body")->AddComponent<rt::SpriteRenderer>();
  auto* layerGo = w.CreateObject("Hat");
  auto* ren = layerGo->AddComponent<rt::SpriteRenderer>();
  auto* changer = layerGo->AddComponent<SpriteChanger>();
  changer->myRen = ren;
  changer->spriteDictionary = dict;
  changer->followRen = body;

  struct Case {
    const char* name;
    std::vector<rt::SpritePtr> costume;
    rt::SpritePtr bodyFrame;
    bool bodyShown;
    rt::SpritePtr drawn;
  };
  // A null result means the layer draws nothing. It covers a costume frame equal to the default
  // one, an index past the costume's list, and a body sprite that the dictionary can't place.
  const Case cases[] = {
      {"the costume's frame", {costumeA, costumeB}, b, true, costumeB},
      {"the default look draws nothing over the body", {a, b}, a, true, nullptr},
      {"no costume", {}, a, true, nullptr},
      {"a pose the costume has no frame for", {costumeA}, b, true, nullptr},
      {"a frame the dictionary does not know", {costumeA, costumeB}, costumeA, true, nullptr},
      {"a hidden body hides it", {costumeA, costumeB}, a, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteCollector list;
    list.sprites = c.costume;
    changer->ChangeSkin(list);
    body->sprite = c.bodyFrame;
    body->gameObject()->SetActive(c.bodyShown);
    changer->Apply();
    EXPECT_EQ(ren->sprite, c.drawn);
    // The body is shown again so that a row which hid it can't affect a later one.
    body->gameObject()->SetActive(true);
  }
}

// A hat covers the hair's top locks: hair with under-hat frames wears them
// while a hat shows, whichever of the two was put on first.
TEST(CostumeLayer, HairWearsItsUnderHatFramesWhileAHatShows) {
  rt::World::Get().Clear();
  auto& w = rt::World::Get();
  auto tex = rt::Texture::Create("t", 8, 8);
  auto frame = [&](int i) { return rt::Sprite::Create(tex, {static_cast<float>(i), 0, 1, 1}); };
  auto bodyFrame = frame(0), bunsFull = frame(1), bunsUnder = frame(2), longFull = frame(3), hatFrame = frame(4);
  auto* dict = w.CreateObject("Looks")->AddComponent<SpriteDictionary>();
  // With a single body frame every lookup gives index 0, so which hair is drawn depends only on
  // the full or under-hat list in use.
  dict->defaultSpriteCollector.sprites = {bodyFrame};
  auto* body = w.CreateObject("Body")->AddComponent<rt::SpriteRenderer>();
  body->sprite = bodyFrame;
  auto* skin = w.CreateObject("Skin")->AddComponent<CharacterSkinController>();
  auto layer = [&](const char* name) {
    auto* go = w.CreateObject(name);
    auto* c = go->AddComponent<SpriteChanger>();
    c->myRen = go->AddComponent<rt::SpriteRenderer>();
    c->spriteDictionary = dict;
    c->followRen = body;
    return c;
  };
  SpriteChanger* hair = layer("Hair");
  SpriteChanger* hat = layer("Hat");
  // The hair and hat collections sit on one skin controller. That link lets a change of hat choose
  // the hair's frames.
  skin->hairCustomPartChangerCollection.spriteChangers = {hair};
  skin->hatCustomPartChangerCollection.spriteChangers = {hat};
  auto goods = [&](const char* id, std::vector<rt::SpritePtr> frames, std::vector<rt::SpritePtr> under) {
    auto* go = w.CreateObject(id);
    auto* g = go->AddComponent<GoodsInformation>();
    auto* c = go->AddComponent<CostumeInformation>();
    g->myGoodsId = id;
    g->myCostumeInformation = c;
    c->mySpriteCollector.sprites = std::move(frames);
    c->underHatCollector.sprites = std::move(under);
    return g;
  };
  GoodsInformation* buns = goods("Hair_Buns", {bunsFull}, {bunsUnder});
  GoodsInformation* longHair = goods("Hair_Long", {longFull}, {});
  GoodsInformation* cap = goods("Hat_Cap", {hatFrame}, {});
  // The bare-head item is a real item with no frames. Putting it on must count as no hat showing,
  // though something is set.
  GoodsInformation* noHat = goods("Hat_None", {}, {});
  auto& hairParts = skin->hairCustomPartChangerCollection;
  auto& hatParts = skin->hatCustomPartChangerCollection;

  struct Step {
    const char* name;
    CustomPartChangerCollection* parts;
    GoodsInformation* goods;
    rt::SpritePtr hairDrawn;
  };
  // The steps build on each other: each starts with what the earlier ones put on, so the order
  // can't be changed freely. Hair with no under-hat frames keeps its full ones under the cap.
  const Step steps[] = {
      {"hair alone: its top locks show", &hairParts, buns, bunsFull},
      {"a hat put on over it", &hatParts, cap, bunsUnder},
      {"the hat taken off", &hatParts, noHat, bunsFull},
      {"the hat back on", &hatParts, cap, bunsUnder},
      {"hair without top locks keeps its frames", &hairParts, longHair, longFull},
      {"hair with them put on under the hat", &hairParts, buns, bunsUnder},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.name);
    st.parts->SetSpriteChangers(st.goods);
    hair->Apply();
    EXPECT_EQ(hair->myRen->sprite, st.hairDrawn);
  }
}

TEST(CostumeSheets, EveryCostumeHasAFrameForEveryHeroFrameAndItsTableMatches) {
  rt::World::Get().Clear();
  std::string error;
  // Instantiating the prefab is what makes Instance() return the shipped dictionary, so this has
  // to come first.
  ASSERT_NE(rt::SceneLoader::InstantiatePrefab("DataDictionary", nullptr, &error), nullptr) << error;
  DataDictionary* dd = DataDictionary::Instance();
  ASSERT_TRUE(dd);
  // Frames are matched to the hero by index, so a costume with fewer would vanish in some poses.
  size_t heroFrames = 25;
  int costumes = 0;
  for (G t : {G::hairStyle, G::dress, G::hat}) {
    for (auto& ref : dd->goodsTypeInfoDic[t].sortingList) {
      GoodsInformation* g = ref.Get();
      ASSERT_TRUE(g && g->myCostumeInformation);
      CostumeInformation* c = g->myCostumeInformation.Get();
      SCOPED_TRACE(g->myGoodsId);
      if (c->mySpriteCollector.sprites.empty()) continue;  // no hat
      ++costumes;
      EXPECT_EQ(c->mySpriteCollector.sprites.size(), heroFrames);
      for (auto& s : c->mySpriteCollector.sprites) ASSERT_TRUE(s && !s->placeholder);
      // Under-hat frames are recoloured with the rest: the same sheet.
      if (!c->underHatCollector.sprites.empty()) {
        EXPECT_EQ(t, G::hairStyle);
        EXPECT_EQ(c->underHatCollector.sprites.size(), heroFrames);
        for (auto& s : c->underHatCollector.sprites) {
          ASSERT_TRUE(s && !s->placeholder);
          // Recolouring works on the costume's one sheet. Under-hat frames on another texture
          // would keep their old colours.
          EXPECT_EQ(s->texture.get(), c->Sheet());
        }
      }
      // A slot needs both default colours and a place to save its palette, so the lists must be
      // equally long.
      EXPECT_EQ(c->paletteIdSavers.size(), c->defaultColorGradations.size());
      EXPECT_TRUE(g->myIcon) << "every costume has its icon";
      // The table lists, per costume entry, exactly the sheet's pixels of that entry.
      rt::Texture* sheet = c->Sheet();
      ASSERT_TRUE(sheet && sheet->HasPaletteIndices());
      ASSERT_TRUE(c->coloringInfo.EnsureTable());
      size_t slot0 = 0;
      for (size_t n = 0; n < c->defaultColorGradations.size(); ++n)
        for (int i = 0; i < 4; ++i) {
          // Entries start at 8, with four per slot: slot 1, shade 2 is 8 + 4 + 2 = 14. A table
          // that is too short makes at() throw and fails the test.
          const auto& list = c->coloringInfo.defaultTextureColorPositionss.at(8 + 4 * n + static_cast<size_t>(i)).positions;
          if (n == 0) slot0 += list.size();
          for (const rt::Vec2i& p : list) {
            int index = sheet->PaletteIndex(p.x, p.y);
            // The range 8 to 19 holds three slots of four shades: 8 + 4 * 2 + 3 = 19.
            ASSERT_GE(index, 8);
            ASSERT_LE(index, 19);
          }
        }
      EXPECT_GT(slot0, 0u) << "the first colour slot paints something";
    }
  }
  // Without a minimum, empty lists would skip every check above and still pass.
  EXPECT_GE(costumes, 24);
}

}  // namespace

namespace {

TEST(TitleDressIcon, MirrorsThePartAnchoredAsOnTheHero) {
  rt::World::Get().Clear();
  auto& w = rt::World::Get();
  auto* gm = w.CreateObject("GameManager")->AddComponent<GameManager>();
  auto* heroGo = w.CreateObject("Hero");
  auto* hero = heroGo->AddComponent<Hero>();
  gm->hero = hero;
  auto* skin = heroGo->AddComponent<CharacterSkinController>();
  // The icon holds no reference to the hat layer. It gets there from the game manager through the
  // hero and its skin controller, so each of these links is needed.
  hero->characterSkinController = skin;
  auto* body = w.CreateObject("Body")->AddComponent<rt::SpriteRenderer>();
  auto* hatGo = w.CreateObject("Hat");
  auto* hatRen = hatGo->AddComponent<rt::SpriteRenderer>();
  auto* changer = hatGo->AddComponent<SpriteChanger>();
  changer->myRen = hatRen;
  changer->followRen = body;
  auto* dict = w.CreateObject("Dict")->AddComponent<SpriteDictionary>();
  changer->spriteDictionary = dict;
  skin->hatCustomPartChangerCollection.spriteChangers = {changer};

  auto tex = rt::Texture::Create("t", 64, 64);
  auto bodyFrame = rt::Sprite::Create(tex, {0, 0, 18, 24}, {0.5f, 0});
  auto hatFrame = rt::Sprite::Create(tex, {18, 0, 24, 30}, {0.5f, 0});
  dict->defaultSpriteCollector.sprites = {bodyFrame};
  body->sprite = bodyFrame;

  // The name must equal that of the hat layer, because Caching picks the changer by name.
  auto* iconGo = w.CreateObject("Hat");
  auto* img = iconGo->AddComponent<rt::Image>();
  auto* rtf = iconGo->AddComponent<rt::RectTransform>();
  auto* icon = iconGo->AddComponent<ImageChanger>();
  icon->myImg = img;
  icon->myRtrf = rtf;
  icon->goodsPartType = G::hat;
  // A wrong index is set on purpose: Caching has to replace it with the changer's place in the hat
  // collection, which is 0.
  icon->myIndex = 5;
  icon->Caching();
  EXPECT_EQ(icon->myIndex, 0) << "the changer named like the icon";

  // No hat worn: the part draws nothing and the icon mirrors the body.
  icon->SetImage();
  EXPECT_EQ(img->sprite, bodyFrame);
  SpriteCollector worn;
  worn.sprites = {hatFrame};
  changer->ChangeSkin(worn);
  // The icon copies the part when SetImage is called, so it has to be called again after the
  // costume changes.
  icon->SetImage();
  EXPECT_EQ(img->sprite, hatFrame);
  EXPECT_EQ(rtf->sizeDelta, (rt::Vec2{24, 30})) << "the sprite's own size";
  // The pivot comes from the sprite, so a 24 by 30 hat and an 18 by 24 body line up at the bottom
  // centre.
  EXPECT_EQ(rtf->pivot, (rt::Vec2{0.5f, 0})) << "anchored at the feet, as on the hero";
  rt::World::Get().Clear();
}

}  // namespace
