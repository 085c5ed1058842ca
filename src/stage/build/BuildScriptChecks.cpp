// Walkthrough words of placed objects and build mode:
//   expect build-mode on|off
//   expect placed KIND X Y        a placed object of that kind (its template's name) on world tile X Y
//   expect placed-count KIND N    how many of that kind are placed on the floor
//   expect on-surface OWNER KIND  an object of KIND stands on the surface of a placed OWNER
//   expect see-right KIND true|false   the facing of the placed object of that kind
#include <string>
#include <vector>

#include "core/UnitManager.h"
#include "engine/app/script.h"
#include "stage/touch/TouchController.h"
#include "stage/build/BuildObject.h"
#include "stage/build/GroundSpace.h"
#include "stage/build/MultipleEventAction.h"

namespace {
std::vector<BuildObject*> Placed(const std::string& kind) {
  std::vector<BuildObject*> out;
  if (UnitManager* um = UnitManager::Instance())
    for (auto& ref : um->buildObjects)
      if (BuildObject* bo = ref.Get())
        if (bo->Template()->gameObject()->Name() == kind) out.push_back(bo);
  return out;
}

const bool registeredBuildScriptChecks = [] {
  rt::ScriptRunner::AddCheck("build-mode", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return std::string("usage: build-mode on|off");
    TouchController* tc = TouchController::Instance();
    bool on = tc && tc->isBuildModeOn;
    if (on == (a[0] == "on")) return std::nullopt;
    return std::string("build mode is ") + (on ? "on" : "off");
  });
  rt::ScriptRunner::AddCheck("placed", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 3) return std::string("usage: placed KIND X Y");
    rt::Vec2i want{std::stoi(a[1]), std::stoi(a[2])};
    std::string seen;
    for (BuildObject* bo : Placed(a[0])) {
      rt::Vec2i t = bo->TilePosition();
      if (t == want) return std::nullopt;
      seen += " (" + std::to_string(t.x) + ", " + std::to_string(t.y) + ")";
    }
    return seen.empty() ? "no " + a[0] + " placed" : a[0] + " placed at" + seen;
  });
  rt::ScriptRunner::AddCheck("placed-count", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 2) return std::string("usage: placed-count KIND N");
    size_t n = Placed(a[0]).size();
    if (std::to_string(n) == a[1]) return std::nullopt;
    return std::to_string(n) + " placed";
  });
  rt::ScriptRunner::AddCheck("on-surface", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 2) return std::string("usage: on-surface OWNER KIND");
    for (BuildObject* owner : Placed(a[0]))
      if (GroundSpace* gs = owner->myGroundSpace.Get())
        for (auto& [child, tile] : gs->buildObjects)
          if (child && child->Template()->gameObject()->Name() == a[1]) return std::nullopt;
    return "no " + a[1] + " on a " + a[0];
  });
  rt::ScriptRunner::AddCheck("see-right", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 2) return std::string("usage: see-right KIND true|false");
    std::vector<BuildObject*> list = Placed(a[0]);
    if (list.empty()) return "no " + a[0] + " placed";
    auto* flip = list[0]->gameObject()->GetComponentInChildren<EventActionFlipWithIcon>(true);
    if (!flip) return a[0] + " cannot turn";
    bool right = flip->GetSeeRight();
    if ((right ? "true" : "false") == a[1]) return std::nullopt;
    return std::string("facing right: ") + (right ? "true" : "false");
  });
  return true;
}();
}  // namespace
