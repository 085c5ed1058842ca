// Walkthrough expectations of the personal room:
//   expect room-piece GOODS X Y      a placed piece of these goods stands on tile (X, Y)
//   expect room-pieces N             N pieces stand in the room
//   expect room-tutorial on|off      the furniture tutorial shows
//   expect room-wall ID / room-floor ID   the equipped wall and floor paints
//   expect local-time HH:MM          the device's local time of day
#include <string>
#include <vector>

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GoodsEquipInformation.h"
#include "core/UnitManager.h"
#include "custom/TutorialFurniture.h"
#include "engine/app/script.h"
#include "engine/core/files.h"
#include "engine/scene/world.h"
#include "stage/build/BuildObject.h"

namespace {

std::string MyRoomPieceName(BuildObject* bo) {
  DataDictionary* dd = DataDictionary::Instance();
  GoodsInformation* g = dd ? dd->GetGoodsOfBuildTemplate(bo->Template()->gameObject()) : nullptr;
  return g ? g->myGoodsId : std::string("?");
}

std::string MyRoomPieces() {
  std::string out;
  if (UnitManager* um = UnitManager::Instance())
    for (auto& ref : um->buildObjects)
      if (BuildObject* bo = ref.Get()) {
        rt::Vec2i t = bo->TilePosition();
        out += (out.empty() ? "" : ", ") + MyRoomPieceName(bo) + " at " + std::to_string(t.x) + "," + std::to_string(t.y);
      }
  return out.empty() ? "none" : out;
}

bool MyRoomInt(const std::string& s, int& v) {
  try {
    size_t n = 0;
    v = std::stoi(s, &n);
    return n == s.size();
  } catch (...) {
    return false;
  }
}

rt::CheckResult MyRoomEquipped(GoodsInformation::GoodsType type, const std::vector<std::string>& a, const char* usage) {
  if (a.size() != 1) return rt::ExpectUsage(usage);
  DataManager* dm = DataManager::Instance();
  GoodsEquipInformation* eq = dm ? dm->GetGoodsEquipInformation(type) : nullptr;
  if (!eq) return std::string("no save manager");
  if (eq->myGoodsId == a[0]) return std::nullopt;
  return "the equipped paint is " + eq->myGoodsId;
}

const bool registeredMyRoomScriptChecks = [] {
  rt::ScriptRunner::AddCheck("room-piece", [](const std::vector<std::string>& a) -> rt::CheckResult {
    int x = 0, y = 0;
    if (a.size() != 3 || !MyRoomInt(a[1], x) || !MyRoomInt(a[2], y)) return rt::ExpectUsage("room-piece GOODS X Y");
    if (UnitManager* um = UnitManager::Instance())
      for (auto& ref : um->buildObjects)
        if (BuildObject* bo = ref.Get())
          if (MyRoomPieceName(bo) == a[0] && bo->TilePosition() == rt::Vec2i{x, y}) return std::nullopt;
    return "the room holds " + MyRoomPieces();
  });
  rt::ScriptRunner::AddCheck("room-pieces", [](const std::vector<std::string>& a) -> rt::CheckResult {
    int n = 0;
    if (a.size() != 1 || !MyRoomInt(a[0], n)) return rt::ExpectUsage("room-pieces N");
    int have = 0;
    if (UnitManager* um = UnitManager::Instance())
      for (auto& ref : um->buildObjects) have += ref ? 1 : 0;
    if (have == n) return std::nullopt;
    return "the room holds " + MyRoomPieces();
  });
  rt::ScriptRunner::AddCheck("room-tutorial", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return rt::ExpectUsage("room-tutorial on|off");
    TutorialFurniture* t = rt::World::Get().FindFirstOfType<TutorialFurniture>(true);
    bool on = t && t->isOn;
    if (on == (a[0] == "on")) return std::nullopt;
    return std::string("the furniture tutorial is ") + (on ? "on" : "off");
  });
  rt::ScriptRunner::AddCheck("room-wall", [](const std::vector<std::string>& a) {
    return MyRoomEquipped(GoodsInformation::GoodsType::wallTile, a, "room-wall GOODS");
  });
  rt::ScriptRunner::AddCheck("room-floor", [](const std::vector<std::string>& a) {
    return MyRoomEquipped(GoodsInformation::GoodsType::groundTile, a, "room-floor GOODS");
  });
  rt::ScriptRunner::AddCheck("local-time", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return rt::ExpectUsage("local-time HH:MM");
    rt::Clock::TimeOfDay t = rt::Clock::LocalTimeOfDay();
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", t.hour, t.minute);
    if (a[0] == buf) return std::nullopt;
    return std::string("the local time is ") + buf;
  });
  return true;
}();

}  // namespace
