// Expectations of speed-run mode for walkthrough scripts:
//   expect speed-run-clock shown|hidden      the in-stage clock is on screen
//   expect speed-run-clock running|stopped   its routine counts the time
//   expect best-time ID                      the stage has a recorded best time equal
//                                            to the clock's (the run just cleared)
#include <cmath>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/app/script.h"
#include "ui/InStageSpeedRunUI.h"

namespace {

const bool registeredSpeedRunScriptChecks = [] {
  rt::ScriptRunner::AddCheck("speed-run-clock", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return std::string("usage: speed-run-clock shown|hidden|running|stopped");
    InStageSpeedRunUI* c = InStageSpeedRunUI::Find();
    if (!c) return std::string("no speed-run clock");
    bool shown = c->myObj && c->myObj->ActiveInHierarchy();
    bool running = c->speedRunRoutine.IsRunning();
    if ((a[0] == "shown" && shown) || (a[0] == "hidden" && !shown) || (a[0] == "running" && running) ||
        (a[0] == "stopped" && !running))
      return std::nullopt;
    return std::string("speed-run-clock ") + (shown ? "shown" : "hidden") + ", " + (running ? "running" : "stopped");
  });
  rt::ScriptRunner::AddCheck("best-time", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return std::string("usage: best-time ID");
    DataManager* dm = DataManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (!dm || !gm) return std::string("no game");
    float best = dm->GetStageClearTimePeak(a[0]);
    if (best > 0 && std::fabs(best - gm->speedRunTime) < 1e-4f) return std::nullopt;
    return "best time " + std::to_string(best) + ", clock " + std::to_string(gm->speedRunTime);
  });
  return true;
}();

}  // namespace
