// Walkthrough expectations of the personal room:
//   expect room-piece GOODS X Y      a placed piece of these goods stands on tile (X, Y)
//   expect room-pieces N             N pieces stand in the room
//   expect room-tutorial on|off      the furniture tutorial shows
//   expect room-wall ID / room-floor ID   the equipped wall and floor paints
//   expect room-icons WALL FLOOR     the room button pictures these paints (their big icons)
//   expect local-time HH:MM          the device's local time of day
//   expect own GOODS                 a test hook: owns the goods item (as a box or a reward would)
//   expect room-palette GOODS SLOT ID|default   furniture or paint GOODS keeps palette ID in colour
//                                    slot SLOT, and its sheet shows that palette's colours now
#include <string>
#include <vector>

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GoodsEquipInformation.h"
#include "core/TilePaintInformation.h"
#include "core/UnitManager.h"
#include "custom/MyRoomController.h"
#include "custom/TutorialFurniture.h"
#include "engine/ui/image.h"
#include "engine/app/script.h"
#include "engine/core/files.h"
#include "engine/scene/world.h"
#include "engine/render/sprite_renderer.h"
#include "stage/build/BuildObject.h"
#include "stage/build/BuildObjectSkinController.h"

namespace {

// Looks the goods up by the template the piece was made from, so the piece must have one. A
// template with no known goods gives "?", which keeps failure messages readable.
std::string MyRoomPieceName(BuildObject* bo) {
  DataDictionary* dd = DataDictionary::Instance();
  GoodsInformation* g = dd ? dd->GetGoodsOfBuildTemplate(bo->Template()->gameObject()) : nullptr;
  return g ? g->myGoodsId : std::string("?");
}

// Builds the text for failure messages, such as "chair at 3,4, lamp at 5,4", or "none" for a room
// without pieces.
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

// The whole string must be a number: for "12x" stoi stops after 2 of 3 characters, so the result
// is false. Empty and out-of-range text makes stoi throw, which also ends as false. Since v may
// already be written by then, use it only after true.
bool MyRoomInt(const std::string& s, int& v) {
  try {
    size_t n = 0;
    v = std::stoi(s, &n);
    return n == s.size();
  } catch (...) {
    return false;
  }
}

// Shared body of room-wall and room-floor. As in the other checks, nullopt means the expectation
// holds and a string is the reason it does not.
rt::CheckResult MyRoomEquipped(GoodsInformation::GoodsType type, const std::vector<std::string>& a, const char* usage) {
  if (a.size() != 1) return rt::ExpectUsage(usage);
  DataManager* dm = DataManager::Instance();
  GoodsEquipInformation* eq = dm ? dm->GetGoodsEquipInformation(type) : nullptr;
  if (!eq) return std::string("no save manager");
  if (eq->myGoodsId == a[0]) return std::nullopt;
  return "the equipped paint is " + eq->myGoodsId;
}

// Whether the first pixel of each palette index of the slot shows the
// gradation's colour (one step of 8-bit rounding allowed).
std::string MyRoomSheetShows(ColoringInfo& info, rt::Texture* sheet, int slot, const ColorGradation& cg) {
  // The position table must be there before the loop reads it.
  if (!sheet || !info.EnsureTable()) return "no readable sheet";
  for (size_t i = 0; i < cg.colors.size(); ++i) {
    // Each slot starts at four times its number, so colour 1 of slot 2 is palette index 4 * 2 + 1
    // = 9.
    size_t index = static_cast<size_t>(4 * slot) + i;
    // The index only grows, so once it passes the table's end no later colour has an entry either.
    if (index >= info.defaultTextureColorPositionss.size()) break;
    const auto& pos = info.defaultTextureColorPositionss[index].positions;
    // A palette index that no pixel of the sheet uses has nothing to compare.
    if (pos.empty()) continue;
    rt::Color have = sheet->GetPixel(pos.front().x, pos.front().y);
    rt::Color want = cg.colors[i];
    // The limit lies halfway between one and two 8-bit steps: a channel off by 1/255 still
    // matches, one off by 2/255 does not. Float noise therefore cannot tip a one-step difference
    // over the limit.
    auto near = [](float a, float b) { return a - b < 1.5f / 255 && b - a < 1.5f / 255; };
    if (!near(have.r, want.r) || !near(have.g, want.g) || !near(have.b, want.b))
      return "palette index " + std::to_string(index) + " of the sheet shows another colour";
  }
  // An empty string is the success value; the caller turns it into nullopt.
  return {};
}

// The checks are registered as a side effect of initialising this constant; its value carries no
// information.
const bool registeredMyRoomScriptChecks = [] {
  rt::ScriptRunner::AddCheck("room-piece", [](const std::vector<std::string>& a) -> rt::CheckResult {
    int x = 0, y = 0;
    if (a.size() != 3 || !MyRoomInt(a[1], x) || !MyRoomInt(a[2], y)) return rt::ExpectUsage("room-piece GOODS X Y");
    // One matching piece is enough, and other pieces may stand in the room as well.
    if (UnitManager* um = UnitManager::Instance())
      for (auto& ref : um->buildObjects)
        if (BuildObject* bo = ref.Get())
          if (MyRoomPieceName(bo) == a[0] && bo->TilePosition() == rt::Vec2i{x, y}) return std::nullopt;
    return "the room holds " + MyRoomPieces();
  });
  rt::ScriptRunner::AddCheck("room-pieces", [](const std::vector<std::string>& a) -> rt::CheckResult {
    int n = 0;
    if (a.size() != 1 || !MyRoomInt(a[0], n)) return rt::ExpectUsage("room-pieces N");
    // Empty refs in the list count as zero, so only pieces that still exist are compared with N.
    int have = 0;
    if (UnitManager* um = UnitManager::Instance())
      for (auto& ref : um->buildObjects) have += ref ? 1 : 0;
    if (have == n) return std::nullopt;
    return "the room holds " + MyRoomPieces();
  });
  rt::ScriptRunner::AddCheck("room-tutorial", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return rt::ExpectUsage("room-tutorial on|off");
    TutorialFurniture* t = rt::World::Get().FindFirstOfType<TutorialFurniture>(true);
    // A scene without a furniture tutorial counts as "off".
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
  rt::ScriptRunner::AddCheck("own", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return rt::ExpectUsage("own GOODS");
    DataDictionary* dd = DataDictionary::Instance();
    GoodsInformation* g = dd ? dd->GetGoodsInformationById(a[0]) : nullptr;
    if (!g) return "no goods '" + a[0] + "'";
    // This one changes state before it checks: the goods are added, then ownership is read back,
    // so the step fails if the item did not end up owned.
    g->AddHaveThis(true);
    if (g->CheckHaveThis()) return std::nullopt;
    return "goods '" + a[0] + "' is still not owned";
  });
  rt::ScriptRunner::AddCheck("room-palette", [](const std::vector<std::string>& a) -> rt::CheckResult {
    int slot = 0;
    if (a.size() != 3 || !MyRoomInt(a[1], slot)) return rt::ExpectUsage("room-palette GOODS SLOT ID|default");
    DataDictionary* dd = DataDictionary::Instance();
    GoodsInformation* g = dd ? dd->GetGoodsInformationById(a[0]) : nullptr;
    // Only furniture and paints pass; the branches below read the colour slots of one or the
    // other.
    if (!g || (!g->CheckThisBuildObject() && !g->CheckThisTileObject()))
      return "no furniture or paint '" + a[0] + "'";
    // The script's word "default" becomes the empty id, which is what a slot with its own colours
    // reports. The same comparison then serves both cases.
    std::string want = a[2] == "default" ? std::string() : a[2];
    std::string have = g->GetPaletteId(slot);
    if (have != want) return "slot " + a[1] + " keeps " + (have.empty() ? std::string("its own colours") : have);
    // Stays null for "default"; the comparison then falls back to the slot's own default
    // gradation.
    const ColorGradation* cg = nullptr;
    if (!want.empty()) {
      GoodsInformation* palette = dd->GetGoodsInformationById(want);
      if (!palette) return "no palette '" + want + "'";
      cg = &palette->colorGradation;
    }
    // The saved id is right at this point. What remains is whether the sheet was really
    // recoloured, which is read from its pixels.
    std::string bad;
    if (g->CheckThisBuildObject()) {
      // The colours are read from the goods' own build object, not from a placed piece, so the
      // check works with none of them in the room.
      BuildObject* bo = g->myBuildObject.Get();
      BuildObjectSkinController* skin = bo ? bo->buildObjectSkinController.Get() : nullptr;
      // The slot number comes from the script and indexes defaultColorGradations below, so both
      // ends of its range are checked first.
      if (!skin || slot < 0 || slot >= static_cast<int>(skin->defaultColorGradations.size()))
        return "'" + a[0] + "' has no colour slot " + a[1];
      // A missing renderer or sprite is passed on as a null sheet, which is reported as "no
      // readable sheet".
      rt::SpriteRenderer* ren = skin->targetRen.Get();
      bad = MyRoomSheetShows(skin->coloringInfo, ren && ren->sprite ? ren->sprite->texture.get() : nullptr, slot,
                             cg ? *cg : skin->defaultColorGradations[static_cast<size_t>(slot)]);
    } else {
      TilePaintInformation* paint = g->myTilePaint.Get();
      // The same range rule as for furniture, against the paint's own list of default gradations.
      if (!paint || slot < 0 || slot >= static_cast<int>(paint->defaultColorGradations.size()))
        return "'" + a[0] + "' has no colour slot " + a[1];
      bad = MyRoomSheetShows(paint->coloringInfo, paint->coloringSprite ? paint->coloringSprite->texture.get() : nullptr,
                             slot, cg ? *cg : paint->defaultColorGradations[static_cast<size_t>(slot)]);
    }
    if (!bad.empty()) return bad;
    return std::nullopt;
  });
  rt::ScriptRunner::AddCheck("room-icons", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 2) return rt::ExpectUsage("room-icons WALL FLOOR");
    MyRoomController* room = MyRoomController::Find();
    DataDictionary* dd = DataDictionary::Instance();
    if (!room || !dd) return std::string("no personal room");
    const char* names[2] = {"wall", "floor"};
    // Names, images and arguments share one order: index 0 is the wall, index 1 the floor.
    rt::Image* imgs[2] = {room->wallTileIconImg.Get(), room->groundTileIconImg.Get()};
    for (int i = 0; i < 2; ++i) {
      GoodsInformation* g = dd->GetGoodsInformationById(a[static_cast<size_t>(i)]);
      if (!g) return "no paint '" + a[static_cast<size_t>(i)] + "'";
      if (!imgs[i]) return std::string("the room has no ") + names[i] + " icon";
      // A paint without a big icon fails outright; otherwise its null icon would match an image
      // that shows no sprite.
      if (!g->bigIcon || imgs[i]->sprite != g->bigIcon)
        return std::string("the ") + names[i] + " icon is not " + g->myGoodsId + "'s";
    }
    return std::nullopt;
  });
  rt::ScriptRunner::AddCheck("local-time", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return rt::ExpectUsage("local-time HH:MM");
    rt::Clock::TimeOfDay t = rt::Clock::LocalTimeOfDay();
    // "HH:MM" needs five characters and the terminator. Both numbers are padded to two digits, so
    // five past seven is "07:05" and a script that says "7:05" does not match.
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", t.hour, t.minute);
    if (a[0] == buf) return std::nullopt;
    return std::string("the local time is ") + buf;
  });
  return true;
}();

}  // namespace
