// Expectations of the tutorial guide for walkthrough scripts:
//   expect finger TARGET   the finger is shown on TARGET (a TutorialTarget name:
//                          Room1Key, SlotRoom1Key, TowardRoom2, ...) and stands
//                          where that target is now
//   expect finger hidden   the finger is not shown
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/script.h"
#include "stage/hud/TutorialFinger.h"
#include "stage/hud/UIManager.h"
#include "stages/home/TutorialStage.h"

namespace {

const bool registeredTutorialScriptChecks = [] {
  rt::ScriptRunner::AddCheck("finger", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return std::string("usage: finger TARGET|hidden");
    UIManager* ui = UIManager::Instance();
    TutorialFinger* f = ui ? ui->tutorialFinger.Get() : nullptr;
    if (!f) return std::string("no finger");
    bool shown = f->isOn && f->gameObject()->ActiveInHierarchy();
    TutorialStage* stage = TutorialStage::Current();
    std::string on = shown ? (stage ? stage->fingerTarget : std::string("?")) : std::string("hidden");
    if (a[0] == "hidden") return shown ? rt::CheckResult("finger on " + on) : std::nullopt;
    if (!shown) return std::string("finger hidden");
    if (on != a[0]) return "finger on " + on;
    // The finger must also stand on the target as it is drawn now.
    rt::Vec3 at = f->StandPosition();
    rt::Vec3 want = f->lastPosition;
    if (std::fabs(at.x - want.x) > 0.5f || std::fabs(at.y - (want.y - TutorialFinger::kBelow)) > 0.5f)
      return "finger on " + on + " but stands at " + std::to_string(at.x) + "," + std::to_string(at.y);
    return std::nullopt;
  });
  return true;
}();

}  // namespace
