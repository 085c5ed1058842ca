// Walkthrough expectations of the title and progression:
//   expect stage-door ID open|locked     the stage list's door of stage ID
//   expect cleared ID [false]            the saved clear of stage ID
//   expect stage-list open|closed        the title's stage list
//   expect clear-panel open|closed       the stage-clear panel
//   expect question open|closed          the question box
//   expect coins-shown N                 the number on the coin counter
//   expect title-mode TitleMode|RoomMode|DressMode
//   expect settings open|closed          the settings window
//   expect language-window open|closed   the language window
//   expect credits open|closed           the credits over the settings page
//   expect locale CODE                   the selected language ("en", "ko")
//   expect sound-switch music|effects on|off
//   expect clear-row time|rewards|coins shown|hidden   a row of the clear panel's body
//   expect reward-icons N                the clear panel's reward icons in use
//   expect pause-panel open|closed
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/SoundManager.h"
#include "engine/loc/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "stage/hud/UIManager.h"
#include "ui/CreditPanel.h"
#include "ui/LocalePanel.h"
#include "ui/SettingPanel.h"
#include "engine/app/script.h"
#include "engine/scene/world.h"
#include "ui/CoinTextPanel.h"
#include "ui/SelectPanel.h"
#include "ui/StageClearPanel.h"
#include "title/StageListButton.h"
#include "title/StageListPanel.h"
#include "title/TitleController.h"

namespace {


// Shared by the checks that have just two states. The argument is validated first, so a mistyped
// script gets the usage text instead of a false mismatch. An empty result is a pass and a string
// is the failure message. Most callers pass "pointer && flag", so a missing object counts as
// closed: "question closed" passes when there is no question box, and "question open" fails with
// "question is closed".
rt::CheckResult OpenClosed(const std::vector<std::string>& a, bool open, const char* what) {
  if (a.size() != 1 || (a[0] != "open" && a[0] != "closed")) return rt::ExpectUsage(std::string(what) + " open|closed");
  if ((a[0] == "open") == open) return std::nullopt;
  return std::string(what) + " is " + (open ? "open" : "closed");
}

// Prefers the list the title controller refers to and searches the world only when the controller
// or its reference is missing. The result can still be null, so callers test it.
StageListPanel* List() {
  TitleController* t = TitleController::Find();
  if (t && t->stageListPanel) return t->stageListPanel.Get();
  return rt::World::Get().FindFirstOfType<StageListPanel>(true);
}

// Same lookup order as List(). The world search lets the settings, language and credits checks
// work in scenes that have no title controller.
SettingPanel* Settings() {
  TitleController* t = TitleController::Find();
  if (t && t->settingPanel) return t->settingPanel.Get();
  return rt::World::Get().FindFirstOfType<SettingPanel>(true);
}

// Shown: active and not faded out.
bool RowShown(rt::Component* c) {
  // A row that is not assigned reads as hidden, so "clear-row coins hidden" also passes when the
  // panel has no coin row at all.
  if (!c || !c->gameObject()->ActiveInHierarchy()) return false;
  // Rows can be faded out while their objects stay active, so the alpha decides too. The small
  // threshold makes the last trace of a fade count as hidden: 0.01 is hidden, 0.02 is shown.
  return rt::GroupStateOf(c->gameObject()).alpha > 0.01f;
}

// The lambda runs once during static initialisation, and the bool exists only to trigger it. No
// scene needs to exist at that point, because each check looks up its objects when the script
// calls it. The lambdas capture nothing, so no check holds a pointer from one scene to the next.
const bool registeredTitleScriptChecks = [] {
  rt::ScriptRunner::AddCheck("settings", [](const std::vector<std::string>& a) -> rt::CheckResult {
    SettingPanel* s = Settings();
    return OpenClosed(a, s && s->isOn, "settings");
  });
  rt::ScriptRunner::AddCheck("language-window", [](const std::vector<std::string>& a) -> rt::CheckResult {
    SettingPanel* s = Settings();
    // The window is reached through the settings panel, so a missing settings panel or an unset
    // reference reads as closed.
    LocalePanel* l = s ? s->localePanel.Get() : nullptr;
    return OpenClosed(a, l && l->isOn, "language-window");
  });
  rt::ScriptRunner::AddCheck("credits", [](const std::vector<std::string>& a) -> rt::CheckResult {
    SettingPanel* s = Settings();
    CreditPanel* c = s ? s->creditPanel.Get() : nullptr;
    return OpenClosed(a, c && c->isOn, "credits");
  });
  rt::ScriptRunner::AddCheck("locale", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return rt::ExpectUsage("locale CODE");
    const std::string& now = rt::Localization::Current().SelectedLocale().code;
    // The codes are compared exactly, including case, so "EN" does not match "en".
    if (now == a[0]) return std::nullopt;
    return "the language is " + now;
  });
  rt::ScriptRunner::AddCheck("sound-switch", [](const std::vector<std::string>& a) -> rt::CheckResult {
    // Both words are checked here, which lets the code below treat anything other than "music" as
    // effects and anything other than "on" as off.
    if (a.size() != 2 || (a[0] != "music" && a[0] != "effects") || (a[1] != "on" && a[1] != "off"))
      return rt::ExpectUsage("sound-switch music|effects on|off");
    SoundManager* sm = SoundManager::Instance();
    // Unlike the open|closed checks, a missing manager is a failure for either expected state, so
    // "off" cannot pass by accident.
    if (!sm) return std::string("no sound manager");
    bool on = a[0] == "music" ? sm->IsBgmOn() : sm->IsEffectOn();
    if (on == (a[1] == "on")) return std::nullopt;
    return a[0] + " is " + (on ? "on" : "off");
  });
  rt::ScriptRunner::AddCheck("clear-row", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 2 || (a[1] != "shown" && a[1] != "hidden")) return rt::ExpectUsage("clear-row time|rewards|coins shown|hidden");
    StageClearPanel* p = StageClearPanel::Find();
    if (!p) return std::string("no clear panel");
    rt::Component* row = nullptr;
    // The row name is resolved only after the panel is found. With no panel, even an unknown row
    // name reports "no clear panel" and not the usage text.
    if (a[0] == "time") row = p->timeRowCg.Get();
    else if (a[0] == "rewards") row = p->rewardTextCg.Get();
    else if (a[0] == "coins") row = p->coinRowCg.Get();
    else return rt::ExpectUsage("clear-row time|rewards|coins shown|hidden");
    bool shown = RowShown(row);
    if (shown == (a[1] == "shown")) return std::nullopt;
    return "the " + a[0] + " row is " + (shown ? "shown" : "hidden");
  });
  rt::ScriptRunner::AddCheck("reward-icons", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return rt::ExpectUsage("reward-icons N");
    StageClearPanel* p = StageClearPanel::Find();
    if (!p) return std::string("no clear panel");
    int n = p->ShownRewardIcons();
    // The count is compared as text, so "3" matches three icons but "03" does not, and a word in
    // place of a number fails as a mismatch.
    if (std::to_string(n) == a[0]) return std::nullopt;
    return std::to_string(n) + " reward icons";
  });
  rt::ScriptRunner::AddCheck("pause-panel", [](const std::vector<std::string>& a) -> rt::CheckResult {
    UIManager* ui = UIManager::Instance();
    return OpenClosed(a, ui && ui->isPausePanelOn, "pause-panel");
  });
  rt::ScriptRunner::AddCheck("stage-door", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 2 || (a[1] != "open" && a[1] != "locked")) return rt::ExpectUsage("stage-door ID open|locked");
    StageListPanel* list = List();
    if (!list) return std::string("no stage list (not on the title?)");
    // An unknown stage ID fails for both "open" and "locked"; a door that does not exist is never
    // taken for a locked one.
    StageListButton* door = list->FindButton(a[0]);
    if (!door) return "no door for stage " + a[0];
    // The door is judged by the button's own flag, not by the save, so this tests what the list
    // shows and not what the progress data would allow.
    if (door->isActive == (a[1] == "open")) return std::nullopt;
    return "door " + a[0] + " is " + (door->isActive ? "open" : "locked");
  });
  rt::ScriptRunner::AddCheck("cleared", [](const std::vector<std::string>& a) -> rt::CheckResult {
    // The only second word accepted is "false". "cleared ID true" is a usage error, since leaving
    // the word out already means true.
    if (a.empty() || a.size() > 2 || (a.size() == 2 && a[1] != "false")) return rt::ExpectUsage("cleared ID [false]");
    DataManager* dm = DataManager::Instance();
    if (!dm) return std::string("no save store");
    // One argument expects a clear and two expect none, because the check above has limited the
    // second to "false".
    bool want = a.size() == 1;
    bool is = dm->GetStageClear(a[0]);
    if (is == want) return std::nullopt;
    return "stage " + a[0] + (is ? " is cleared" : " is not cleared");
  });
  // A test hook, not a pure check: saves stage ID as cleared, standing in for
  // playing it through (walkthroughs that need a later stage unlocked).
  rt::ScriptRunner::AddCheck("mark-cleared", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return rt::ExpectUsage("mark-cleared ID");
    DataManager* dm = DataManager::Instance();
    if (!dm) return std::string("no save store");
    dm->SetStageClear(a[0], true);
    // Reading the value back turns a save that did not take into a failure here, instead of a
    // puzzling one at a later step. The change stays in the save store, so later "cleared" checks
    // in the same walkthrough see it.
    if (dm->GetStageClear(a[0])) return std::nullopt;
    return "stage " + a[0] + " is not cleared";
  });
  rt::ScriptRunner::AddCheck("stage-list", [](const std::vector<std::string>& a) -> rt::CheckResult {
    StageListPanel* list = List();
    // No list counts as closed here, whereas "stage-door" reports a missing list as a failure.
    return OpenClosed(a, list && list->isStageSelectMode, "stage-list");
  });
  rt::ScriptRunner::AddCheck("clear-panel", [](const std::vector<std::string>& a) -> rt::CheckResult {
    StageClearPanel* p = StageClearPanel::Find();
    return OpenClosed(a, p && p->IsShown(), "clear-panel");
  });
  rt::ScriptRunner::AddCheck("question", [](const std::vector<std::string>& a) -> rt::CheckResult {
    SelectPanel* p = SelectPanel::Find();
    return OpenClosed(a, p && p->isOn, "question");
  });
  rt::ScriptRunner::AddCheck("coins-shown", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return rt::ExpectUsage("coins-shown N");
    CoinTextPanel* c = CoinTextPanel::Find();
    if (!c) return std::string("no coin counter");
    // This is the number on the texts, not the saved balance, so during a count it is an
    // intermediate value. ShownValue gives -1 when no number can be read, and that appears in the
    // message as "-1".
    int shown = c->ShownValue();
    if (std::to_string(shown) == a[0]) return std::nullopt;
    return "the counter shows " + std::to_string(shown);
  });
  rt::ScriptRunner::AddCheck("title-mode", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return rt::ExpectUsage("title-mode TitleMode|RoomMode|DressMode");
    TitleController* t = TitleController::Find();
    if (!t) return std::string("no title controller");
    const auto& names = *rt::EnumNames<TitleController::TitlePanelMode>::Get();
    // The enum value is used as an index, so the names in RT_ENUM_NAMES must stay in the order of
    // the enum values: RoomMode is 1 and picks the second name. A misspelled mode in the script is
    // not a usage error; it fails as a mismatch.
    const std::string& now = names.at(static_cast<size_t>(t->titlePanelMode));
    if (a[0] == now) return std::nullopt;
    return "the title is in " + now;
  });
  return true;
}();

}  // namespace
