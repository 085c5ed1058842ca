// Random boxes: the seeded draw over the kind's and the common pool, the show's
// states under progress taps, the box change, where won items fly, and the
// goods that may never be in a box.
#include <gtest/gtest.h>

#include <map>

#include "../core/GameCoreTestWorld.h"
#include "core/CostumeInformation.h"
#include "core/DataDictionary.h"
#include "core/PoolingManagerUIBase.h"
#include "custom/DressRoomCategorySetButton.h"
#include "custom/DressRoomUI.h"
#include "custom/GotchaPanel.h"
#include "custom/MyRoomCategoryButton.h"
#include "custom/MyRoomUi.h"
#include "custom/PaletteModeButton.h"
#include "custom/PlusOnePool.h"
#include "custom/RandomBoxButton.h"
#include "custom/RandomBoxItemSlot.h"
#include "engine/core/log.h"
#include "engine/scene/loader.h"
#include "ui/SelectPanel.h"
#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "title/TitleController.h"
#include "ui/SettingPanel.h"

namespace {

using G = GoodsInformation::GoodsType;
using S = GotchaPanel::GotchaState;
using Mode = TitleController::TitlePanelMode;

// The fixture wires a title, a gotcha panel and their pools by hand, with no scene file. A test
// makes its goods first and then calls dd->Init(), because Init() fills the random pools from the
// goods lists. After that it sets the mode and the box counts, opens the panel with DoOn() and
// drives it with taps and elapsed seconds.
class RandomBoxTest : public GameCoreTestWorld {
 protected:
  void SetUp() override {
    GameCoreTestWorld::SetUp();
    // The same seed goes into the global generator before each test, so draws taken from it repeat
    // from run to run.
    rt::Random::Global().Seed(7);
    dm = MakeDataManager();
    gm = MakeGameManager();
    gm->gameState = GameManager::GameState::Title;
    dd = rt::World::Get().CreateObject("DataDictionary")->AddComponent<DataDictionary>();
    // The bare index expression is there for its side effect: it creates an empty entry for each
    // goods type, so types without goods in a test are still present in the dictionary.
    for (int t = 0; t < GoodsInformation::kGoodsTypeCount; ++t) dd->goodsTypeInfoDic[static_cast<G>(t)];

    auto* canvas = Ui("Canvas", nullptr, {0, 0});
    canvas->gameObject()->AddComponent<rt::Canvas>();
    canvas->anchorMin = {0, 0};
    canvas->anchorMax = {1, 1};
    canvas->sizeDelta = {0, 0};

    title = rt::World::Get().CreateObject("Title")->AddComponent<TitleController>();
    gm->titleController = title;
    title->settingPanel = rt::World::Get().CreateObject("Settings")->AddComponent<SettingPanel>();
    title->randomBoxButton = rt::World::Get().CreateObject("BoxButton")->AddComponent<RandomBoxButton>();
    buttonText = rt::World::Get().CreateObject("BoxButtonText")->AddComponent<rt::Text>();
    title->randomBoxButton->myText = buttonText;
    title->dressButton = Ui("DressButton", canvas, {40, -140})->gameObject();
    title->myRoomButton = Ui("RoomButton", canvas, {-40, -140})->gameObject();
    title->dressRoomUI = rt::World::Get().CreateObject("DressUI")->AddComponent<DressRoomUI>();
    title->myRoomUi = rt::World::Get().CreateObject("RoomUI")->AddComponent<MyRoomUi>();

    auto* panelGo = rt::World::Get().CreateObject("Gotcha");
    panel = panelGo->AddComponent<GotchaPanel>();
    panel->myObj = Ui("Window", canvas, {0, 0})->gameObject();
    panel->randomBoxTrf = Ui("Box", panel->myObj.Get()->GetComponent<rt::RectTransform>(), {0, 0});
    panel->boxCg = panel->randomBoxTrf->gameObject()->AddComponent<rt::CanvasGroup>();
    panel->myImg = panel->randomBoxTrf->gameObject()->AddComponent<rt::Image>();
    panel->hammerImg = Ui("Hammer", panel->randomBoxTrf.Get(), {16, 10})->gameObject()->AddComponent<rt::Image>();
    panel->backLightImg = Ui("Light", canvas, {0, 0})->gameObject()->AddComponent<rt::Image>();
    panel->flashImg = Ui("Flash", canvas, {0, 0})->gameObject()->AddComponent<rt::Image>();
    panel->numText = Ui("Num", canvas, {0, -30})->gameObject()->AddComponent<rt::Text>();
    panel->itemNameText = Ui("Name", canvas, {0, 70})->gameObject()->AddComponent<rt::Text>();
    panel->partNameText = Ui("Part", canvas, {0, 60})->gameObject()->AddComponent<rt::Text>();
    panel->progressButtonObj = Ui("Progress", canvas, {0, 0})->gameObject();
    // The progress button and the window start hidden, so a later check that one of them is active
    // can only pass if the panel itself turned it on.
    panel->progressButtonObj->SetActive(false);
    panel->myObj->SetActive(false);

    auto* slots = Ui("Slots", panel->myObj->GetComponent<rt::RectTransform>(), {0, 0});
    auto* pool = slots->gameObject()->AddComponent<PoolingManagerUIBase>();
    auto* slotRtf = Ui("Slot", slots, {0, 0});
    auto* slot = slotRtf->gameObject()->AddComponent<RandomBoxItemSlot>();
    slot->myRtf = slotRtf;
    slot->myCg = slotRtf->gameObject()->AddComponent<rt::CanvasGroup>();
    slot->myIcon = slotRtf->gameObject()->AddComponent<rt::Image>();
    slotRtf->gameObject()->SetActive(false);
    pool->poolObject = slot;
    panel->slotPoolingManager = pool;

    auto* zone = Ui("Zone", canvas, {0, -70});
    panel->boxChangeCg = zone->gameObject()->AddComponent<rt::CanvasGroup>();
    zone->gameObject()->SetActive(false);
    // Both records get the same wiring and differ only in name here. The isDress flags set after
    // the loop tell them apart, and BoxChange relies on that when it compares the counts and the
    // left position.
    for (auto* rec : {&panel->dressChangeInfo, &panel->roomChangeInfo}) {
      rec->gotchaPanel = panel;
      rec->myTrf = Ui(rec == &panel->dressChangeInfo ? "DressRec" : "RoomRec", zone, {0, 0});
      rec->myText = Ui("Count", rec->myTrf.Get(), {0, -8})->gameObject()->AddComponent<rt::Text>();
    }
    panel->dressChangeInfo.isDress = true;
    panel->roomChangeInfo.isDress = false;
    auto* pluses = Ui("Pluses", zone, {0, 0});
    auto* plusPool = pluses->gameObject()->AddComponent<PoolingManagerUIBase>();
    auto* plusRtf = Ui("Plus", pluses, {0, 0});
    auto* plus = plusRtf->gameObject()->AddComponent<PlusOnePool>();
    plus->myImg = plusRtf->gameObject()->AddComponent<rt::Image>();
    plusRtf->gameObject()->SetActive(false);
    plusPool->poolObject = plus;
    panel->plusPoolManager = plusPool;
    // The frame runs only once every reference is set, so whatever the components do in their
    // first frame finds its objects in place.
    Frame();
  }

  // Makes a 16 by 16 rect. A null parent leaves it at the root, and the position is set after
  // parenting, so it is relative to that parent.
  rt::RectTransform* Ui(const std::string& name, rt::RectTransform* parent, rt::Vec2 at) {
    auto* go = rt::World::Get().CreateObject(name);
    if (parent) go->SetParent(parent->gameObject(), false);
    auto* r = go->AddComponent<rt::RectTransform>();
    r->anchoredPosition = at;
    r->sizeDelta = {16, 16};
    return r;
  }

  // Adds the goods to the sorting list of its type, but not to a random pool: that happens in
  // dd->Init(), so goods made after it would not be drawn. Both save names are built from the id,
  // so two goods with one id would share their owned and new marks. Non-room types also get a
  // costume component on the same object.
  GoodsInformation* Make(const std::string& id, G type, bool boxGoods = true) {
    auto* g = rt::World::Get().CreateObject(id)->AddComponent<GoodsInformation>();
    g->myGoodsId = id;
    g->myGoodsType = type;
    g->isRandomBoxGoods = boxGoods;
    g->isHaveSaver.SaveName = "isGoodsHave." + id;
    g->isNewGoodsSaver.SaveName = "isNewGoods." + id;
    if (!GoodsInformation::IsRoomType(type))
      g->myCostumeInformation = g->gameObject()->AddComponent<CostumeInformation>();
    dd->goodsTypeInfoDic[type].sortingList.push_back(g);
    return g;
  }

  // Writes the field directly and runs none of the title's own mode switching, so the panels learn
  // of the mode only when they next read it.
  void SetMode(Mode m) { title->titlePanelMode = m; }
  // Writes the saved counts behind the panel's back. The tests call it before DoOn(), so the panel
  // opens with these numbers.
  void Boxes(int dress, int room) {
    dm->randomBoxDressIntSaver.SetValue(dress);
    dm->randomBoxMyRoomIntSaver.SetValue(room);
  }
  // Taps the box and skips the whole show.
  GoodsInformation* OpenOne() {
    panel->ClickRandomBox();
    // A tap that draws leaves BoxOn at once, so a state still at BoxOn means that nothing was won.
    // The null return also keeps a winner left over from an earlier draw from being reported
    // again.
    GoodsInformation* won = panel->gotchaState == S::BoxOn ? nullptr : panel->getGoodsInfo.Get();
    // Three taps cover the longest way back: hammer to item, item to fly-in, fly-in to rest. After
    // a refused draw they are harmless, since a progress tap at rest does nothing.
    for (int i = 0; i < 3; ++i) panel->ClickProgressButton();
    return won;
  }

  DataManager* dm = nullptr;
  GameManager* gm = nullptr;
  DataDictionary* dd = nullptr;
  TitleController* title = nullptr;
  GotchaPanel* panel = nullptr;
  rt::Text* buttonText = nullptr;
};

// Two goods are in the kind's pool and three in the common one, and each should come up about 2000
// times in 10000 draws. Choosing a pool first and then an item would give about 2500 for the first
// two and 1667 for the others, both outside the tolerance of 250. The standard deviation is only
// 40, so a fair draw stays well inside it.
TEST(RandomBoxDraw, UniformOverTheKindAndTheCommonPool) {
  // Five candidates: each index comes up about a fifth of the time.
  std::vector<rt::Ref<GoodsInformation>> kind, common;
  // This is a plain test without the fixture, so it clears the world itself, before and after.
  rt::World::Get().Clear();
  std::vector<GoodsInformation*> all;
  for (int i = 0; i < 5; ++i) {
    auto* g = rt::World::Get().CreateObject("G" + std::to_string(i))->AddComponent<GoodsInformation>();
    all.push_back(g);
    (i < 2 ? kind : common).push_back(g);
  }
  rt::Random random(99);
  std::map<GoodsInformation*, int> seen;
  const int draws = 10000;
  for (int i = 0; i < draws; ++i) ++seen[GotchaPanel::DrawGoods(kind, common, random)];
  for (auto* g : all) EXPECT_NEAR(seen[g], draws / 5, 250) << g->gameObject()->Name();
  // With no candidate in either pool the draw gives null instead of indexing an empty list.
  EXPECT_EQ(GotchaPanel::DrawGoods({}, {}, random), nullptr);
  rt::World::Get().Clear();
}

// Six boxes meet five goods that a dress box can give. Owned goods leave their pool, so five
// openings must win each of them once, and the sixth finds both pools empty while a box is still
// there.
TEST_F(RandomBoxTest, SeededDrawsGiveEachItemOnceThenTheEveryGoodsMessage) {
  std::vector<GoodsInformation*> goods = {Make("Dress_A", G::dress), Make("Hat_A", G::hat),
                                          Make("Pal_A", G::clothColor), Make("Pal_B", G::clothColor),
                                          Make("Pal_C", G::clothColor)};
  Make("Floor_A", G::groundTile);  // room goods: never from a dress box
  dd->Init();
  SetMode(Mode::DressMode);
  Boxes(6, 0);
  panel->DoOn();
  std::map<GoodsInformation*, int> won;
  for (int i = 0; i < 5; ++i) {
    GoodsInformation* g = OpenOne();
    ASSERT_NE(g, nullptr) << "draw " << i;
    ++won[g];
    EXPECT_TRUE(g->CheckHaveThis()) << "owned at the tap";
    EXPECT_TRUE(dm->GetBool("isNewGoods." + g->myGoodsId, false)) << "and marked new";
    // Counts down from six: 5 after the first draw, 1 after the fifth. That last box is needed for
    // the refused tap below.
    EXPECT_EQ(dm->randomBoxDressIntSaver.GetValue(), 5 - i);
  }
  for (auto* g : goods) EXPECT_EQ(won[g], 1) << g->myGoodsId;
  EXPECT_TRUE(dd->dressRandomGoodsInformations.empty());
  EXPECT_TRUE(dd->commonRandomGoodsInformations.empty());
  // The floor tile is still waiting in the room pool, which shows that the dress draws neither
  // gave nor removed it.
  EXPECT_EQ(dd->myRoomRandomGoodsInformations.size(), 1u);

  // Nothing left for this kind: no draw, the box is kept, the change zone opens
  // behind the every-goods message and closes with its OK.
  LoadStrings();
  std::string error;
  ASSERT_NE(rt::SceneLoader::InstantiatePrefab("SelectPanel", nullptr, &error), nullptr) << error;
  SelectPanel* box = SelectPanel::Find();
  ASSERT_NE(box, nullptr);
  // One box is left, so this refusal comes from the empty pools and not from a lack of boxes,
  // which would lead to the store instead.
  panel->ClickRandomBox();
  EXPECT_EQ(panel->gotchaState, S::BoxOn);
  EXPECT_EQ(dm->randomBoxDressIntSaver.GetValue(), 1);
  EXPECT_TRUE(panel->boxChangeCg->gameObject()->ActiveSelf());
  EXPECT_TRUE(box->isOn);
  ASSERT_TRUE(box->questionText);
  EXPECT_EQ(box->questionText->text, panel->locale_getEveryRandomBox_Dress.GetLocalizedString());
  // The comparison above would also hold if both sides fell back to the raw key, so the key itself
  // is ruled out here.
  EXPECT_NE(box->questionText->text, "locale_getEveryRandomBox_Dress") << "the text exists";
  box->ClickNo();
  Seconds(0.5f);
  EXPECT_FALSE(panel->boxChangeCg->gameObject()->ActiveSelf()) << "OK closes the change zone";
}

// The room pool holds the floor and the common pool the palette, so two openings must win exactly
// these two. The two dresses stay in their pool. The third tap is refused and costs nothing, which
// is why five boxes end at three and not at two.
TEST_F(RandomBoxTest, ARoomBoxGivesRoomGoodsOrPalettesNeverDressGoods) {
  Make("Dress_A", G::dress);
  Make("Dress_B", G::dress);
  auto* floor = Make("Floor_A", G::groundTile);
  auto* pal = Make("Pal_A", G::clothColor);
  dd->Init();
  SetMode(Mode::RoomMode);
  Boxes(0, 5);
  panel->DoOn();
  // A set suffices here: a repeated win or a null would make it differ from the expected pair.
  std::set<GoodsInformation*> won;
  for (int i = 0; i < 2; ++i) won.insert(OpenOne());
  EXPECT_EQ(won, (std::set<GoodsInformation*>{floor, pal}));
  EXPECT_EQ(dd->dressRandomGoodsInformations.size(), 2u);
  EXPECT_EQ(OpenOne(), nullptr) << "room and common pools are empty";
  EXPECT_EQ(dm->randomBoxMyRoomIntSaver.GetValue(), 3);
}

// The counterpart of the every-goods message: a dress is still to be won but the dress count is
// zero, so the tap opens the settings panel in its store state. The three room boxes are there to
// show that the panel does not borrow from the other kind.
TEST_F(RandomBoxTest, NoBoxButGoodsLeftOpensTheStore) {
  Make("Dress_A", G::dress);
  dd->Init();
  SetMode(Mode::DressMode);
  Boxes(0, 3);
  panel->DoOn();
  panel->ClickRandomBox();
  EXPECT_EQ(panel->gotchaState, S::BoxOn);
  EXPECT_TRUE(title->settingPanel->isOn);
  EXPECT_EQ(title->settingPanel->targetState, SettingPanel::SettingPanelState::StoreMode);
  EXPECT_FALSE(dd->dressRandomGoodsInformations.front()->CheckHaveThis());
  EXPECT_EQ(dm->randomBoxMyRoomIntSaver.GetValue(), 3) << "the other kind's boxes are not used";
}

// The plain title has no kind of box to open, so DoOn() must give up before it sets isOn or shows
// the window.
TEST_F(RandomBoxTest, OpeningOnThePlainTitleDoesNothing) {
  SetMode(Mode::TitleMode);
  panel->DoOn();
  EXPECT_FALSE(panel->isOn);
  EXPECT_FALSE(panel->myObj->ActiveSelf());
}

// One row is one run of the show: tap the box, wait, tap progress the given number of times, wait
// again, then compare the state, the progress button and the bobbing.
struct ShowCase {
  const char* name;
  float waitBefore;  // seconds after the box tap
  int taps;          // progress taps then
  float waitAfter;
  S state;
  bool progressShown;
  bool bobbing;  // the won item bobs over the box
};

// The rows bracket the timings: the hammer still swings at 0.45 seconds and the item is out by
// 0.7, while the fly-in still runs after 0.5 seconds and is over by 1.1. The item has no time
// limit and still waits after 3 seconds. A change to the animation lengths has to keep within
// these bounds or change the rows.
TEST_F(RandomBoxTest, ShowStatesUnderProgressTaps) {
  const ShowCase cases[] = {
      {"just tapped", 0, 0, 0, S::HammerAnimation, true, false},
      {"mid swing", 0.45f, 0, 0, S::HammerAnimation, true, false},
      {"after the hit", 0.7f, 0, 0, S::ItemOn, true, true},
      {"hammer skipped", 0.1f, 1, 0, S::ItemOn, true, true},
      {"skipped then on", 0.1f, 2, 0, S::ItemInAnimation, true, false},
      {"skipped to the box", 0.1f, 3, 0, S::BoxOn, false, false},
      {"a fourth tap does nothing", 0.1f, 4, 0, S::BoxOn, false, false},
      {"fly-in runs to its end", 0.7f, 1, 1.1f, S::BoxOn, false, false},
      {"fly-in still running", 0.7f, 1, 0.5f, S::ItemInAnimation, true, false},
      {"item waits for its tap", 3.0f, 0, 0, S::ItemOn, true, true},
  };
  // Each of the ten rows wins one item and uses one box. Twelve goods and twenty boxes leave two
  // goods and ten boxes at the end, so the closing check at rest could draw if the tap let it.
  for (int i = 0; i < 12; ++i) Make("Dress_" + std::to_string(i), G::dress);
  dd->Init();
  SetMode(Mode::DressMode);
  Boxes(20, 0);
  panel->DoOn();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(panel->gotchaState, S::BoxOn);
    int before = dm->randomBoxDressIntSaver.GetValue();
    panel->ClickRandomBox();
    GoodsInformation* won = panel->getGoodsInfo.Get();
    ASSERT_NE(won, nullptr);
    EXPECT_TRUE(won->CheckHaveThis()) << "saved at the tap, whatever the show does";
    EXPECT_EQ(dm->randomBoxDressIntSaver.GetValue(), before - 1);
    Seconds(c.waitBefore);
    for (int t = 0; t < c.taps; ++t) panel->ClickProgressButton();
    Seconds(c.waitAfter);
    EXPECT_EQ(panel->gotchaState, c.state);
    EXPECT_EQ(panel->progressButtonObj->ActiveSelf(), c.progressShown);
    // At rest there may be no slot at all. The null test comes first and counts as not bobbing.
    EXPECT_EQ(panel->targetSlot && panel->targetSlot->IsLooping(), c.bobbing);
    // Only the row "hammer skipped" gets in here. It checks that a skip leaves the picture as a
    // finished swing would, with the hammer at its end angle and the box gone.
    if (c.state == S::ItemOn && c.taps == 1) {
      EXPECT_FLOAT_EQ(panel->flashImg->color.a, 0) << "a skipped hammer shows no flash";
      EXPECT_FLOAT_EQ(panel->hammerAngle, 100);
      EXPECT_FALSE(panel->randomBoxTrf->gameObject()->ActiveSelf());
    }
    // Back to rest for the next case.
    while (panel->gotchaState != S::BoxOn) panel->ClickProgressButton();
    Seconds(1.0f);
  }
  // A progress tap at rest draws nothing.
  int left = dm->randomBoxDressIntSaver.GetValue();
  panel->ClickProgressButton();
  EXPECT_EQ(panel->gotchaState, S::BoxOn);
  EXPECT_EQ(dm->randomBoxDressIntSaver.GetValue(), left);
}

// Here the fly-in runs out by itself instead of being skipped: 0.7 seconds bring the item out, the
// tap starts the flight, and 1.2 seconds last beyond its end.
TEST_F(RandomBoxTest, TheWonItemLandsAndIsMarkedNew) {
  auto* dress = Make("Dress_A", G::dress);
  dd->Init();
  SetMode(Mode::DressMode);
  Boxes(1, 0);
  panel->DoOn();
  panel->ClickRandomBox();
  Seconds(0.7f);
  panel->ClickProgressButton();
  // Taken after the flight has begun, so that only a refresh made during or after it can raise the
  // count.
  int renewals = title->dressRoomUI->renewalCount;
  Seconds(1.2f);
  EXPECT_EQ(panel->gotchaState, S::BoxOn);
  EXPECT_GT(title->dressRoomUI->renewalCount, renewals) << "the dress room is refreshed where it landed";
  EXPECT_TRUE(dress->isNewGoodsSaver.GetValue());
  EXPECT_EQ(panel->numText->text, "0");
  EXPECT_EQ(buttonText->text, "0");
}

// The counts of both kinds before and after one click on the change button.
struct ChangeCase {
  Mode mode;
  bool zoneOpen;
  int dress, room;
  int dressAfter, roomAfter;
};

// A change turns one box of the mode's own kind into one of the other kind. In dress mode 3 and 2
// become 2 and 3; in room mode 0 and 1 become 1 and 0. With none of its own kind, as with 0 and 2
// in dress mode, or with the zone closed, both counts stay.
TEST_F(RandomBoxTest, BoxChange) {
  const ChangeCase cases[] = {
      {Mode::DressMode, true, 1, 0, 0, 1},  {Mode::DressMode, true, 3, 2, 2, 3},
      {Mode::DressMode, true, 0, 2, 0, 2},  {Mode::RoomMode, true, 0, 1, 1, 0},
      {Mode::RoomMode, true, 4, 0, 4, 0},   {Mode::DressMode, false, 1, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.zoneOpen << " " << c.dress << "/"
                                    << c.room);
    SetMode(c.mode);
    Boxes(c.dress, c.room);
    panel->DoOn();
    if (c.zoneOpen)
      panel->BoxChangeZoneOn();
    else
      panel->BoxChangeZoneOff();
    panel->ClickChangeButton();
    EXPECT_EQ(dm->randomBoxDressIntSaver.GetValue(), c.dressAfter);
    EXPECT_EQ(dm->randomBoxMyRoomIntSaver.GetValue(), c.roomAfter);
    auto& markers = panel->plusPoolManager->popList;
    // Looking at the dress count is enough, since a change always moves both counts by one.
    bool changed = c.dressAfter != c.dress;
    // This has to be an ASSERT, because the lines below index the two markers. Their order matters
    // too: the minus comes first, then the plus.
    ASSERT_EQ(markers.size(), changed ? 2u : 0u) << "a minus-one and a plus-one rise on a change";
    if (changed) {
      EXPECT_FALSE(static_cast<PlusOnePool*>(markers[0].Get())->isPlus);
      EXPECT_TRUE(static_cast<PlusOnePool*>(markers[1].Get())->isPlus);
    }
    if (c.zoneOpen) {
      EXPECT_EQ(panel->dressChangeInfo.myText->text, std::to_string(c.dressAfter));
      EXPECT_EQ(panel->roomChangeInfo.myText->text, std::to_string(c.roomAfter));
      // The window and the title's button show only the count of the current mode's kind, while
      // the two records show one kind each.
      int mine = c.mode == Mode::DressMode ? c.dressAfter : c.roomAfter;
      EXPECT_EQ(panel->numText->text, std::to_string(mine));
      EXPECT_EQ(buttonText->text, std::to_string(mine)) << "the title's button follows at once";
      // The mode's own kind sits on the left.
      auto& left = c.mode == Mode::DressMode ? panel->dressChangeInfo : panel->roomChangeInfo;
      EXPECT_EQ(left.myTrf->anchoredPosition, panel->leftPosition);
    }
    // Gives the risen markers time to leave the list. Otherwise they would be counted in the next
    // case.
    Seconds(1.1f);
  }
}

// The fallback is a button's name and is read only when ownTab is false, so rows with a tab of
// their own leave it empty.
struct FlyCase {
  const char* name;
  Mode mode;
  G type;
  bool tabs;  // the editors have tabs and palette buttons
  bool ownTab;
  const char* fallback;  // the title button it lands on without a tab
};

// Only dress and groundTile have a tab here, and palettes go to the palette button instead. The
// skin row is the telling one: the editor has tabs, but none of its type, so it must still fall
// back to the mode's button.
TEST_F(RandomBoxTest, WonItemsFlyToTheirTabOrTheModesButton) {
  const FlyCase cases[] = {
      {"dress with its tab", Mode::DressMode, G::dress, true, true, ""},
      {"skin without a tab", Mode::DressMode, G::skinColor, true, false, "DressButton"},
      {"dress without tabs", Mode::DressMode, G::hat, false, false, "DressButton"},
      {"palette in dress mode", Mode::DressMode, G::clothColor, true, true, ""},
      {"palette without its button", Mode::DressMode, G::clothColor, false, false, "DressButton"},
      {"floor with its tab", Mode::RoomMode, G::groundTile, true, true, ""},
      {"floor without tabs", Mode::RoomMode, G::groundTile, false, false, "RoomButton"},
  };
  auto* canvas = title->dressButton->Parent()->GetComponent<rt::RectTransform>();
  auto* dressTab = Ui("DressTab", canvas, {-60, -120})->gameObject()->AddComponent<DressRoomCategorySetButton>();
  dressTab->myGoodsType = G::dress;
  auto* dressPal = Ui("DressPal", canvas, {60, -120})->gameObject()->AddComponent<PaletteModeButton>();
  auto* roomTab = Ui("RoomTab", canvas, {-70, -120})->gameObject()->AddComponent<MyRoomCategoryButton>();
  roomTab->myGoodsType = G::groundTile;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetMode(c.mode);
    // The buttons are made once and shared by all rows, so each row first empties the lists and
    // the palette button. Without that, a row without tabs would find those of the row before.
    title->dressRoomUI->dressRoomCategorySetButtons.clear();
    title->dressRoomUI->paletteModeButton = nullptr;
    title->myRoomUi->myRoomCategoryButtons.clear();
    if (c.tabs) {
      title->dressRoomUI->dressRoomCategorySetButtons.push_back(dressTab);
      title->dressRoomUI->paletteModeButton = dressPal;
      title->myRoomUi->myRoomCategoryButtons.push_back(roomTab);
    }
    // The goods are handed straight to FlyTarget(), so no dd->Init() or draw is needed.
    auto* g = Make(std::string("Fly_") + c.name, c.type);
    bool own = false;
    rt::Vec2 at = panel->FlyTarget(g, &own);
    EXPECT_EQ(own, c.ownTab);
    if (!c.ownTab) {
      auto* button = (std::string(c.fallback) == "DressButton" ? title->dressButton : title->myRoomButton)
                         ->GetComponent<rt::RectTransform>();
      EXPECT_EQ(at, button->PlayAreaCenter());
    }
  }
}

// Faces and a type's default item are kept out of the pool even when they are marked as box goods,
// and each is named in the log. The plain cap is the control: it shares its type with the default
// hat, so its presence shows that only the default is dropped and not all hats.
TEST_F(RandomBoxTest, FaceAndDefaultGoodsMarkedAsBoxGoodsAreLoadErrors) {
  auto* face = Make("Face_Smile", G::face, true);
  auto* hat = Make("Hat_None", G::hat, true);
  // The default has to be set before Init(), which compares against it while it fills the pools.
  dd->goodsTypeInfoDic[G::hat].defaultGoodsInformation = hat;
  auto* cap = Make("Hat_Cap", G::hat, true);
  // The capture starts before Init(), since the messages are logged during that call.
  rt::LogCapture log;
  dd->Init();
  EXPECT_TRUE(log.Contains("Face_Smile")) << "the face item is named";
  EXPECT_TRUE(log.Contains("Hat_None")) << "the default item is named";
  auto& pool = dd->dressRandomGoodsInformations;
  auto in = [&](GoodsInformation* g) {
    return std::any_of(pool.begin(), pool.end(), [&](auto& r) { return r.Get() == g; });
  };
  EXPECT_FALSE(in(face));
  EXPECT_FALSE(in(hat));
  EXPECT_TRUE(in(cap));
}

}  // namespace
