/*
 * Holds the stage and goods tables and answers lookups on them. BuildLookups runs on awake and
 * again at the start of Init: it filters each type's sortingList and fills the maps by goods id
 * and build template. Init then works out from the surviving items what is owned and which unowned
 * items can come from random boxes. The stage queries walk stageSceneInformations in its stored
 * order, which is also what decides the next stage.
 */
#include "core/DataDictionary.h"

#include <cmath>
#include <map>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "stage/build/BuildObject.h"
#include "engine/core/log.h"
#include "services/SocialPlatformManager.h"
#include "stage/layout/AngleCollection.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/Hero.h"

void DataDictionary::StageSceneInformation::RtReflect(rt::TypeBuilder<StageSceneInformation>& b) {
  RT_FIELD(stageNumber);
  RT_FIELD(stageId);
  RT_FIELD(rewardCoinValue);
  RT_FIELD(locale_stageName);
  RT_FIELD(leaderBoardID_AOS);
  RT_FIELD(isSceneInProgress);
  // Checks one record by itself; both ends of the coin range pass. Clashes between records are
  // left to CheckStageTable.
  b.Check([](const StageSceneInformation& s, std::string& why) {
    if (s.stageId.empty()) {
      why = "a stage needs a stageId";
      return false;
    }
    if (s.rewardCoinValue < 0 || s.rewardCoinValue > kMaxRewardCoins) {
      why = "stage " + s.stageId + ": rewardCoinValue " + std::to_string(s.rewardCoinValue) +
            " is outside 0 to " + std::to_string(kMaxRewardCoins);
      return false;
    }
    return true;
  });
}

void DataDictionary::GoodsTypeInformation::RtReflect(rt::TypeBuilder<GoodsTypeInformation>& b) {
  RT_FIELD(myGoodsType);
  RT_FIELD(defaultGoodsInformation);
  RT_FIELD(locale_GoodsTypeName);
  RT_FIELD(sortingList);
}

RT_REGISTER(DataDictionary) {
  RT_FIELD(stageSceneInformations);
  RT_FIELD(goodsIdToGoodsInformation);
  RT_FIELD(goodsTypeInfoDic);
  RT_FIELD(dir4ToDirInfo);
  RT_FIELD(noHatGoods);
  b.Check([](const DataDictionary& d, std::string& why) { return d.CheckStageTable(why); });
  RT_METHOD(Init);
  RT_METHOD(ReportStageScores);
}

int DataDictionary::StageSceneInformation::ScoreOfTime(float seconds) {
  // As a 32-bit float product, then cut toward zero: 0.4999999 s gives 499.
  float ms = seconds * 1000.0f;
  return static_cast<int>(std::trunc(static_cast<double>(ms)));
}

void DataDictionary::StageSceneInformation::ReportScore() const {
  if (leaderBoardID_AOS.empty()) return;
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  float t = dm->GetStageClearTimePeak(stageId);
  // -1 stands for no recorded time and must not reach ScoreOfTime, which would turn it into a
  // score of -1000.
  if (t == -1) return;
  if (SocialPlatformManager* spm = SocialPlatformManager::Instance())
    spm->ReportScore(ScoreOfTime(t), leaderBoardID_AOS, [](bool) {});
}

bool DataDictionary::GoodsTypeInformation::CheckDefault(GoodsInformation*) const { return false; }

// Compares each entry with those before it, so the message names the later one as the duplicate:
// if entries 0 and 2 share a stageId, it reports entry 2 as using an id already used by entry 0.
// When id and number both clash, only the id is named.
bool DataDictionary::CheckStageTable(std::string& why) const {
  if (stageSceneInformations.empty()) {
    why = "stageSceneInformations: the stage table is empty";
    return false;
  }
  for (size_t i = 0; i < stageSceneInformations.size(); ++i)
    for (size_t k = 0; k < i; ++k) {
      const auto& a = stageSceneInformations[k];
      const auto& b = stageSceneInformations[i];
      if (a.stageId == b.stageId || a.stageNumber == b.stageNumber) {
        why = "stageSceneInformations[" + std::to_string(i) + "]: " +
              (a.stageId == b.stageId ? "stageId " + b.stageId : "stageNumber " + std::to_string(b.stageNumber)) +
              " is already used by entry " + std::to_string(k);
        return false;
      }
    }
  return true;
}

void DataDictionary::SingletonAwake() { BuildLookups(); }

void DataDictionary::BuildLookups() {
  // Every listed goods item is reachable by its id; the editor map may add more.
  // A record that cannot work (no id, no costume record, saver names shared with
  // another item) is refused here with its place, so its flags never land on
  // another item's keys.
  std::map<std::string, GoodsInformation*> saverOwners;
  // Gives a saver name to the first item that asks for it. The same item may ask again and still
  // gets true; a different item gets false and an error naming both.
  auto claim = [&](const std::string& name, GoodsInformation* g) {
    auto [it, added] = saverOwners.emplace(name, g);
    if (added || it->second == g) return true;
    rt::LogError("DataDictionary: {}: saver name '{}' of goods '{}' is already used by goods '{}'",
                 g->gameObject()->Path(), name, g->myGoodsId, it->second->myGoodsId);
    return false;
  };
  for (auto& [type, info] : goodsTypeInfoDic) {
    // The map key decides the type and overwrites whatever the record itself carried.
    info.myGoodsType = type;
    std::vector<rt::Ref<GoodsInformation>> kept;
    for (auto& ref : info.sortingList) {
      GoodsInformation* g = ref.Get();
      if (!g) continue;
      if (g->myGoodsId.empty()) {
        rt::LogError("DataDictionary: {}: a {} goods item has no myGoodsId", g->gameObject()->Path(),
                     GoodsInformation::GoodsTypeName(type));
        continue;
      }
      auto known = goodsIdToGoodsInformation.find(g->myGoodsId);
      // Lets BuildLookups run repeatedly: an item already registered under its own id is kept
      // instead of being reported as a duplicate. Its names are claimed again so that items later
      // in this walk still clash with them.
      if (known != goodsIdToGoodsInformation.end() && known->second.Get() == g) {
        // A second pass over the same table: the item keeps its names.
        claim(g->isHaveSaver.SaveName, g);
        claim(g->isNewGoodsSaver.SaveName, g);
        for (const StringSaver* s : g->PaletteSavers()) claim(s->SaveName, g);
        kept.push_back(ref);
        continue;
      }
      // The id already belongs to a different item, which stays registered; this one drops out of
      // the list.
      if (known != goodsIdToGoodsInformation.end()) {
        rt::LogError("DataDictionary: {}: goods id '{}' is used twice", g->gameObject()->Path(), g->myGoodsId);
        continue;
      }
      std::string problem = g->CheckRecord();
      if (!problem.empty()) {
        rt::LogError("DataDictionary: {}", problem);
        continue;
      }
      // Names are claimed before the item is registered, so an item that loses a name enters
      // neither the id map nor the kept list. The && stops at the first clash, which means one
      // error per item.
      bool own = claim(g->isHaveSaver.SaveName, g) && claim(g->isNewGoodsSaver.SaveName, g);
      for (const StringSaver* s : g->PaletteSavers()) own = own && claim(s->SaveName, g);
      if (!own) continue;
      goodsIdToGoodsInformation.emplace(g->myGoodsId, ref);
      kept.push_back(ref);
      if (g->myBuildObject) {
        rt::GameObject* tmpl = g->myBuildObject->gameObject();
        // The first item registered for a template keeps it; a later item sharing that template
        // adds no second pair.
        if (!GetGoodsOfBuildTemplate(tmpl)) buildObjectToGoodsInformation.emplace_back(tmpl, ref);
      }
    }
    // Keeps the order of the accepted items and drops null references and refused ones, so the
    // counts Init takes from this list cover accepted items only.
    info.sortingList = std::move(kept);
  }
  using G = GoodsInformation::GoodsType;
  // A default item is expected for these types only; the others may go without one and nothing is
  // logged.
  for (G t : {G::skinColor, G::hairStyle, G::dress, G::hat, G::groundTile, G::wallTile}) {
    auto it = goodsTypeInfoDic.find(t);
    if (it != goodsTypeInfoDic.end() && !it->second.defaultGoodsInformation)
      rt::LogError("DataDictionary: {}: goods type {} has no default item", gameObject()->Path(),
                   GoodsInformation::GoodsTypeName(t));
  }
}

// Can be called again: the three candidate lists and each type's owned set are emptied before they
// are refilled, so items don't pile up. BuildLookups has to come first, because the loops below
// rely on the filtered sortingList.
void DataDictionary::Init() {
  BuildLookups();
  myRoomRandomGoodsInformations.clear();
  dressRandomGoodsInformations.clear();
  commonRandomGoodsInformations.clear();
  for (int t = 0; t < GoodsInformation::kGoodsTypeCount; ++t)
    if (!goodsTypeInfoDic.count(static_cast<GoodsInformation::GoodsType>(t)))
      rt::LogError("DataDictionary: goods type {} has no record in goodsTypeInfoDic",
                   GoodsInformation::GoodsTypeName(static_cast<GoodsInformation::GoodsType>(t)));
  for (auto& [type, info] : goodsTypeInfoDic) {
    info.goodsTotalCount = static_cast<int>(info.sortingList.size());
    info.haveGoodsSet.clear();
    for (auto& ref : info.sortingList) {
      GoodsInformation* g = ref.Get();
      if (!g) continue;
      g->SetNotInit();
      bool owned = g->CheckHaveThis();
      if (!info.haveThisType && owned) info.haveThisType = true;
      // The order of these branches matters: faces and default items are logged and kept out of
      // the candidate lists before ownership is considered. What remains enters a list only while
      // unowned, so the lists reflect ownership at the time of this call.
      if (g->isRandomBoxGoods && type == GoodsInformation::GoodsType::face) {
        // Faces are set in the dress room, never won.
        rt::LogError("DataDictionary: {}: face goods '{}' is marked isRandomBoxGoods; faces are never box goods",
                     g->gameObject()->Path(), g->myGoodsId);
      } else if (g->isRandomBoxGoods && info.defaultGoodsInformation.Get() == g) {
        rt::LogError("DataDictionary: {}: default goods '{}' is marked isRandomBoxGoods; defaults are owned from "
                     "the start and never box goods",
                     g->gameObject()->Path(), g->myGoodsId);
      } else if (g->isRandomBoxGoods && !owned) {
        // The common test comes first, so an item that is both common and a room object lands in
        // the common list. An item that is neither counts as dress goods.
        if (g->CheckThisCommonGoods())
          commonRandomGoodsInformations.push_back(g);
        else if (g->CheckThisRoomObject())
          myRoomRandomGoodsInformations.push_back(g);
        else
          dressRandomGoodsInformations.push_back(g);
      }
      if (owned) info.haveGoodsSet.insert(g);
    }
  }
}

// The pointer leads into the vector itself, so it stops being valid if the stage table is resized
// or replaced.
DataDictionary::StageSceneInformation* DataDictionary::GetStageSceneInformationById(const std::string& stageId) {
  // A lookup, not a check: the sample stage and "no stage yet" ask too.
  for (auto& s : stageSceneInformations)
    if (s.stageId == stageId) return &s;
  return nullptr;
}

DataDictionary::StageSceneInformation* DataDictionary::GetStageInformationByStageId(const std::string& stageName) {
  return GetStageSceneInformationById(stageName);
}

DataDictionary::StageSceneInformation* DataDictionary::GetNextStageSceneInformation() {
  GameManager* gm = GameManager::Instance();
  // Without a game manager the id is empty. The record check refuses empty stage ids, so the
  // search then ends in null.
  return GetNextStageSceneInformation(gm ? gm->nowStageId : std::string());
}

// Next means the following position in the table, whatever the stageNumber values are: with three
// stages, a match at position 1 returns the record at 2, and a match at 2 returns null.
DataDictionary::StageSceneInformation* DataDictionary::GetNextStageSceneInformation(const std::string& stageId) {
  for (size_t i = 0; i < stageSceneInformations.size(); ++i)
    if (stageSceneInformations[i].stageId == stageId)
      return i + 1 < stageSceneInformations.size() ? &stageSceneInformations[i + 1] : nullptr;
  return nullptr;
}

void DataDictionary::ReportStageScores() {
  for (const auto& s : stageSceneInformations) s.ReportScore();
}

// Finds the sector the vector falls in, then compares that sector's own vector, not the input,
// with the four axes. A missing sector counts as (1, 0) and gives Right, as does a sector vector
// that matches none of the first three axes.
Dir4 DataDictionary::GetNearestDirByV2(rt::Vec2 v) const {
  // The hero's four-way sector table settles the direction; the standard table
  // stands in while there is no hero.
  AngleCollection* table = nullptr;
  if (GameManager* gm = GameManager::Instance())
    if (Hero* hero = gm->hero.Get())
      if (CharacterAnimationController* anim = hero->characterAnimationController.Get())
        table = &anim->angleCollection4;
  static AngleCollection standard = AngleCollection::Make4();
  if (!table) table = &standard;
  const AngleCollection::AngleInformation* info = table->GetPressedButtonByV2(v);
  rt::Vec2 d = info ? info->myVector : rt::Vec2{1, 0};
  auto near = [&](rt::Vec2 b) {
    float dx = d.x - b.x, dy = d.y - b.y;
    // The limit applies to the squared distance, so each sector vector must lie within about
    // 0.00001 of an axis: (0, 0.999995) still counts as Up, while (0.7, 0.7) matches no axis.
    return dx * dx + dy * dy < 1e-10f;
  };
  if (near({0, 1})) return Dir4::Up;
  if (near({0, -1})) return Dir4::Down;
  if (near({-1, 0})) return Dir4::Left;
  return Dir4::Right;
}

GoodsInformation* DataDictionary::GetGoodsInformationById(const std::string& goodsId) {
  auto it = goodsIdToGoodsInformation.find(goodsId);
  // An id whose reference no longer leads to an item is treated like an unknown id.
  if (it == goodsIdToGoodsInformation.end() || !it->second) {
    rt::LogWarning("DataDictionary: no goods with id '{}'", goodsId);
    return nullptr;
  }
  return it->second.Get();
}

DataDictionary::GoodsTypeInformation* DataDictionary::GetGoodsTypeInformation(GoodsInformation::GoodsType type) {
  auto it = goodsTypeInfoDic.find(type);
  if (it == goodsTypeInfoDic.end()) {
    rt::LogWarning("DataDictionary: no record for goods type {}", static_cast<int>(type));
    return nullptr;
  }
  return &it->second;
}

// Matches the template object itself by address, so an instance made from the template is not
// found.
GoodsInformation* DataDictionary::GetGoodsOfBuildTemplate(const rt::GameObject* buildTemplate) const {
  if (!buildTemplate) return nullptr;
  for (const auto& [tmpl, goods] : buildObjectToGoodsInformation)
    if (tmpl.Get() == buildTemplate) return goods.Get();
  return nullptr;
}
