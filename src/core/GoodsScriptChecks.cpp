// Walkthrough words of the goods catalogue:
//   expect equipped TYPE ID          the equipped goods of a type ("dress Dress_Sailor")
//   expect wear ID [SLOT PALETTE]    test hook: owns and equips a goods item (and a palette
//                                    for one of its colour slots), then checks it is equipped;
//                                    stands in for the dress room and colour window
#include <string>
#include <vector>

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GoodsEquipInformation.h"
#include "engine/app/script.h"

namespace {
GoodsInformation::GoodsType TypeByName(const std::string& name, bool* ok) {
  for (int t = 0; t < GoodsInformation::kGoodsTypeCount; ++t)
    if (name == GoodsInformation::GoodsTypeName(static_cast<GoodsInformation::GoodsType>(t))) {
      *ok = true;
      return static_cast<GoodsInformation::GoodsType>(t);
    }
  *ok = false;
  return GoodsInformation::GoodsType::skinColor;
}

const bool registeredGoodsScriptChecks = [] {
  rt::ScriptRunner::AddCheck("equipped", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 2) return std::string("usage: equipped TYPE ID");
    bool ok = false;
    GoodsInformation::GoodsType type = TypeByName(a[0], &ok);
    DataManager* dm = DataManager::Instance();
    GoodsEquipInformation* e = ok && dm ? dm->GetGoodsEquipInformation(type) : nullptr;
    if (!e) return "no equipped goods of type '" + a[0] + "'";
    if (e->myGoodsId == a[1]) return std::nullopt;
    return "equipped " + e->myGoodsId;
  });
  rt::ScriptRunner::AddCheck("wear", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1 && a.size() != 3) return std::string("usage: wear ID [SLOT PALETTE]");
    DataDictionary* dd = DataDictionary::Instance();
    DataManager* dm = DataManager::Instance();
    auto it = dd ? dd->goodsIdToGoodsInformation.find(a[0]) : decltype(dd->goodsIdToGoodsInformation.end()){};
    if (!dd || !dm || it == dd->goodsIdToGoodsInformation.end()) return "no goods '" + a[0] + "'";
    GoodsInformation* g = it->second.Get();
    g->AddHaveThis(false);
    if (a.size() == 3) g->SetPaletteId(std::stoi(a[1]), a[2]);
    GoodsEquipInformation* e = dm->GetGoodsEquipInformation(g->myGoodsType);
    if (!e) return "goods '" + a[0] + "' is not worn or laid";
    e->SaveGoodsId(g->myGoodsId, true);
    if (e->myGoodsId != g->myGoodsId) return "equipped " + e->myGoodsId;
    return std::nullopt;
  });
  return true;
}();
}  // namespace
