#include "core/UnitManager.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/core/log.h"

RT_REGISTER(UnitManager) {
  b.Field("buildLayers", &UnitManager::buildLayers)
      .Field("bloackLayers", &UnitManager::bloackLayers)
      .Field("trapLayers", &UnitManager::trapLayers)
      .Field("playerLayer", &UnitManager::playerLayer)
      .Method("LoadAll", &UnitManager::LoadAll)
      .Method("ClearAllBuild", &UnitManager::ClearAllBuild)
      .Method("ResetMyRoomBuilds", &UnitManager::ResetMyRoomBuilds);
}

std::string UnitManager::CountKey() {
  GameManager* gm = GameManager::Instance();
  DataManager* dm = DataManager::Instance();
  if (gm && dm && gm->gameState == GameManager::GameState::Stage) return dm->GetStageSaveTag(roomCountText);
  return myRoomCountText;
}

int UnitManager::LoadCount() {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetInt(CountKey(), 0) : 0;
}

// Placed build objects come with the build-object classes; until then the
// registry keeps slot numbers only, so saved counts stay intact.
void UnitManager::AddBuildObject(BuildObject* bo, bool doSave) {
  if (!doSave) {
    buildObjects.emplace_back(nullptr);
    (void)bo;
    return;
  }
  buildObjects.emplace_back(nullptr);
  if (DataManager* dm = DataManager::Instance()) dm->SetInt(CountKey(), static_cast<int>(buildObjects.size()));
}

void UnitManager::RemoveBuildObject(BuildObject* bo, bool doSave) {
  (void)bo;
  (void)doSave;
}

void UnitManager::LoadAll() {
  int n = LoadCount();
  for (int s = 0; s < n; ++s) AddBuildObject(nullptr, false);
}

void UnitManager::ClearAllBuild() { buildObjects.clear(); }

void UnitManager::ResetMyRoomBuilds() {
  ClearAllBuild();
  if (DataManager* dm = DataManager::Instance()) dm->SetInt(myRoomCountText, 0);
}

bool UnitManager::CheckBuildObjectGoodsType(GoodsInformation::GoodsType goodsType) {
  (void)goodsType;
  return false;
}

void UnitManager::SetBuildDrag(BuildPosition buildPosition) { (void)buildPosition; }
