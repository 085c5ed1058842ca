// The save store gateway: every key format, the records' only-upward and
// only-downward rules, the plain back-end, dates, and when the store is written.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "GameCoreTestWorld.h"
#include "core/FirstLoadingScene.h"
#include "core/SaveNotice.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace {

class DataManagerTest : public GameCoreTestWorld {
 protected:
  void SetUp() override {
    GameCoreTestWorld::SetUp();
    dm = MakeDataManager();
    gm = MakeGameManager();
    gm->nowStageId = "School";
  }
  DataManager* dm = nullptr;
  GameManager* gm = nullptr;
};

struct KeyCase {
  GameManager::PlayMode mode;
  const char* stageKey;
  const char* doubleKey;
  const char* heroKey;
};

class StageKeys : public DataManagerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(StageKeys, FollowPlayModeAtBuildTime) {
  const KeyCase& c = GetParam();
  gm->playMode = c.mode;
  EXPECT_EQ(dm->GetStageSaveTag("Door"), c.stageKey);
  EXPECT_EQ(dm->GetStageSaveDoubleTag("Item", "Key"), c.doubleKey);
  gm->gameState = GameManager::GameState::Stage;
  dm->SetHeroPosition({36, -18, 5});
  rt::PrefsStore* store = dm->Store();
  ASSERT_TRUE(store->HasKey(c.heroKey)) << c.heroKey;
  EXPECT_EQ(store->GetVector2(c.heroKey), rt::Vec2(36, -18));
  EXPECT_EQ(dm->GetHeroPosition(), rt::Vec3(36, -18, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StageKeys,
    ::testing::Values(KeyCase{GameManager::PlayMode::Normal, "StageSave.School.Door", "StageSave.School.Item.Key",
                              "StageSave.School.HeroPosition"},
                      // The speed-run hero key carries the mode twice; saved games use exactly this form.
                      KeyCase{GameManager::PlayMode::SpeedRun, "StageSave.TimeAttackMode.School.Door",
                              "StageSave.TimeAttackMode.School.Item.Key",
                              "StageSave.TimeAttackMode.School.HeroPosition.TimeAttackMode."}));

TEST_F(DataManagerTest, ExplicitStageIdWinsOverCurrent) {
  EXPECT_EQ(dm->GetStageSaveTag("T", "Club"), "StageSave.Club.T");
  EXPECT_EQ(dm->GetStageSaveDoubleTag("A", "B", "Club"), "StageSave.Club.A.B");
}

// The plain back-end keeps flags and vectors like the others: dropping them
// would lose every stage clear and solved puzzle.
TEST_F(DataManagerTest, EveryBackEndStoresFlagsAndVectors) {
  for (auto kind : {DataManager::SaveLoadType::PlainPrefs, DataManager::SaveLoadType::ProtectedPrefs,
                    DataManager::SaveLoadType::ProtectedFile}) {
    rt::World::Get().Clear();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto* go = rt::World::Get().CreateObject("DataManager");
    DataManager* d = go->AddComponent<DataManager>();
    d->mySaveLoadType = kind;
    rt::LogCapture log;
    d->SetBool("IsStageClear.School", true);
    d->SetVector2("v", {1.5f, -2});
    d->SetInt("i", 3);
    d->WriteCoreSave();
    EXPECT_FALSE(log.Contains("Write Line"));
    rt::World::Get().Clear();  // closes the store

    go = rt::World::Get().CreateObject("DataManager");
    d = go->AddComponent<DataManager>();
    d->mySaveLoadType = kind;
    d->LoadToCache();
    EXPECT_TRUE(d->GetStageClear("School")) << static_cast<int>(kind);
    EXPECT_EQ(d->GetVector2("v"), rt::Vec2(1.5f, -2));
    EXPECT_EQ(d->GetInt("i"), 3);
  }
}

TEST_F(DataManagerTest, StageClearWithoutIdMeansCurrentStage) {
  dm->SetStageClear("", true);
  EXPECT_TRUE(dm->GetBool("IsStageClear.School"));
  EXPECT_TRUE(dm->GetStageClear());
  EXPECT_FALSE(dm->GetStageClear("Club"));
}

TEST_F(DataManagerTest, StarPeakOnlyRises) {
  dm->SetStageStarPeak("School", 2);
  dm->SetStageStarPeak("School", 1);
  dm->SetStageStarPeak("School", 2);
  EXPECT_EQ(dm->GetStageStarPeak("School"), 2);
  dm->SetStageStarPeak("School", 3);
  EXPECT_EQ(dm->GetStageStarPeak("School"), 3);
}

TEST_F(DataManagerTest, ClearTimePeakOnlyFalls) {
  EXPECT_EQ(dm->GetStageClearTimePeak("School"), -1);
  dm->SetStageClearTimePeak("School", 80);  // first ever: stored
  EXPECT_EQ(dm->GetStageClearTimePeak("School"), 80);
  dm->SetStageClearTimePeak("School", 80);  // equal: kept
  dm->SetStageClearTimePeak("School", 95);
  EXPECT_EQ(dm->GetStageClearTimePeak("School"), 80);
  dm->SetStageClearTimePeak("School", 61.5f);
  EXPECT_EQ(dm->GetStageClearTimePeak("School"), 61.5f);
}

// Sums saturate: two clears paying 2 000 000 000 each once gave a negative balance.
TEST_F(DataManagerTest, CoinsStayWithinTheirLimit) {
  dm->AddCoinValue(100);
  dm->AddCoinValue(-250);
  EXPECT_EQ(dm->GetCoinValue(), 0);
  dm->AddCoinValue(2'000'000'000);
  dm->AddCoinValue(2'000'000'000);
  EXPECT_EQ(dm->GetCoinValue(), DataManager::kCoinLimit);
  EXPECT_EQ(dm->GetInt("CoinValue"), DataManager::kCoinLimit);
  dm->AddCoinValue(-1);
  EXPECT_EQ(dm->GetCoinValue(), DataManager::kCoinLimit - 1);
  EXPECT_EQ(DataManager::CoinSum(INT32_MAX, INT32_MAX), DataManager::kCoinLimit);
  EXPECT_EQ(DataManager::CoinSum(INT32_MIN, 5), 0);
  EXPECT_EQ(DataManager::CoinTimes(2'000'000'000, 3), DataManager::kCoinLimit);
  EXPECT_EQ(DataManager::CoinTimes(1000, 3), 3000);
}

TEST_F(DataManagerTest, BadgeKeysUseGoodsTypeName) {
  dm->SetIsNewGoodsGoodsType(GoodsInformation::GoodsType::hairStyle, true);
  EXPECT_TRUE(dm->GetBool("Customizing.Goods.NewType.hairStyle"));
  dm->SetIsNewGoodsMyRoom(true);
  EXPECT_TRUE(dm->GetBool("Customizing.Goods.IsMyRoomNew"));
  EXPECT_EQ(dm->GetGoodsEquipInformation(GoodsInformation::GoodsType::carpet), nullptr);
  EXPECT_EQ(dm->GetGoodsEquipInformation(GoodsInformation::GoodsType::wallTile), &dm->wallEquipInformation);
}

TEST_F(DataManagerTest, PersonalRoomPositionOutsideRoomIsReplacedAndStored) {
  gm->gameState = GameManager::GameState::Title;
  dm->SetHeroPosition({-20, 30, 0});
  EXPECT_EQ(dm->GetHeroPosition(), rt::Vec3(-20, 30, 0));
  dm->SetHeroPosition({70, 0, 0});
  // Without a personal room the first free tile is (0, 0).
  EXPECT_EQ(dm->GetHeroPosition(), rt::Vec3(0, 0, 0));
  EXPECT_EQ(dm->GetVector2("MyRoom.HeroPosition"), rt::Vec2(0, 0));
}

// Dates are kept as ISO 8601 text, read the same whatever the device's culture.
TEST_F(DataManagerTest, FreeCoinTimeIsIsoText) {
  auto t = rt::Clock::FromIso("2026-03-04T05:06:07Z");
  ASSERT_TRUE(t);
  dm->SetLastFreeAdCoinClickTime(*t);
  EXPECT_EQ(dm->GetString("lastFreeAdCoinClickTimeSaver"), "2026-03-04T05:06:07Z");
  rt::World::Get().Clear();
  dm = MakeDataManager();
  EXPECT_EQ(dm->GetLastFreeAdCoinClickTime(), *t);
}

TEST_F(DataManagerTest, FlushWaitsForTheBootToFinish) {
  auto* bootGo = rt::World::Get().CreateObject("Boot");
  bootGo->SetActive(false);  // registered, but its boot routine does not run here
  auto* boot = bootGo->AddComponent<FirstLoadingScene>();
  gm->firstLoadingScene = boot;
  boot->isFirstLoading = true;
  dm->SetInt("k", 1);
  Seconds(2);
  dm->OnApplicationPause(true);
  EXPECT_TRUE(dm->Store()->IsDirty());
  EXPECT_FALSE(std::filesystem::exists(dm->Store()->Path()));

  boot->isFirstLoading = false;
  dm->OnApplicationPause(true);
  EXPECT_FALSE(dm->Store()->IsDirty());
  EXPECT_TRUE(std::filesystem::exists(dm->Store()->Path()));
}

// Every read and write asks for the store: a save folder that cannot be made
// is tried once, not once per call with the same error line each time.
TEST_F(DataManagerTest, AnUnusableSaveFolderIsTriedOnce) {
  struct EnvRestore {
    std::optional<std::string> old;
    ~EnvRestore() {
      if (old)
        setenv("XDG_DATA_HOME", old->c_str(), 1);
      else
        unsetenv("XDG_DATA_HOME");
    }
  } restore;
  if (const char* v = std::getenv("XDG_DATA_HOME")) restore.old = v;
  const std::filesystem::path blocker = dir / "not-a-folder";
  std::ofstream(blocker) << "x";
  setenv("XDG_DATA_HOME", blocker.c_str(), 1);
  DataManager::SetSaveFolderOverride("");
  rt::World::Get().Clear();
  dm = MakeDataManager();

  rt::LogCapture log;
  dm->SetInt("CoinValue", 5);
  dm->GetInt("CoinValue");
  dm->SetBool("IsStageClear.School", true);
  dm->GetStageClear("School");
  EXPECT_EQ(dm->Store(), nullptr);
  size_t folderErrors = 0;
  for (const std::string& line : log.Lines())
    if (line.find("not-a-folder") != std::string::npos) ++folderErrors;
  EXPECT_EQ(folderErrors, 1u);
}

// A save folder that stops taking writes: the player is told once, on screen.
TEST_F(DataManagerTest, AnUnwritableSaveFolderIsToldOnceOnScreen) {
  ASSERT_NE(dm->Store(), nullptr);
  std::filesystem::create_directory(dm->Store()->Path() + ".tmp");  // the new file cannot be made
  dm->SetInt("k", 1);
  Seconds(2);
  dm->Store()->WaitForWriter();
  Frame();
  SaveNotice* notice = SaveNotice::Find();
  ASSERT_NE(notice, nullptr);
  Seconds(SaveNotice::kShowSeconds + 1);  // it goes away by itself...
  EXPECT_EQ(SaveNotice::Find(), nullptr);
  dm->SetInt("k", 2);
  Seconds(3);
  EXPECT_EQ(SaveNotice::Find(), nullptr);  // ...and is not shown again for the same trouble
  EXPECT_TRUE(dm->Store()->WritesFailing());
  std::filesystem::remove(dm->Store()->Path() + ".tmp");
  Seconds(2);
  dm->Store()->WaitForWriter();
  EXPECT_FALSE(dm->Store()->IsDirty());
}

TEST_F(DataManagerTest, ChangesReachTheFileAboutASecondLater) {
  dm->SetInt("k", 1);
  Frame();
  EXPECT_TRUE(dm->Store()->IsDirty());
  Seconds(1.2);
  dm->Store()->WaitForWriter();  // the write runs beside the loop
  EXPECT_FALSE(dm->Store()->IsDirty());
}

}  // namespace
