// tilescape: the executable. Options are parsed by the runtime; the game boots
// from the "_Boot" scene.
#include <cstdio>

#include "core/GameBoot.h"
#include "engine/app/app.h"
#include "engine/app/options.h"

int main(int argc, char** argv) {
  rt::ParseResult parsed = rt::ParseOptions(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "tilescape: %s\n%s", parsed.error.c_str(), rt::UsageText());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(rt::UsageText(), stdout);
    return 0;
  }
  rt::App app(parsed.options);
  app.onBoot = GameBootOnStart;
  app.onFrame = GameBootTick;
  app.onExit = GameBootOnExit;
  app.onPause = GameBootOnPause;
  app.onRestart = GameBootRestart;
  app.storeValue = GameBootStoreValue;
  return app.Run();
}
