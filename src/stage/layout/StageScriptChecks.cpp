// Expectations of stage play for walkthrough scripts:
//   expect enter-stage ID        asks once for stage ID (when the title is up) and
//                                holds once that stage has started; use with wait-until
//   expect hero-tile X Y         the tile the hero stands on
//   expect hero-saved-tile X Y   the tile of the saved hero position
//   expect hero-moving true|false
//   expect hero-facing down|up|left|right
//   expect stage-room N [S]      the room (and section) the stage shows
//   expect hero-lock none|REASON the hero's move lock is free, or holds REASON
//   expect touch-on true|false   touch input is active
#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/GameBoot.h"
#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "engine/app/script.h"
#include "engine/app/tap_target.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/StageInformation.h"
#include "stage/touch/GroundBlockTouch.h"
#include "stage/touch/TouchController.h"
#include "stage/touch/TouchThing.h"

namespace {

bool ParseInt(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::string TileText(rt::Vec2i t) { return std::to_string(t.x) + " " + std::to_string(t.y); }

rt::CheckResult TileCheck(const std::vector<std::string>& a, rt::Vec2i found, const char* what) {
  int x = 0, y = 0;
  if (a.size() != 2 || !ParseInt(a[0], x) || !ParseInt(a[1], y)) return std::string("usage: ") + what + " X Y";
  if (found == rt::Vec2i{x, y}) return std::nullopt;
  return std::string(what) + " " + TileText(found);
}

std::string FacingName(rt::Vec2 f) {
  if (std::abs(f.x) > std::abs(f.y)) return f.x > 0 ? "right" : "left";
  return f.y > 0 ? "up" : "down";
}


const bool registeredStageScriptChecks = [] {
  // A walkthrough's tap on the play field reaches what the touch controller
  // would tap there, as a player's does (nothing while touch input is off;
  // the controller itself refuses the room behind an open close-up).
  rt::SetWorldTapReceiver([](rt::Vec2 world) -> rt::GameObject* {
    TouchController* tc = TouchController::Instance();
    if (!tc || !tc->isOn) return nullptr;
    TouchThing* t = tc->GetTouching(world);
    return t ? t->gameObject() : nullptr;
  });
  // The ground catcher shown while the hero stands up high hands a tap to the
  // thing under it (else he jumps down), as the real tap does.
  rt::SetUiTapPassThrough([](rt::GameObject* receiver) { return receiver->GetComponent<GroundBlockTouch>() != nullptr; });
  rt::ScriptRunner::AddCheck("enter-stage", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return std::string("usage: enter-stage ID");
    GameManager* gm = GameManager::Instance();
    if (!gm) return std::string("no game manager yet");
    StageInformation* stage = StageInformation::Current();
    if (gm->nowStageId == a[0] && gm->gameState == GameManager::GameState::Stage && !gm->isLoading && stage &&
        stage->isStarted)
      return std::nullopt;
    if (GameBootReachedTitle()) gm->LoadStage(a[0], false, nullptr);
    return std::string("stage '") + a[0] + "' not entered yet (now: '" + gm->nowStageId + "')";
  });
  rt::ScriptRunner::AddCheck("hero-tile", [](const std::vector<std::string>& a) -> rt::CheckResult {
    CharacterMoveController* m = Hero::GetMover();
    if (!m) return std::string("no hero");
    return TileCheck(a, MyExtensions::GetTilePosition(m->BodyPosition()), "hero-tile");
  });
  rt::ScriptRunner::AddCheck("hero-saved-tile", [](const std::vector<std::string>& a) -> rt::CheckResult {
    DataManager* dm = DataManager::Instance();
    if (!dm) return std::string("no data manager");
    return TileCheck(a, MyExtensions::GetTilePosition(dm->GetHeroPosition().xy()), "hero-saved-tile");
  });
  rt::ScriptRunner::AddCheck("hero-moving", [](const std::vector<std::string>& a) -> rt::CheckResult {
    CharacterMoveController* m = Hero::GetMover();
    if (!m) return std::string("no hero");
    if (a.size() != 1 || (a[0] != "true" && a[0] != "false")) return std::string("usage: hero-moving true|false");
    if (m->isMoving == (a[0] == "true")) return std::nullopt;
    return std::string("hero-moving ") + (m->isMoving ? "true" : "false");
  });
  rt::ScriptRunner::AddCheck("hero-facing", [](const std::vector<std::string>& a) -> rt::CheckResult {
    CharacterMoveController* m = Hero::GetMover();
    if (!m) return std::string("no hero");
    if (a.size() != 1) return std::string("usage: hero-facing down|up|left|right");
    std::string f = FacingName(m->lastFacing);
    if (f == a[0]) return std::nullopt;
    return "hero-facing " + f;
  });
  rt::ScriptRunner::AddCheck("stage-room", [](const std::vector<std::string>& a) -> rt::CheckResult {
    StageInformation* stage = StageInformation::Current();
    if (!stage) return std::string("no stage");
    int room = 0, section = 0;
    if (a.empty() || a.size() > 2 || !ParseInt(a[0], room) || (a.size() == 2 && !ParseInt(a[1], section)))
      return std::string("usage: stage-room N [S]");
    RoomInformation* now = stage->targetRoomInformation.Get();
    int nowRoom = now ? now->myIndex : -1;
    if (nowRoom == room && (a.size() == 1 || stage->targetSectionNumber == section)) return std::nullopt;
    return "stage-room " + std::to_string(nowRoom) + " " + std::to_string(stage->targetSectionNumber);
  });
  rt::ScriptRunner::AddCheck("hero-lock", [](const std::vector<std::string>& a) -> rt::CheckResult {
    CharacterMoveController* m = Hero::GetMover();
    if (!m) return std::string("no hero");
    if (a.size() != 1) return std::string("usage: hero-lock none|REASON");
    const auto& reasons = m->moveLockReason.strings;
    if (a[0] == "none" ? reasons.empty() : reasons.count(a[0]) > 0) return std::nullopt;
    std::string held;
    for (const std::string& r : reasons) held += (held.empty() ? "" : ", ") + r;
    return "hero-lock [" + held + "]";
  });
  rt::ScriptRunner::AddCheck("touch-on", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1 || (a[0] != "true" && a[0] != "false")) return std::string("usage: touch-on true|false");
    TouchController* tc = TouchController::Instance();
    bool on = tc && tc->isOn;
    if (on == (a[0] == "true")) return std::nullopt;
    return std::string(tc ? "touch-on " : "no touch controller: touch-on ") + (on ? "true" : "false");
  });
  return true;
}();

}  // namespace
