/*
 * Each test gets an emptied world and a save folder of its own, because the world, tweens,
 * services, strings and save path are process-wide state that would otherwise leak from one test
 * into the next. SetUp redirects them before a test makes its managers, and TearDown undoes this
 * once the objects are gone. Tests then move the world on by hand through Frame, Frames and
 * Seconds.
 */
#pragma once
// A clean world with a save store in a temporary folder, the null audio
// back-end, fresh services and (optionally) the shipped string tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <string>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/audio/audio.h"
#include "engine/loc/localization.h"
#include "engine/scene/world.h"
#include "engine/services/services.h"
#include "engine/tween/tween.h"

class GameCoreTestWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::World::Get().Clear();
    rt::Services::Reset();
    rt::Audio::UseNullBackend();
    rt::TweenManager::Current().KillAll();
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process id together keep test processes that run side by side out of
    // each other's folder.
    dir = fs::temp_directory_path() / (std::string("ts_g2_") + info->test_suite_name() + "_" + info->name() + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    DataManager::SetSaveFolderOverride(dir.string());
    rt::Services::SetFolder(dir.string());
    // loc dies with the fixture, so the former instance is kept for TearDown to put back.
    previousLoc_ = rt::Localization::Install(&loc);
  }
  void TearDown() override {
    // Objects go first, while the save override still stands, so a save made on their way out
    // stays in this folder.
    rt::World::Get().Clear();
    rt::TweenManager::Current().KillAll();
    rt::Services::Reset();
    rt::Localization::Install(previousLoc_);
    DataManager::SetSaveFolderOverride("");
    std::filesystem::remove_all(dir);
  }

  DataManager* MakeDataManager() {
    auto* go = rt::World::Get().CreateObject("DataManager");
    auto* dm = go->AddComponent<DataManager>();
    dm->mySaveLoadType = DataManager::SaveLoadType::PlainPrefs;
    return dm;
  }
  GameManager* MakeGameManager() {
    auto* go = rt::World::Get().CreateObject("GameManager");
    return go->AddComponent<GameManager>();
  }
  void LoadStrings() { loc.InitializeNow(); }

  void Frame(double dt = 1.0 / 60) { rt::World::Get().Frame(dt); }
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  // Advances in frames of at most 0.05 s.
  void Seconds(double s) {
    // Seconds(0.12) runs frames of 0.05, 0.05 and about 0.02; the 1e-9 bound drops a rounding
    // remainder.
    while (s > 1e-9) {
      double dt = s < 0.05 ? s : 0.05;
      Frame(dt);
      s -= dt;
    }
  }

  std::filesystem::path dir;
  rt::Localization loc;

 private:
  rt::Localization* previousLoc_ = nullptr;
};
