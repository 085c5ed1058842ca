// tilescape: the executable. Options are parsed by the runtime; the game boots
// from the "_Boot" scene.
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameBoot.h"
#include "engine/app/app.h"
#include "engine/app/options.h"
#include "engine/core/files.h"

namespace {
// The stage ids of the stage table, read from the file the boot loads it
// from, so that --stage can be refused before anything opens.
std::vector<std::string> StageTableIds() {
  std::vector<std::string> ids;
  std::optional<std::string> text = rt::assets::Read("prefabs/DataDictionary.json");
  if (!text) return ids;
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object() || !j.contains("components") || !j["components"].is_array()) return ids;
  for (const auto& c : j["components"]) {
    if (!c.is_object() || c.value("type", "") != "DataDictionary") continue;
    auto table = c.find("stageSceneInformations");
    if (table == c.end() || !table->is_array()) continue;
    for (const auto& s : *table)
      if (s.is_object() && s.contains("stageId") && s["stageId"].is_string()) ids.push_back(s["stageId"]);
  }
  return ids;
}
}  // namespace

int main(int argc, char** argv) {
  rt::ParseResult parsed = rt::ParseOptions(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "tilescape: %s\n%s(tilescape --help describes every option)\n", parsed.error.c_str(),
                 rt::UsageText());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(rt::HelpText(), stdout);
    return 0;
  }
  rt::App app(parsed.options);
  app.onBoot = GameBootOnStart;
  app.onFrame = GameBootTick;
  app.onExit = GameBootOnExit;
  app.onPause = GameBootOnPause;
  app.onRestart = GameBootRestart;
  app.storeValue = GameBootStoreValue;
  app.stageIds = StageTableIds;
  return app.Run();
}
