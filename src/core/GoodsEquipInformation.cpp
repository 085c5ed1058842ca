#include "core/GoodsEquipInformation.h"

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "engine/core/log.h"

void GoodsEquipInformation::RtReflect(rt::TypeBuilder<GoodsEquipInformation>& b) {
  b.Field("myGoodsType", &GoodsEquipInformation::myGoodsType);
}

std::string GoodsEquipInformation::SaveKey() const {
  return keyPrefix + GoodsInformation::GoodsTypeName(myGoodsType);
}

void GoodsEquipInformation::LoadGoodsId(bool doEquip) {
  DataDictionary* dd = DataDictionary::Instance();
  DataManager* dm = DataManager::Instance();
  if (!dd || !dm) return;
  auto* typeInfo = dd->GetGoodsTypeInformation(myGoodsType);
  std::string defaultId =
      typeInfo && typeInfo->defaultGoodsInformation ? typeInfo->defaultGoodsInformation->myGoodsId : std::string();
  myGoodsId = dm->GetString(SaveKey(), defaultId);
  if (!dd->goodsIdToGoodsInformation.count(myGoodsId)) {
    // A removed item or damaged data: back to the default, saved and applied.
    SaveGoodsId(defaultId, true);
    return;
  }
  if (doEquip) DoEquip();
}

void GoodsEquipInformation::SaveGoodsId(const std::string& goodsId, bool doEquip) {
  myGoodsId = goodsId;
  if (DataManager* dm = DataManager::Instance()) dm->SetString(SaveKey(), goodsId);
  if (doEquip) DoEquip();
}

void GoodsEquipInformation::DoEquip() {
  // The hero's skin and part changers and the personal room apply the goods; they
  // read GetGoodsInformation() when they exist.
}

GoodsInformation* GoodsEquipInformation::GetGoodsInformation() const {
  DataDictionary* dd = DataDictionary::Instance();
  if (!dd) return nullptr;
  auto it = dd->goodsIdToGoodsInformation.find(myGoodsId);
  return it == dd->goodsIdToGoodsInformation.end() ? nullptr : it->second.Get();
}
