// Walkthrough words for the school:
//   expect hero-wears TYPE ID   the hero's costume part of TYPE (hat, hairStyle,
//                               dress) draws goods ID right now (a costume
//                               cabinet's piece; the dress room's choice is
//                               `equipped`)
#include <string>
#include <vector>

#include "core/GoodsInformation.h"
#include "engine/app/script.h"
#include "stage/hero/CharacterSkinController.h"
#include "stage/hero/CustomPartChangerCollection.h"
#include "stage/hero/Hero.h"

namespace school_script_checks {

const bool kRegistered = [] {
  rt::ScriptRunner::AddCheck("hero-wears", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 2) return std::string("usage: hero-wears TYPE ID");
    int type = -1;
    for (int t = 0; t < GoodsInformation::kGoodsTypeCount; ++t)
      if (a[0] == GoodsInformation::GoodsTypeName(static_cast<GoodsInformation::GoodsType>(t))) type = t;
    if (type < 0) return "no goods type '" + a[0] + "'";
    Hero* hero = Hero::Get();
    CharacterSkinController* skin = hero ? hero->characterSkinController.Get() : nullptr;
    CustomPartChangerCollection* part =
        skin ? skin->GetCustomPartChangerCollection(static_cast<GoodsInformation::GoodsType>(type)) : nullptr;
    if (!part) return "no hero with a " + a[0] + " part";
    GoodsInformation* g = part->targetGoodsInfo.Get();
    std::string id = g ? g->myGoodsId : std::string("nothing");
    if (id == a[1]) return std::nullopt;
    return "the hero wears " + id;
  });
  return true;
}();

}  // namespace school_script_checks
