// Expectations of the hint window for walkthrough scripts:
//   expect hint-unlocked NAME true|false   the hint's unlock in this stage and play mode
//   expect hint-shown NAME|none            the window is open on that hint (none: the no-hint page)
//   expect hint-next NAME|none             the hint the window would open on now (none: every hint passed)
//   expect hint-passed NAME true|false     the hint's step counts as done (the window moves past it)
//   expect hint-page N SPRITE              the open window shows page N (as numbered on it) with picture SPRITE
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "engine/app/script.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "stage/hints/HintCollection.h"
#include "stage/hints/HintInformation.h"
#include "stage/hints/HintPanel.h"

namespace {

HintPanel* TheHintPanel() { return rt::World::Get().FindFirstOfType<HintPanel>(true); }

const bool registeredHintScriptChecks = [] {
  rt::ScriptRunner::AddCheck("hint-unlocked", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 2 || (a[1] != "true" && a[1] != "false")) return std::string("usage: hint-unlocked NAME true|false");
    HintPanel* p = TheHintPanel();
    DataManager* dm = DataManager::Instance();
    if (!p || !dm) return std::string("no hint window");
    std::string key = dm->GetStageSaveDoubleTag(p->hintPlayedSaveStr, a[0]);
    bool on = dm->GetBool(key, false);
    if (on == (a[1] == "true")) return std::nullopt;
    return key + (on ? " is set" : " is not set");
  });
  rt::ScriptRunner::AddCheck("hint-passed", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 2 || (a[1] != "true" && a[1] != "false")) return std::string("usage: hint-passed NAME true|false");
    for (HintInformation* h : rt::World::Get().FindAllOfType<HintInformation>(true)) {
      if (h->HintName() != a[0]) continue;
      bool passed = h->passTriggerInfo.CheckTriggerOn();
      if (passed == (a[1] == "true")) return std::nullopt;
      return a[0] + (passed ? " has passed" : " has not passed");
    }
    return "no hint named " + a[0];
  });
  rt::ScriptRunner::AddCheck("hint-shown", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return std::string("usage: hint-shown NAME|none");
    HintPanel* p = TheHintPanel();
    if (!p) return std::string("no hint window");
    if (!p->isOn) return std::string("the hint window is closed");
    std::string shown = p->nowHintInfo ? p->nowHintInfo->HintName() : "none";
    if (shown == a[0]) return std::nullopt;
    return "hint-shown " + shown;
  });
  rt::ScriptRunner::AddCheck("hint-page", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 2) return std::string("usage: hint-page N SPRITE");
    HintPanel* p = TheHintPanel();
    if (!p) return std::string("no hint window");
    if (!p->isOn) return std::string("the hint window is closed");
    std::string number = std::to_string(p->nowPageNumber + 1);
    std::string sprite = p->hintImg && p->hintImg->sprite ? p->hintImg->sprite->name : "none";
    if (number == a[0] && sprite == a[1]) return std::nullopt;
    return "hint-page " + number + " " + sprite;
  });
  rt::ScriptRunner::AddCheck("hint-next", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return std::string("usage: hint-next NAME|none");
    HintCollection* c = rt::World::Get().FindFirstOfType<HintCollection>(true);
    if (!c) return std::string("no hint collection");
    HintInformation* next = c->GetTargetHint();
    std::string name = next ? next->HintName() : "none";
    if (name == a[0]) return std::nullopt;
    return "hint-next " + name;
  });
  return true;
}();

}  // namespace

// More stage-play expectations of the new parts:
//   expect hero-height N                   the tiles the hero stands raised (0: on the floor)
//   expect npc-walking PATH true|false     the character on PATH is walking
#include "engine/anim/animator.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/npc/HumanNpc.h"

namespace {

const bool registeredMore = [] {
  rt::ScriptRunner::AddCheck("hero-height", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return std::string("usage: hero-height N");
    CharacterMoveController* m = Hero::GetMover();
    if (!m) return std::string("no hero");
    if (std::to_string(m->myTileHeight) == a[0] && !m->isJumping && !m->isJumpReturning) return std::nullopt;
    return "hero-height " + std::to_string(m->myTileHeight) + (m->isJumping || m->isJumpReturning ? " (jumping)" : "");
  });
  rt::ScriptRunner::AddCheck("npc-walking", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 2 || (a[1] != "true" && a[1] != "false")) return std::string("usage: npc-walking PATH true|false");
    rt::GameObject* go = rt::World::Get().FindByPath(a[0]);
    HumanNpc* npc = go ? go->GetComponent<HumanNpc>() : nullptr;
    if (!npc) return "no character at " + a[0];
    bool walking = npc->moveCor.IsRunning();
    if (walking == (a[1] == "true")) return std::nullopt;
    return std::string("npc-walking ") + (walking ? "true" : "false");
  });
  return true;
}();

}  // namespace
