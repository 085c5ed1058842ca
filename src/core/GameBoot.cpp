#include "core/GameBoot.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "core/DataManager.h"
#include "core/FirstLoadingScene.h"
#include "core/GameManager.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace {
bool g_stageStarted = false;

std::string FormatFloat(float f) {
  std::string s = fmt::format("{}", f);
  return s;
}
}  // namespace

bool GameBootReachedTitle() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->isLoading) return false;
  FirstLoadingScene* boot = gm->firstLoadingScene.Get();
  if (!boot || !boot->bootDone) return false;
  rt::Scene* active = rt::World::Get().ActiveScene();
  return active && active->Name() == "_Title";
}

void GameBootOnStart(rt::App& app) {
  g_stageStarted = false;
  // A stage asked for by name opens its own scene, even one not finished yet.
  GameManager::OpenScenesInProgress(!app.Options().stage.empty());
  std::string err;
  if (!rt::SceneLoader::LoadNow("_Boot", rt::LoadMode::Single, &err))
    rt::LogError("boot: the boot scene could not be loaded: {}", err);
}

void GameBootTick(rt::App& app) {
  const std::string& stage = app.Options().stage;
  if (stage.empty() || g_stageStarted) return;
  // Only the boot's first stage: once any stage has opened (this request or
  // another, e.g. a script's), the title stays up when the player goes back
  // to it.
  GameManager* gm = GameManager::Instance();
  if (gm && gm->gameState == GameManager::GameState::Stage) {
    g_stageStarted = true;
    return;
  }
  if (!GameBootReachedTitle()) return;
  g_stageStarted = true;
  gm->LoadStage(stage, false, nullptr);
}

void GameBootOnPause(rt::App&) {
  if (DataManager* dm = DataManager::Instance()) dm->OnApplicationPause(true);
}

// The store closes with its DataManager (writing what is pending) and the new
// boot opens it again from the same save folder.
void GameBootRestart(rt::App& app) {
  if (DataManager* dm = DataManager::Instance()) dm->WriteCoreSave();
  rt::TweenManager::Current().KillAll();
  rt::World::Get().Clear();
  GameBootOnStart(app);
}

void GameBootOnExit(rt::App& app) {
  DataManager* dm = DataManager::Instance();
  if (dm) dm->WriteCoreSave();
  const std::string& file = app.Options().dumpStore;
  if (file.empty()) return;
  rt::PrefsStore* store = dm ? dm->Store() : nullptr;
  if (!store) {
    rt::LogError("--dump-store {}: there is no save store (the boot did not start the DataManager)", file);
    app.Quit(1);
    return;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << store->DumpJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  out.close();
  if (!out) {
    rt::LogError("--dump-store {}: the file could not be written", file);
    app.Quit(1);
  }
}

std::optional<std::string> GameBootStoreValue(const std::string& key) {
  DataManager* dm = DataManager::Instance();
  rt::PrefsStore* store = dm ? dm->Store() : nullptr;
  if (!store) return std::nullopt;
  auto v = store->Get(key);
  if (!v) return std::nullopt;
  struct Visit {
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return FormatFloat(f); }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(rt::Vec2 p) const { return FormatFloat(p.x) + "," + FormatFloat(p.y); }
  };
  return std::visit(Visit{}, *v);
}
