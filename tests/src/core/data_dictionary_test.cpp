// The data dictionary: the shipped stage table, lookups, score reports, the
// goods tables and the direction snap.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

#include "GameCoreTestWorld.h"
#include "core/CostumeInformation.h"
#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GoodsEquipInformation.h"
#include "engine/core/log.h"
#include "engine/scene/loader.h"
#include "engine/services/fakes.h"
#include "services/SocialPlatformManager.h"
#include "custom/ColorSetWindow.h"
#include "custom/DressRoomUI.h"
#include "title/TitleController.h"

namespace {

// Loads the shipped DataDictionary prefab on top of live managers. The data and game managers, the
// fake games service and the social manager are made first, so they are already there when the
// dictionary wakes.
class DataDictionaryTest : public GameCoreTestWorld {
 protected:
  void SetUp() override {
    GameCoreTestWorld::SetUp();
    dm = MakeDataManager();
    gm = MakeGameManager();
    games = new rt::FakeGamesService;
    // Services takes ownership; the bare pointer is only for reading the reports and is valid
    // until the base TearDown resets the services.
    rt::Services::Install(std::unique_ptr<rt::GamesService>(games));
    rt::World::Get().CreateObject("Social")->AddComponent<SocialPlatformManager>();
    std::string error;
    rt::GameObject* go = rt::SceneLoader::InstantiatePrefab("DataDictionary", nullptr, &error);
    ASSERT_NE(go, nullptr) << error;
    dd = DataDictionary::Instance();
    ASSERT_NE(dd, nullptr);
  }
  DataManager* dm = nullptr;
  GameManager* gm = nullptr;
  DataDictionary* dd = nullptr;
  rt::FakeGamesService* games = nullptr;
};

TEST_F(DataDictionaryTest, TenStagesInPlayOrder) {
  const std::vector<std::string> ids = {"Tutorial", "MiniRoom", "OneRoom", "Apart",  "School",
                                        "Club",     "Downtown", "Subway",  "Store", "Alley"};
  ASSERT_EQ(dd->stageSceneInformations.size(), ids.size());
  // The strings must be loaded before the loop, which looks up each stage's name.
  LoadStrings();
  // Equal ids collapse in a set, so a size below the number of stages means that two stages share
  // a board.
  std::set<std::string> boards;
  for (size_t i = 0; i < ids.size(); ++i) {
    const auto& s = dd->stageSceneInformations[i];
    SCOPED_TRACE(s.stageId);
    EXPECT_EQ(s.stageId, ids[i]);
    EXPECT_EQ(s.stageNumber, static_cast<int>(i)) << "the number is the place in the stage list";
    EXPECT_EQ(s.rewardCoinValue, 1000);
    EXPECT_FALSE(s.leaderBoardID_AOS.empty());
    boards.insert(s.leaderBoardID_AOS);
    std::string name = s.locale_stageName.GetLocalizedString(loc);
    EXPECT_FALSE(name.empty());
    // A name equal to its own entry key counts as missing from the table, which the check for an
    // empty string would not notice.
    EXPECT_NE(name, s.locale_stageName.entry) << "the name entry exists";
  }
  EXPECT_EQ(boards.size(), ids.size()) << "each stage has its own leaderboard";
}

// "School" is stage 4 and "Club" follows it in the list. An id that matches nothing, or a last
// stage with no follower, gives null, so callers have to test the result.
TEST_F(DataDictionaryTest, LookupsByIdAndNext) {
  EXPECT_EQ(dd->GetStageSceneInformationById("School")->stageNumber, 4);
  EXPECT_EQ(dd->GetStageInformationByStageId("School"), dd->GetStageSceneInformationById("School"));
  EXPECT_EQ(dd->GetNextStageSceneInformation("School")->stageId, "Club");
  EXPECT_EQ(dd->GetNextStageSceneInformation("Alley"), nullptr) << "after the last stage";
  rt::LogCapture log;
  EXPECT_EQ(dd->GetStageSceneInformationById("Nowhere"), nullptr);
  EXPECT_EQ(dd->GetStageSceneInformationById("school"), nullptr) << "ordinal, case-sensitive";
  EXPECT_FALSE(log.Contains("Nowhere")) << "a lookup that finds nothing is not an error";
  // An unknown id must not be taken for the place before the first stage: a "not found" of -1 plus
  // one would wrongly give Tutorial.
  EXPECT_EQ(dd->GetNextStageSceneInformation("Nowhere"), nullptr);
  gm->nowStageId = "Tutorial";
  EXPECT_EQ(dd->GetNextStageSceneInformation()->stageId, "MiniRoom") << "no argument: the current stage";
  EXPECT_EQ(dd->GetGoodsInformationById("NoSuchGoods"), nullptr);
}

TEST_F(DataDictionaryTest, ScoreReportsInWholeMilliseconds) {
  struct Case {
    float best;
    int score;
  };
  // The fraction is cut off, not rounded: 12.3456 s is 12345.6 ms and gives 12345, and a time just
  // under half a second gives 499, not 500.
  for (auto c : std::vector<Case>{{83.5f, 83500}, {0.5f, 500}, {0.4999999f, 499}, {12.3456f, 12345}})
    EXPECT_EQ(DataDictionary::StageSceneInformation::ScoreOfTime(c.best), c.score) << c.best;

  // The times go straight into the store, because SetStageClearTimePeak would report them at once
  // and add to the count below. Two stages have a time, but Club loses its board, so only School's
  // 83.5 s goes out, as 83500.
  dm->SetFloat("StageClearTimePeak.School", 83.5f);
  dm->SetFloat("StageClearTimePeak.Club", 40.25f);
  dd->GetStageSceneInformationById("Club")->leaderBoardID_AOS.clear();  // no board: nothing sent
  dd->ReportStageScores();
  ASSERT_EQ(games->reports.size(), 1u) << "stages never cleared in speed-run (-1) send nothing";
  EXPECT_EQ(games->reports[0].score, 83500);
  EXPECT_EQ(games->reports[0].leaderboardId, dd->GetStageSceneInformationById("School")->leaderBoardID_AOS);
}

// 50 s is the first time and is sent, 55 s is slower and is dropped, and 45.125 s beats 50 and is
// sent as 45125, which makes two reports from three calls.
TEST_F(DataDictionaryTest, ANewBestTimeIsReportedAtOnceASlowerOneNot) {
  dm->SetStageClearTimePeak("Store", 50.0f);
  dm->SetStageClearTimePeak("Store", 55.0f);
  dm->SetStageClearTimePeak("Store", 45.125f);
  ASSERT_EQ(games->reports.size(), 2u);
  EXPECT_EQ(games->reports[0].score, 50000);
  EXPECT_EQ(games->reports[1].score, 45125);
}

TEST_F(DataDictionaryTest, GoodsTablesAfterInit) {
  // Every type has its record; the equipped types have a default item.
  for (int t = 0; t < GoodsInformation::kGoodsTypeCount; ++t)
    EXPECT_NE(dd->GetGoodsTypeInformation(static_cast<GoodsInformation::GoodsType>(t)), nullptr) << t;
  for (auto t : {GoodsInformation::GoodsType::skinColor, GoodsInformation::GoodsType::hairStyle,
                 GoodsInformation::GoodsType::dress, GoodsInformation::GoodsType::hat,
                 GoodsInformation::GoodsType::groundTile, GoodsInformation::GoodsType::wallTile}) {
    auto* info = dd->GetGoodsTypeInformation(t);
    ASSERT_TRUE(info->defaultGoodsInformation) << GoodsInformation::GoodsTypeName(t);
    // Compares pointers, so the default must be the very object that the lookup by id finds, not a
    // second one with the same id.
    EXPECT_EQ(dd->GetGoodsInformationById(info->defaultGoodsInformation->myGoodsId),
              info->defaultGoodsInformation.Get());
  }
  dd->Init();
  // This pointer is used again after the second Init below, so Init has to refill the type records
  // in place; replacing them would leave it dangling.
  auto* hats = dd->GetGoodsTypeInformation(GoodsInformation::GoodsType::hat);
  // Only the dictionary's Init has run. Defaults are granted by DataManager::Init, so no hat is
  // owned yet.
  EXPECT_FALSE(hats->haveThisType);
  EXPECT_EQ(hats->goodsTotalCount, static_cast<int>(hats->sortingList.size()));
  GoodsInformation* hat = hats->defaultGoodsInformation.Get();
  // One call updates the type's flag, its set of owned goods and the save, with no new Init in
  // between. The false argument leaves the new marks alone.
  hat->AddHaveThis(false);
  EXPECT_TRUE(hats->haveThisType);
  EXPECT_TRUE(GoodsInformation::CheckHaveGoodsType(GoodsInformation::GoodsType::hat));
  EXPECT_EQ(hats->haveGoodsSet.count(hat), 1u);
  EXPECT_TRUE(dm->GetBool(hat->isHaveSaver.SaveName, false)) << "owned for good, saved at once";
  EXPECT_FALSE(dm->GetBool("Customizing.Goods.IsDressNew", false)) << "no new marks without setNew";
  // Ownership is read back from the store at the next Init.
  dd->Init();
  EXPECT_TRUE(hats->haveThisType);
}

TEST_F(DataDictionaryTest, RandomBoxListsHoldUnownedItemsAndShrinkWhenWon) {
  // Adds a made-up item to its type's sortingList, which must happen before Init, since Init fills
  // the random box lists from there. The savers get their key names by hand, and goods that are
  // not for the room also get a CostumeInformation.
  auto make = [&](const std::string& id, GoodsInformation::GoodsType type) {
    auto* g = rt::World::Get().CreateObject(id)->AddComponent<GoodsInformation>();
    g->myGoodsId = id;
    g->myGoodsType = type;
    g->isHaveSaver.SaveName = "isGoodsHave." + id;
    g->isNewGoodsSaver.SaveName = "isNewGoods." + id;
    if (!GoodsInformation::IsRoomType(type)) g->myCostumeInformation = g->gameObject()->AddComponent<CostumeInformation>();
    dd->goodsTypeInfoDic[type].sortingList.push_back(g);
    return g;
  };
  auto* palette = make("Palette_Test", GoodsInformation::GoodsType::clothColor);
  auto* lamp = make("Lamp_Test", GoodsInformation::GoodsType::wallObject);
  auto* cap = make("Cap_Test", GoodsInformation::GoodsType::hat);
  auto* owned = make("Owned_Test", GoodsInformation::GoodsType::dress);
  // Ownership is written to the store before Init, which reads it back, keeps the item out of the
  // box lists and marks its type as owned.
  dm->SetBool("isGoodsHave.Owned_Test", true);
  dd->Init();
  auto has = [](const std::vector<rt::Ref<GoodsInformation>>& l, GoodsInformation* g) {
    return std::any_of(l.begin(), l.end(), [&](auto& r) { return r.Get() == g; });
  };
  EXPECT_TRUE(has(dd->commonRandomGoodsInformations, palette)) << "palettes go to the common list";
  EXPECT_TRUE(has(dd->myRoomRandomGoodsInformations, lamp));
  EXPECT_TRUE(has(dd->dressRandomGoodsInformations, cap));
  EXPECT_FALSE(has(dd->dressRandomGoodsInformations, owned)) << "an owned item is in no list";
  EXPECT_TRUE(dd->GetGoodsTypeInformation(GoodsInformation::GoodsType::dress)->haveThisType);

  // Winning the lamp takes it off the room list at once, without another Init. The true argument
  // sets marks on three levels: the item, its type and the room screen. The dress screen's mark
  // stays off because the lamp is a room item.
  lamp->AddHaveThis(true);
  EXPECT_FALSE(has(dd->myRoomRandomGoodsInformations, lamp));
  EXPECT_TRUE(dm->GetBool("isNewGoods.Lamp_Test", false));
  EXPECT_TRUE(dm->GetBool("Customizing.Goods.NewType.wallObject", false));
  EXPECT_TRUE(dm->GetBool("Customizing.Goods.IsMyRoomNew", false));
  EXPECT_FALSE(dm->GetBool("Customizing.Goods.IsDressNew", false));
}

// With the title in DressMode the screen mark stays off in each case. The type mark depends on
// what the player is looking at: it is skipped when that type is already on show, while the item's
// own mark is set regardless.
TEST_F(DataDictionaryTest, NewMarksWhileADressScreenIsOpen) {
  auto* tc = rt::World::Get().CreateObject("Title")->AddComponent<TitleController>();
  auto* dress = rt::World::Get().CreateObject("DressRoom")->AddComponent<DressRoomUI>();
  auto* window = rt::World::Get().CreateObject("ColorWindow")->AddComponent<ColorSetWindow>();
  dress->colorSetWindow = window;
  tc->dressRoomUI = dress;
  gm->titleController = tc;
  gm->gameState = GameManager::GameState::Title;
  tc->titlePanelMode = TitleController::TitlePanelMode::DressMode;
  dd->Init();
  auto item = [&](GoodsInformation::GoodsType t) {
    return dd->GetGoodsTypeInformation(t)->defaultGoodsInformation.Get();
  };
  // shownCategory and windowOpen set up the screen; typeMark is the expected result.
  struct Case {
    const char* name;
    GoodsInformation::GoodsType type;
    GoodsInformation::GoodsType shownCategory;
    bool windowOpen;
    bool typeMark;
  };
  using T = GoodsInformation::GoodsType;
  // Both palette cases show the dress tab, so the colour window alone decides the outcome. The hat
  // cases keep the window closed, so there only the tab matters.
  const std::vector<Case> cases = {
      {"hat while the hat tab shows", T::hat, T::hat, false, false},
      {"hat while the dress tab shows", T::hat, T::dress, false, true},
      {"palette with the colour window open", T::clothColor, T::dress, true, false},
      {"palette with the window closed", T::clothColor, T::dress, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GoodsInformation* g = item(c.type);
    std::string typeKey = std::string("Customizing.Goods.NewType.") + GoodsInformation::GoodsTypeName(c.type);
    // The hat and the palette each serve two cases, so their marks are wiped first. Otherwise the
    // item mark left by the first case would let the second pass without any work being done.
    dm->SetBool(typeKey, false);
    dm->SetBool(g->isNewGoodsSaver.SaveName, false);
    // Called before AddHaveThis in each round, since the same item was already won in an earlier
    // case.
    g->SetNotInit();
    dress->targetGoodsType = c.shownCategory;
    window->isOn = c.windowOpen;
    g->AddHaveThis(true);
    EXPECT_TRUE(dm->GetBool(g->isNewGoodsSaver.SaveName, false)) << "its own mark always";
    EXPECT_EQ(dm->GetBool(typeKey, false), c.typeMark);
    EXPECT_FALSE(dm->GetBool("Customizing.Goods.IsDressNew", false)) << "no screen mark while a screen is open";
  }
}

// A save can name goods that are no longer in the table. Loading must then replace the id both in
// the object and in the store, so that the next start reads a valid one.
TEST_F(DataDictionaryTest, EquippedIdThatNamesNoGoodsFallsBackToTheDefault) {
  dm->SetString("Customizing.EquipGoodsItemNumber.hat", "Removed_Hat");
  GoodsEquipInformation hat(GoodsInformation::GoodsType::hat);
  hat.LoadGoodsId(false);
  std::string def = dd->GetGoodsTypeInformation(GoodsInformation::GoodsType::hat)->defaultGoodsInformation->myGoodsId;
  EXPECT_EQ(hat.myGoodsId, def);
  EXPECT_EQ(dm->GetString("Customizing.EquipGoodsItemNumber.hat", ""), def) << "saved again";
  EXPECT_EQ(hat.GetGoodsInformation()->myGoodsId, def);
}

TEST_F(DataDictionaryTest, DirectionSnap) {
  struct Case {
    rt::Vec2 v;
    Dir4 d;
  };
  // The axis with the larger size wins and its sign picks the side: {1, 3} gives Up because 3
  // beats 1, and {-3, 0.5} gives Left. Positive y is up.
  for (auto c : std::vector<Case>{{{0, 5}, Dir4::Up},
                                  {{0, -2}, Dir4::Down},
                                  {{-3, 0.5f}, Dir4::Left},
                                  {{4, 1}, Dir4::Right},
                                  {{1, 3}, Dir4::Up},
                                  {{-1, -3}, Dir4::Down}})
    EXPECT_EQ(dd->GetNearestDirByV2(c.v), c.d) << c.v.x << "," << c.v.y;
  EXPECT_EQ(dd->dir4ToDirInfo.at(Dir4::Left).v2.x, -1);
}

}  // namespace

namespace {
// Every goods type's default item, as the shipped table names them.
std::vector<GoodsInformation*> ShippedDefaults(DataDictionary* dd) {
  // Types without a record or a default are skipped without a word, so the list can be short or
  // even empty. Callers should check it before looping, or their loops would pass with nothing
  // tested.
  std::vector<GoodsInformation*> out;
  for (int t = 0; t < GoodsInformation::kGoodsTypeCount; ++t)
    if (auto* info = dd->GetGoodsTypeInformation(static_cast<GoodsInformation::GoodsType>(t)))
      if (GoodsInformation* g = info->defaultGoodsInformation.Get()) out.push_back(g);
  return out;
}
}  // namespace

TEST_F(DataDictionaryTest, EveryDefaultIsOwnedFromTheFirstStartAndNeverABoxGood) {
  // The order matters: the dictionary's Init reads ownership from the store, and the DataManager's
  // Init below then grants the defaults.
  dd->Init();
  std::vector<GoodsInformation*> defaults = ShippedDefaults(dd);
  ASSERT_FALSE(defaults.empty());
  // Asked for by name, since ShippedDefaults would silently leave out a type that lost its
  // default.
  ASSERT_TRUE(std::any_of(defaults.begin(), defaults.end(), [](GoodsInformation* g) {
    return g->myGoodsType == GoodsInformation::GoodsType::clothColor;
  })) << "the basic palette is a default";
  for (GoodsInformation* g : defaults) EXPECT_FALSE(g->isRandomBoxGoods) << g->myGoodsId << ": no box gives it";
  dm->Init();
  for (GoodsInformation* g : defaults) {
    EXPECT_TRUE(g->CheckHaveThis()) << g->myGoodsId;
    EXPECT_TRUE(dm->GetBool(g->isHaveSaver.SaveName, false)) << g->myGoodsId << " saved";
    // Defaults are granted without the new mark, so a first start does not announce goods that the
    // player never won.
    EXPECT_FALSE(dm->GetBool(g->isNewGoodsSaver.SaveName, false)) << g->myGoodsId << " is not news";
  }
  EXPECT_TRUE(GoodsInformation::CheckHaveGoodsType(GoodsInformation::GoodsType::clothColor));
}

TEST_F(DataDictionaryTest, AnOlderSaveWithoutTheBasicPaletteGetsItAtTheNextStart) {
  // A save written before palettes had an owned default: other goods owned, the palette not.
  dd->Init();
  GoodsInformation* palette = dd->GetGoodsTypeInformation(GoodsInformation::GoodsType::clothColor)
                                  ->defaultGoodsInformation.Get();
  ASSERT_NE(palette, nullptr);
  GoodsInformation* skin = dd->GetGoodsTypeInformation(GoodsInformation::GoodsType::skinColor)
                               ->defaultGoodsInformation.Get();
  // These two lines stand for the older save: the skin owned, the palette not.
  dm->SetBool(skin->isHaveSaver.SaveName, true);
  dm->SetBool(palette->isHaveSaver.SaveName, false);
  // Reads the edited values in. The palette is still missing after it, so the ownership seen later
  // can only come from DataManager::Init.
  dd->Init();
  ASSERT_FALSE(palette->CheckHaveThis());
  dm->Init();
  EXPECT_TRUE(palette->CheckHaveThis());
  EXPECT_TRUE(skin->CheckHaveThis()) << "what was owned stays owned";
  // And it holds through the next start.
  dd->Init();
  // Init reads ownership from the store again, so this passes only if the grant was saved and not
  // just set in memory.
  EXPECT_TRUE(palette->CheckHaveThis());
}
