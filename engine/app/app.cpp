#include "engine/app/app.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"

namespace rt {

namespace {
App* g_current = nullptr;
}

App::App(AppOptions options) : options_(std::move(options)) { g_current = this; }
App::~App() {
  if (g_current == this) g_current = nullptr;
}

App* App::Current() { return g_current; }

void App::Quit(int code) {
  quit_ = true;
  if (code != 0) exitCode_ = code;
}

int App::Run() {
  if (options_.seed) Random::Global().Seed(*options_.seed);
  World& w = World::Get();
  if (onBoot) onBoot(*this);
  else if (SceneLoader::IsSceneInBuild("_Boot")) SceneLoader::LoadNow("_Boot");
  const double dt = 1.0 / 60.0;
  int64_t frame = 0;
  while (!quit_) {
    w.Frame(dt);
    ++frame;
    if (options_.frames && frame >= *options_.frames) break;
    if (options_.seconds && frame * dt + 1e-9 >= *options_.seconds) break;
  }
  if (onExit) onExit(*this);
  return exitCode_;
}

}  // namespace rt
