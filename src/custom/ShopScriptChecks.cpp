// Walkthrough expectations of the random boxes:
//   expect gotcha closed|BoxOn|HammerAnimation|ItemOn|ItemInAnimation   the random-box panel
//   expect gotcha-item ID|none           the goods item the last box gave
#include <string>
#include <vector>

#include "custom/GotchaPanel.h"
#include "engine/app/script.h"
#include "title/TitleController.h"

namespace {

GotchaPanel* Panel() {
  TitleController* t = TitleController::Find();
  return t ? t->gotchaPanel.Get() : nullptr;
}

const bool registered = [] {
  rt::ScriptRunner::AddCheck("gotcha", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return std::string("usage: expect gotcha closed|BoxOn|HammerAnimation|ItemOn|ItemInAnimation");
    GotchaPanel* p = Panel();
    if (!p) return std::string("no random-box panel");
    std::string now = p->isOn ? (*rt::EnumNames<GotchaPanel::GotchaState>::Get()).at(static_cast<size_t>(p->gotchaState))
                              : "closed";
    if (a[0] == now) return std::nullopt;
    return "the random-box panel is " + now;
  });
  rt::ScriptRunner::AddCheck("gotcha-item", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return std::string("usage: expect gotcha-item ID|none");
    GotchaPanel* p = Panel();
    if (!p) return std::string("no random-box panel");
    std::string id = p->getGoodsInfo ? p->getGoodsInfo->myGoodsId : "none";
    if (a[0] == id) return std::nullopt;
    return "the last box gave " + id;
  });
  return true;
}();

}  // namespace
