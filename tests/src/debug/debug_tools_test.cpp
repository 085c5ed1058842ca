// The debug overlay's sums and layouts, the log console's entries, the table
// reader and credits builder, and the file save test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../core/GameCoreTestWorld.h"
#include "core/DataDictionary.h"
#include "debug/CSVReader.h"
#include "debug/DebugItemAddPanel.h"
#include "debug/DebugPanel.h"
#include "debug/JsonTest.h"
#include "debug/LogConsole.h"
#include "debug/Test2.h"
#include "engine/core/log.h"
#include "ui/StageClearPanel.h"

namespace {

// Adds nothing to the base world. It gives these tests their own suite name and serves as the base
// of GoodsNameTextTest further down.
class DebugToolsTest : public GameCoreTestWorld {};

// The total pays a stage's coins once plus bounsMulti times more: three stages of 1000 with a
// multiplier of 3 give 3000 + 9000 = 12000. A stage worth 0 adds nothing, so two stages are left
// and the sum is 2000 * 4 = 8000.
TEST_F(DebugToolsTest, CPaysEveryStageWithItsBonus) {
  auto* dd = rt::World::Get().CreateObject("DataDictionary")->AddComponent<DataDictionary>();
  dd->stageSceneInformations.resize(3);
  for (auto& s : dd->stageSceneInformations) s.rewardCoinValue = 1000;
  auto* clear = rt::World::Get().CreateObject("Clear")->AddComponent<StageClearPanel>();
  clear->bounsMulti = 3;
  // The call takes no arguments, so the dictionary and the clear panel must both exist in the
  // world before it.
  EXPECT_EQ(DebugPanel::AllStageClearMoney(), 12000);
  dd->stageSceneInformations[1].rewardCoinValue = 0;
  EXPECT_EQ(DebugPanel::AllStageClearMoney(), 8000);
}

// Buttons stand 20 apart. The column is index % 7 and the row index / 7, with the first row at y =
// 20. Index 6 is the last of its row at x = 120, and index 7 goes back to x = 0 one row up, at y =
// 40.
TEST_F(DebugToolsTest, ItemButtonsFillRowsOfSevenAndThePanelDropsBelowThem) {
  auto* panel = rt::World::Get().CreateObject("Items")->AddComponent<DebugItemAddPanel>();
  struct Case {
    int index;
    rt::Vec2 at;
  };
  for (Case c : {Case{0, {0, 20}}, Case{6, {120, 20}}, Case{7, {0, 40}}, Case{14, {0, 60}}})
    EXPECT_EQ(panel->ButtonPosition(c.index), c.at) << "button " << c.index;
  // The panel drops below its rows so that the last button's row ends at its
  // top edge: a part-filled row counts (15 items: rows 7, 7, 1), else the
  // newest items sat one row above the screen.
  struct Rows {
    int items, rows;
    float panelY;
  };
  for (Rows r : {Rows{6, 1, -40}, Rows{7, 1, -40}, Rows{14, 2, -60}, Rows{15, 3, -80}, Rows{34, 5, -120}}) {
    // PanelPosition depends on yLength, so the row count has to be stored before the position is
    // asked for.
    panel->yLength = panel->RowsFor(r.items);
    EXPECT_EQ(panel->yLength, r.rows) << r.items << " items";
    // The drop is 20 for each row plus 20 more: 3 rows give -80, and 5 rows give -120.
    EXPECT_EQ(panel->PanelPosition(), (rt::Vec2{0, r.panelY})) << r.items << " items";
    // The button's offset, its height and the panel's own drop add up to the top of the last row.
    // With 15 items the last button is index 14 at y = 60 and the panel is at -80, so a button up
    // to 20 high ends at or below 0.
    float topOfLastRow = panel->ButtonPosition(r.items - 1).y + panel->buttonSize.y + panel->PanelPosition().y;
    EXPECT_LE(topOfLastRow, 0) << r.items << " items";
  }
}

// The stack trace is written at 0.8 of the given size: 20 gives 16 and 10 gives 8, while 18 gives
// 14.4, so the fraction is kept. Error and Exception share a colour, Warning has its own, and
// Assert and Log get no colour tag. An empty trace still leaves its pair of size tags.
TEST(LogConsoleEntry, ColourTagsTimeAndASmallerStackTrace) {
  using T = LogConsole::LogType;
  EXPECT_EQ(LogConsole::Entry("boom", "at x", T::Error, "12:00:01", 20),
            "<color=#FF534A>[12:00:01] boom\n<size=16>at x</size></color>");
  EXPECT_EQ(LogConsole::Entry("odd", "", T::Warning, "t", 20), "<color=#FFC107>[t] odd\n<size=16></size></color>");
  EXPECT_EQ(LogConsole::Entry("x", "", T::Exception, "t", 10), "<color=#FF534A>[t] x\n<size=8></size></color>");
  EXPECT_EQ(LogConsole::Entry("asserted", "", T::Assert, "t", 20), "[t] asserted\n<size=16></size>");
  EXPECT_EQ(LogConsole::Entry("plain", "", T::Log, "t", 18), "[t] plain\n<size=14.4></size>");
}

TEST_F(DebugToolsTest, TheConsoleDropsWarningsUnlessAskedAndKeepsTheNewest) {
  auto* c = rt::World::Get().CreateObject("Console")->AddComponent<LogConsole>();
  c->DoLog("careful", "", LogConsole::LogType::Warning);
  // The refused warning must leave both the entry list and the joined text untouched.
  EXPECT_TRUE(c->logValues.empty());
  EXPECT_TRUE(c->logText.empty());
  c->showWarning = true;
  c->DoLog("careful", "", LogConsole::LogType::Warning);
  ASSERT_EQ(c->logValues.size(), 1u);
  for (int i = 0; i < 250; ++i) c->DoLog("line " + std::to_string(i), "", LogConsole::LogType::Log);
  ASSERT_EQ(c->logValues.size(), LogConsole::kMaxEntries);
  EXPECT_NE(c->logValues.front().find("line 249"), std::string::npos);  // newest first
  EXPECT_NE(c->logValues.back().find("line 50"), std::string::npos);
  // rfind with a start of 0 can match at the beginning alone, so this checks that the text begins
  // with a line break.
  EXPECT_EQ(c->logText.rfind("\n", 0), 0u);
  // The joined text has to lose dropped entries as well, not just the list.
  EXPECT_EQ(c->logText.find("careful"), std::string::npos);
}

// Listeners run in the order they were added, so the first one records "one" before the second
// reacts to it.
TEST(LogListeners, EveryListenerAndTheSinkGetEachLine) {
  std::vector<std::string> a, b;
  rt::LogCapture capture;
  int ia = rt::AddLogListener([&](rt::LogLevel, const std::string& s) { a.push_back(s); });
  int ib = rt::AddLogListener([&](rt::LogLevel level, const std::string& s) {
    b.push_back(s);
    // A line written from inside a listener reaches the other listeners but not the one that wrote
    // it. That is why a holds "from a listener" and b does not.
    if (level == rt::LogLevel::Error) rt::LogLine(rt::LogLevel::Info, "from a listener");  // no loop back
  });
  rt::LogError("one");
  rt::RemoveLogListener(ia);
  rt::Log("two");
  rt::RemoveLogListener(ib);
  rt::Log("three");
  EXPECT_EQ(a, (std::vector<std::string>{"one", "from a listener"}));
  EXPECT_EQ(b, (std::vector<std::string>{"one", "two"}));
  // Both listeners are gone by the time "three" is logged, so the capture shows that the sink
  // works without them.
  EXPECT_TRUE(capture.Contains("three"));
}

// A row is a map from header name to a variant cell. std::get throws when the cell holds another
// type, so these checks cover the chosen type as well as the value.
TEST(CsvReader, RowsCellsAndNumbers) {
  struct Case {
    const char* data;
    size_t rows;
  };
  // A header without rows gives none. A row whose first cell is empty is skipped, as is a blank
  // line. The line ends \n, \r, \r\n and \n\r each count as one break, and a final break adds no
  // row.
  for (Case c : {Case{"", 0}, Case{"A,B", 0}, Case{"A,B\n,skipped\n1,2", 1}, Case{"A\r\n1\n\r2\r3\n", 3},
                 Case{"A\n1\n\n2", 2}})
    EXPECT_EQ(CSVReader::Read(c.data).size(), c.rows) << c.data;
  // The type is chosen cell by cell: column Q holds text in the first row and the int 7 in the
  // second. A point or an exponent makes a float, so 2e1 becomes 20.0. The comma inside quotes
  // does not split its cell.
  auto rows = CSVReader::Read("Name,N,F,Q\n\"a, b\",12,1.5,\"say \\\"hi\\\"\"\nx,-3,2e1,7");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(std::get<std::string>(rows[0]["Name"]), "a, b");
  EXPECT_EQ(std::get<int>(rows[0]["N"]), 12);
  EXPECT_FLOAT_EQ(std::get<float>(rows[0]["F"]), 1.5f);
  // The backslashes are gone, and the inner quote that stood next to the closing quote went with
  // it.
  EXPECT_EQ(std::get<std::string>(rows[0]["Q"]), "say \"hi");
  EXPECT_EQ(std::get<int>(rows[1]["N"]), -3);
  EXPECT_FLOAT_EQ(std::get<float>(rows[1]["F"]), 20.0f);
  EXPECT_EQ(std::get<int>(rows[1]["Q"]), 7);
  // A row shorter than the header has only its own columns.
  auto shortRow = CSVReader::Read("A,B,C\n1,2");
  ASSERT_EQ(shortRow.size(), 1u);
  // count is used because operator[] would insert the missing column and hide the difference.
  EXPECT_EQ(shortRow[0].count("C"), 0u);
}

// The last column picks the licence wording: 0 gives CC0 1.0 and 4 gives CC BY 4.0. A blank line
// stands between two credits but not after the last one, and counting ends at the number of
// credits written.
TEST(CreditsText, LinesPerRowAndTheLicenceWording) {
  Test2 t;
  std::string text = t.MakeCreditString(
      "FileName,MadeBy,Link,LICENSE\nknock.wav,Ann,https://a.example/1,0\nhum.wav,Bo,https://a.example/2,4\n");
  EXPECT_EQ(text,
            "\"knock.wav\" by Ann\nhttps://a.example/1\nlicensed under CC0 1.0\n\n"
            "\"hum.wav\" by Bo\nhttps://a.example/2\nlicensed under CC BY 4.0\n");
  EXPECT_EQ(t.counting, 2);
  // A line is split at the double underscore into a number and a name, and the link puts the name
  // first. "bad" has no separator and "__" has nothing on either side, so both are passed over
  // without a link.
  t.rawStrings = "123__ann\nbad\n__\n456__bo";
  t.MakeStrings();
  EXPECT_EQ(t.linkStrings, t.soundSitePeopleAddress + "ann/sounds/123/\n" + t.soundSitePeopleAddress + "bo/sounds/456/\n");
}

// The steps build on each other through one file. The first load finds no file and writes one,
// leaving the lists empty. The second reads the ten entries of each list, and the third appends
// the same ten again, which makes 20. The gold is set rather than added, so it stays at 100.
TEST_F(DebugToolsTest, TheFirstLoadWritesTheFileAndASecondAppendsItsLists) {
  auto* go = rt::World::Get().CreateObject("Tests");
  // The leading :: is needed because inside a fixture the plain name Test means the gtest base
  // class.
  auto* test = go->AddComponent<::Test>();
  auto* json = go->AddComponent<JsonTest>();
  Frame();  // Start makes the test the shared instance
  json->path = (dir / "database.json").string();
  json->JsonLoad();
  EXPECT_EQ(test->playerGold, 100);
  EXPECT_EQ(test->playerPower, 4);
  EXPECT_TRUE(test->testDataA.empty());
  ASSERT_TRUE(std::filesystem::exists(json->path));
  json->JsonLoad();
  ASSERT_EQ(test->testDataA.size(), 10u);
  EXPECT_EQ(test->testDataA[3], "테스트 데이터 no 3");
  EXPECT_EQ(test->testDataB.size(), 10u);
  json->JsonLoad();
  EXPECT_EQ(test->testDataA.size(), 20u);
  EXPECT_EQ(test->playerGold, 100);
  // A damaged file changes nothing and says so.
  std::ofstream(json->path) << "{broken";
  rt::LogCapture capture;
  json->JsonLoad();
  EXPECT_EQ(test->testDataA.size(), 20u);
  EXPECT_TRUE(capture.Contains("database.json: cannot be read"));
}

}  // namespace

#include "core/GoodsInformation.h"
#include "core/RewardGoodsInformation.h"
#include "custom/ColorSetWindow.h"
#include "custom/DressRoomUI.h"
#include "custom/MyRoomCategoryButton.h"
#include "custom/MyRoomUi.h"
#include "debug/DebugGoodsNameText.h"
#include "debug/DebugRewardTestPanel.h"
#include "stage/layout/StageInformation.h"
#include "title/TitleController.h"

namespace {

// Sets up a title screen with a dress room, a room and one tab, so that a test can switch what the
// text depends on by changing single fields.
class GoodsNameTextTest : public DebugToolsTest {
 protected:
  void SetUp() override {
    DebugToolsTest::SetUp();
    gm = MakeGameManager();
    gm->gameState = GameManager::GameState::Title;
    auto& w = rt::World::Get();
    title = w.CreateObject("Title")->AddComponent<TitleController>();
    gm->titleController = title;
    dress = w.CreateObject("Dress")->AddComponent<DressRoomUI>();
    room = w.CreateObject("Room")->AddComponent<MyRoomUi>();
    window = w.CreateObject("Window")->AddComponent<ColorSetWindow>();
    tab = w.CreateObject("Tab")->AddComponent<MyRoomCategoryButton>();
    goods = w.CreateObject("Goods")->AddComponent<GoodsInformation>();
    title->dressRoomUI = dress;
    title->myRoomUi = room;
    // Both rooms share one colour window, so switching it on or off counts in dress mode and in
    // room mode alike.
    dress->colorSetWindow = window;
    room->colorSetWindow = window;
    room->targetRoomCategoryButton = tab;
  }
  GameManager* gm = nullptr;
  TitleController* title = nullptr;
  DressRoomUI* dress = nullptr;
  MyRoomUi* room = nullptr;
  ColorSetWindow* window = nullptr;
  MyRoomCategoryButton* tab = nullptr;
  GoodsInformation* goods = nullptr;
};

// The checks run on one world and each step keeps what the earlier ones set, so their order
// matters. nullopt means the shown text is left as it was. An open colour window decides the text
// before the tab or the target type is looked at.
TEST_F(GoodsNameTextTest, WhatTheTextShowsByModeWindowAndTab) {
  using PanelMode = TitleController::TitlePanelMode;
  using Type = GoodsInformation::GoodsType;
  title->titlePanelMode = PanelMode::TitleMode;
  EXPECT_EQ(DebugGoodsNameText::CurrentText(), std::nullopt);

  title->titlePanelMode = PanelMode::DressMode;
  dress->targetGoodsType = Type::groundObject;  // no equip record in the dress room: unchanged
  EXPECT_EQ(DebugGoodsNameText::CurrentText(), std::nullopt);
  window->isOn = true;
  window->targetColoringGoods = goods;  // a costume-less item cannot really be coloured
  // The text means "cannot be coloured". In dress mode it is also the answer when the window has
  // no target.
  EXPECT_EQ(DebugGoodsNameText::CurrentText(), std::optional<std::string>("색칠불가"));
  window->targetColoringGoods = nullptr;
  EXPECT_EQ(DebugGoodsNameText::CurrentText(), std::optional<std::string>("색칠불가"));

  title->titlePanelMode = PanelMode::RoomMode;
  window->targetColoringGoods = goods;
  goods->isCanColoring = false;
  EXPECT_EQ(DebugGoodsNameText::CurrentText(), std::optional<std::string>("색칠불가"));
  goods->isCanColoring = true;  // colourable, nothing chosen for the slot
  // The text means "default value". In room mode isCanColoring decides between the two texts.
  EXPECT_EQ(DebugGoodsNameText::CurrentText(), std::optional<std::string>("기본값"));
  window->isOn = false;
  tab->myGoodsType = Type::groundObject;
  tab->selectedGoodsId.clear();  // nothing picked in the tab: unchanged
  EXPECT_EQ(DebugGoodsNameText::CurrentText(), std::nullopt);

  gm->gameState = GameManager::GameState::Stage;
  EXPECT_EQ(DebugGoodsNameText::CurrentText(), std::nullopt);
}

// A requirement answers by setting requireFilter on the stage, and a listener that leaves it alone
// refuses. The preview therefore has to clear the flag before it asks an entry. At level 1 entry 0
// has no requirement, entry 2 refuses and entry 3 passes, so two are listed.
TEST_F(DebugToolsTest, TheRewardPreviewListsALevelsRewardsThatPassTheirRequirement) {
  auto* stage = rt::World::Get().CreateObject("Stage")->AddComponent<StageInformation>();
  auto& list = stage->rewardInformation.rewardGoodsInformations;
  list.resize(4);
  list[0].getLevel = 1;
  list[1].getLevel = 2;
  list[2].getLevel = 1;
  list[2].isHaveGetRequire = true;  // refuses
  list[2].requireEvent.AddListener([](GoodsInformation*) {});
  list[3].getLevel = 1;
  list[3].isHaveGetRequire = true;  // passes
  list[3].requireEvent.AddListener([stage](GoodsInformation*) { stage->requireFilter = true; });
  stage->requireFilter = true;  // a stale pass never lets a refusing entry through
  auto got = DebugRewardTestPanel::RewardsOfLevel(*stage, 1);
  ASSERT_EQ(got.size(), 2u);
  // The result points into the stage's own list. Resizing that list afterwards would leave these
  // pointers dangling.
  EXPECT_EQ(got[0], &list[0]);
  EXPECT_EQ(got[1], &list[3]);
  EXPECT_EQ(DebugRewardTestPanel::RewardsOfLevel(*stage, 2).size(), 1u);
  EXPECT_TRUE(DebugRewardTestPanel::RewardsOfLevel(*stage, 0).empty());
}

}  // namespace
