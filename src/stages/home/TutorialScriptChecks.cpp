// Expectations of the tutorial guide for walkthrough scripts:
//   expect finger TARGET   the finger is shown on TARGET (a TutorialTarget name:
//                          Room1Key, SlotRoom1Key, TowardRoom2, ...) and stands
//                          where that target is now
//   expect finger hidden   the finger is not shown
//   expect written-code PATH DIGITS   the code lock at PATH has DIGITS written where
//                          the player reads it (the blue box's side), and that is
//                          its answer
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/script.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stage/popups/PopEventSampleSafeCode.h"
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
  rt::ScriptRunner::AddCheck("written-code", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 2) return std::string("usage: written-code PATH DIGITS");
    rt::GameObject* go = rt::World::Get().FindByPath(a[0]);
    auto* lock = go ? go->GetComponent<PopEventSampleSafeCode>() : nullptr;
    if (!lock) return "no code lock at '" + a[0] + "'";
    std::string written, answer;
    for (auto& r : lock->writtenRens) {
      int shown = -1;
      const auto& pictures = lock->WrittenSprites();
      for (size_t d = 0; r && d < pictures.size(); ++d)
        if (r->sprite && r->sprite == pictures[d]) shown = static_cast<int>(d);
      written += shown < 0 ? "?" : std::to_string(shown);
    }
    for (auto& s : lock->answerSavers) answer += std::to_string(s.GetValue());
    if (written != answer) return "written " + written + " but the answer is " + answer;
    if (written != a[1]) return "written " + written;
    return std::nullopt;
  });
  return true;
}();

}  // namespace
