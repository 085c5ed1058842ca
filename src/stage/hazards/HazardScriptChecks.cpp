// Expectations of bombs for walkthrough scripts:
//   expect bomb-held burning|unlit|none   the bomb in the hero's hands
//   expect bomb-burnt MIN MAX             seconds its fuse has burnt, within MIN..MAX
//   expect time-panel on|off              the carried bomb's time on screen
#include <string>
#include <vector>

#include "engine/app/script.h"
#include "stage/hazards/TimePanel.h"
#include "stage/hazards/TimerBomb.h"
#include "stage/hero/HandsItem.h"
#include "stage/hero/Hero.h"
#include "stage/hud/UIManager.h"

namespace {

// Null when there is no hero, no hands, or the held object is not a TimerBomb; the checks below
// read all of these as no bomb.
TimerBomb* HeldBomb() {
  Hero* hero = Hero::Get();
  HandsItem* hands = hero ? hero->GetHandsItem() : nullptr;
  return hands ? dynamic_cast<TimerBomb*>(hands->myIdObject.Get()) : nullptr;
}

// Registration is a side effect of initialising this constant, so no call is needed.
const bool registered = [] {
  rt::ScriptRunner::AddCheck("bomb-held", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1 || (a[0] != "burning" && a[0] != "unlit" && a[0] != "none"))
      return std::string("usage: bomb-held burning|unlit|none");
    TimerBomb* b = HeldBomb();
    std::string now = !b ? "none" : b->IsBurning() ? "burning" : "unlit";
    // An empty result means the expectation holds; a string is the failure text.
    if (now == a[0]) return std::nullopt;
    return "the bomb in his hands: " + now;
  });
  rt::ScriptRunner::AddCheck("bomb-burnt", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 2) return std::string("usage: bomb-burnt MIN MAX");
    TimerBomb* b = HeldBomb();
    // An unlit bomb fails here even when MIN is 0, since the range is meant for a running fuse.
    if (!b || !b->IsBurning()) return std::string("no burning bomb in his hands");
    // Both must start with a number: std::stof throws on other text.
    float lo = std::stof(a[0]), hi = std::stof(a[1]);
    float t = b->Elapsed();
    // Both ends count: with 1 and 2, a fuse at exactly 2 passes.
    if (t >= lo && t <= hi) return std::nullopt;
    return "burnt " + std::to_string(t) + " s";
  });
  rt::ScriptRunner::AddCheck("time-panel", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return std::string("usage: time-panel on|off");
    UIManager* ui = UIManager::Instance();
    TimePanel* p = ui ? ui->timePanel.Get() : nullptr;
    if (!p) return std::string("no time panel");
    // SetOn and SetOff change isOn at once, so this can pass while the panel is still sliding.
    if (p->isOn == (a[0] == "on")) return std::nullopt;
    return std::string("the time panel is ") + (p->isOn ? "on" : "off");
  });
  return true;
}();

}  // namespace
