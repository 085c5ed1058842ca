/*
 * Gives each test its own world, path graph and save folder, then offers helpers to fill the world
 * and step its time. SetUp empties the shared world, input and tweens, points saves at a folder of
 * the test's own and scans a graph of tiles -6 to 6; TearDown undoes this. Tests place objects,
 * rescan if they added walls, then advance by frames. The walking helpers read the hero stored by
 * MakeHero, so they need that call first.
 */
#pragma once
// A clean world with an 18-unit path graph, obstacle boxes, and a hero made of
// a body, a path requester, the path agent and the move controller. Frames are
// 0.02 s, one physics step each.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <functional>
#include <string>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/nav/HeroPathAgent.h"
#include "stage/nav/NavHost.h"
#include "stage/nav/PathRequester.h"

class StageTestWorld : public ::testing::Test {
 protected:
  static constexpr double kDt = 0.02;

  // A derived SetUp must call this one before it creates anything, because it clears the world.
  void SetUp() override {
    rt::World::Get().Clear();
    rt::Input::Reset();
    rt::TweenManager::Current().KillAll();
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process id keep runs in parallel out of each other's saves. Names of
    // parameterised tests contain slashes, so the path may be several folders deep, which is why
    // create_directories is used below.
    dir = fs::temp_directory_path() / (std::string("ts_g3_") + info->test_suite_name() + "_" + info->name() + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    DataManager::SetSaveFolderOverride(dir.string());
    Graph({-6, -6}, {6, 6});
  }
  void TearDown() override {
    // Cleared while the save folder is still the test's own, so nothing written as objects go down
    // can land elsewhere.
    rt::World::Get().Clear();
    rt::Input::Reset();
    rt::TweenManager::Current().KillAll();
    DataManager::SetSaveFolderOverride("");
    std::filesystem::remove_all(dir);
  }

  // The graph covers tiles min..max; call Scan() after placing obstacles.
  void Graph(rt::Vec2i minTile, rt::Vec2i maxTile) {
    NavHost::ConfigureTiles(minTile, maxTile);
    NavHost::ScanNow();
  }
  void Scan() { NavHost::ScanNow(); }

  // A one-tile wall on tile t.
  rt::GameObject* Wall(rt::Vec2i t) {
    auto* go = rt::World::Get().CreateObject("Wall");
    go->SetLayer(rt::Layers::Register("Obstacle"));
    go->transform.SetPosition(rt::Vec3(Centre(t)));
    go->AddComponent<rt::BoxCollider2D>()->size = {18, 18};
    return go;
  }

  // Plain pointers to components in the world, of no use once it is cleared. The mover stays null
  // if MakeHero is told to leave it out.
  struct HeroParts {
    rt::GameObject* go = nullptr;
    rt::Rigidbody2D* body = nullptr;
    HeroPathAgent* agent = nullptr;
    CharacterMoveController* mover = nullptr;
  };
  HeroParts MakeHero(rt::Vec2i tile, bool withMover = true) {
    HeroParts h;
    h.go = rt::World::Get().CreateObject("Hero");
    h.go->SetLayer(rt::Layers::Register("Player"));
    h.go->transform.SetPosition(rt::Vec3(Centre(tile)));
    h.body = h.go->AddComponent<rt::Rigidbody2D>();
    h.go->AddComponent<rt::CircleCollider2D>()->radius = 6;
    h.go->AddComponent<PathRequester>();
    h.agent = h.go->AddComponent<HeroPathAgent>();
    h.agent->speed = 54;
    h.agent->enableRotation = false;
    if (withMover) h.mover = h.go->AddComponent<CharacterMoveController>();
    // A later call replaces the stored hero, and HeroTile and WalkDone then follow the new one.
    hero = h;
    return h;
  }

  DataManager* MakeDataManager() {
    auto* dm = rt::World::Get().CreateObject("DataManager")->AddComponent<DataManager>();
    dm->mySaveLoadType = DataManager::SaveLoadType::PlainPrefs;
    return dm;
  }
  GameManager* MakeGameManager(const std::string& stageId = "Sample") {
    auto* gm = rt::World::Get().CreateObject("GameManager")->AddComponent<GameManager>();
    gm->gameState = GameManager::GameState::Stage;
    gm->nowStageId = stageId;
    return gm;
  }

  static rt::Vec2 Centre(rt::Vec2i t) { return MyExtensions::GetTilePositionToWorldPosition(t); }
  rt::Vec2i HeroTile() const { return MyExtensions::GetTilePosition(hero.body->Position()); }

  void Frame() { rt::World::Get().Frame(kDt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Adding 0.5 rounds to the nearest frame: 0.32 s is 16 frames even if the division gives
  // slightly less than 16.
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }
  // Frames until `done` holds; false after `seconds` without it.
  bool RunUntil(const std::function<bool()>& done, double seconds = 5) {
    // The condition is checked before each frame, so one that already holds costs no time; the
    // check after the loop covers the last frame.
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  // Frames until the hero stops walking (and at least one frame).
  bool WalkDone(double seconds = 5) {
    // A walk may not have begun right after the tap, and isMoving would then read as finished.
    // True means only that the hero stands still, not that he arrived, and the hero must have a
    // mover.
    Frame();
    Frame();
    return RunUntil([&] { return !hero.mover->isMoving; }, seconds);
  }

  std::filesystem::path dir;
  HeroParts hero;
};
