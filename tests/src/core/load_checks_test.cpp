// Tables and stage structure are checked as they load: no empty stage table,
// no stage twice, rewards within the coin limit the balance saturates at, no
// stage without rooms, no room without sections.
#include <gtest/gtest.h>

#include <string>

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "engine/core/log.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"

namespace {

// Loads one scene text into an empty world and gives back the loader's error, or an empty string
// when the scene was accepted. The world is cleared before and after, so no object from one case
// is still there for the next.
std::string LoadScene(const std::string& text) {
  rt::World::Get().Clear();
  std::string err;
  // Most callers expect a refusal, so the log is muted for the load alone and switched back on
  // before anything can return.
  rt::SetLogQuiet(true);
  rt::Scene* s = rt::SceneLoader::LoadFromText("T", text, "scenes/T.json", rt::LoadMode::Single, &err);
  rt::SetLogQuiet(false);
  rt::World::Get().Clear();
  // The world has been cleared by now, so the scene pointer serves only as a yes or no and must
  // not be followed.
  return s ? std::string() : err;
}

// Pastes a JSON array as the stage table of a single DataDictionary, so each case writes only its
// rows.
std::string LoadTable(const std::string& stages) {
  return LoadScene(R"({"objects": [{"name": "Data", "components": [{"type": "DataDictionary", "stageSceneInformations": )" +
                   stages + "}]}]}");
}

TEST(StageTableChecks, BadTablesAreRefusedWithFileAndPlace) {
  // The LL makes the product 64 bits wide, so the check itself cannot overflow. It runs at compile
  // time: raising the reward limit too far stops the build.
  static_assert(DataDictionary::kMaxRewardCoins * 4LL <= DataManager::kCoinLimit,
                "a clear and its advertisement bonus must not reach the coin limit");
  // A good table comes first, with one row that leaves the reward out and one of 10000000, so the
  // refusals below are not simply a loader that refuses everything.
  EXPECT_EQ(LoadTable(R"([{"stageNumber": 1, "stageId": "A"}, {"stageNumber": 2, "stageId": "B", "rewardCoinValue": 10000000}])"),
            "");
  // Each row pairs a bad table with words its error must hold. 3000000000 does not fit a signed
  // 32-bit int (at most 2147483647), so that row asks only for the field name, not the number.
  struct Case {
    const char* table;
    const char* says;
  } cases[] = {
      {"[]", "the stage table is empty"},
      {R"([{"stageNumber": 1, "stageId": "A"}, {"stageNumber": 2, "stageId": "A"}])", "stageId A is already used"},
      {R"([{"stageNumber": 1, "stageId": "A"}, {"stageNumber": 1, "stageId": "B"}])", "stageNumber 1 is already used"},
      {R"([{"stageNumber": 1, "stageId": ""}])", "needs a stageId"},
      {R"([{"stageNumber": 1, "stageId": "A", "rewardCoinValue": 2000000000}])", "rewardCoinValue 2000000000"},
      {R"([{"stageNumber": 1, "stageId": "A", "rewardCoinValue": -5}])", "rewardCoinValue -5"},
      {R"([{"stageNumber": 1, "stageId": "A", "rewardCoinValue": 3000000000}])", "rewardCoinValue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // An accepted table gives an empty string, in which neither search finds anything, so a
    // missing check fails here too.
    std::string err = LoadTable(c.table);
    EXPECT_NE(err.find("scenes/T.json"), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

TEST(StageStructureChecks, AStageWithoutRoomsOrARoomWithoutSectionsIsRefused) {
  // The stage leaves its room list out altogether, while the room below has a list that is present
  // but empty; both count as none.
  std::string err = LoadScene(R"({"objects": [{"name": "Stage", "components": [{"type": "StageInformation"}]}]})");
  EXPECT_NE(err.find("scenes/T.json: Stage: StageInformation"), std::string::npos) << err;
  EXPECT_NE(err.find("at least one room"), std::string::npos) << err;
  err = LoadScene(R"({"objects": [{"name": "Room1", "components": [{"type": "RoomInformation", "sectionInformations": []}]}]})");
  EXPECT_NE(err.find("scenes/T.json: Room1: RoomInformation"), std::string::npos) << "[" << err << "]";
  EXPECT_NE(err.find("at least one section"), std::string::npos) << err;
  // One valid section number does not make up for the other being -1.
  err = LoadScene(
      R"({"objects": [{"name": "Pass", "components": [{"type": "SectionChanger", "sectionNumber1": 1, "sectionNumber2": -1}]}]})");
  EXPECT_NE(err.find("scenes/T.json: Pass: SectionChanger"), std::string::npos) << err;
}

}  // namespace
