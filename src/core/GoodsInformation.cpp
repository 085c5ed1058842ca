#include "core/GoodsInformation.h"

#include <algorithm>

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/core/log.h"

RT_REGISTER(GoodsInformation) {
  b.Field("myGoodsId", &GoodsInformation::myGoodsId)
      .Field("myGoodsType", &GoodsInformation::myGoodsType)
      .Field("locale_goodsName", &GoodsInformation::locale_goodsName)
      .Field("isRandomBoxGoods", &GoodsInformation::isRandomBoxGoods)
      .Field("getLevel", &GoodsInformation::getLevel)
      .Field("isCanColoring", &GoodsInformation::isCanColoring)
      .Field("useShadowImg", &GoodsInformation::useShadowImg)
      .Field("blackUpAddHeight", &GoodsInformation::blackUpAddHeight)
      .Field("blackUpColor", &GoodsInformation::blackUpColor)
      .Field("useDark", &GoodsInformation::useDark)
      .Field("darkColor", &GoodsInformation::darkColor)
      .Field("isHaveSaver", &GoodsInformation::isHaveSaver)
      .Field("isNewGoodsSaver", &GoodsInformation::isNewGoodsSaver)
      .Field("myPartIconCount", &GoodsInformation::myPartIconCount);
}

const char* GoodsInformation::GoodsTypeName(GoodsType type) {
  const auto* names = rt::EnumNames<GoodsType>::Get();
  int i = static_cast<int>(type);
  return i >= 0 && i < static_cast<int>(names->size()) ? (*names)[static_cast<size_t>(i)].c_str() : "";
}

bool GoodsInformation::IsRoomType(GoodsType t) {
  int v = static_cast<int>(t);
  return v >= 5 && v <= 9;
}

bool GoodsInformation::CheckHaveThis() { return isHaveSaver.GetValue(); }

bool GoodsInformation::CheckHaveGoodsType(GoodsType type) {
  DataDictionary* dd = DataDictionary::Instance();
  if (!dd) return false;
  auto* info = dd->GetGoodsTypeInformation(type);
  return info && info->haveThisType;
}

bool GoodsInformation::CheckThisCommonGoods() const { return myGoodsType == GoodsType::clothColor; }
bool GoodsInformation::CheckThisRoomObject() const { return IsRoomType(myGoodsType); }
bool GoodsInformation::CheckThisBuildObject() const {
  return myGoodsType == GoodsType::wallObject || myGoodsType == GoodsType::groundObject ||
         myGoodsType == GoodsType::carpet;
}
bool GoodsInformation::CheckThisTileObject() const {
  return myGoodsType == GoodsType::groundTile || myGoodsType == GoodsType::wallTile;
}
bool GoodsInformation::CheckThisCostumeObject() const {
  return myGoodsType == GoodsType::hairStyle || myGoodsType == GoodsType::dress || myGoodsType == GoodsType::hat ||
         myGoodsType == GoodsType::face;
}
bool GoodsInformation::CheckThisColoringObject() const {
  int v = static_cast<int>(myGoodsType);
  return v >= 2 && v <= 9;
}
bool GoodsInformation::CheckThisRealColoringObject() const { return isCanColoring && CheckThisColoringObject(); }
bool GoodsInformation::IsHavePartIcons() const { return myPartIconCount > 0; }

std::string GoodsInformation::GetGoodsName() const { return locale_goodsName.GetLocalizedString(); }

void GoodsInformation::SetHaveThis() { isHaveSaver.SetValue(true); }

void GoodsInformation::AddHaveThis(bool setNew) {
  SetHaveThis();
  DataDictionary* dd = DataDictionary::Instance();
  DataDictionary::GoodsTypeInformation* typeInfo = dd ? dd->GetGoodsTypeInformation(myGoodsType) : nullptr;
  if (typeInfo) typeInfo->haveThisType = true;
  if (dd && isRandomBoxGoods) {
    auto& list = CheckThisCommonGoods()  ? dd->commonRandomGoodsInformations
                 : CheckThisRoomObject() ? dd->myRoomRandomGoodsInformations
                                         : dd->dressRandomGoodsInformations;
    auto it = std::find_if(list.begin(), list.end(), [&](const rt::Ref<GoodsInformation>& r) { return r.Get() == this; });
    if (it != list.end()) list.erase(it);
  }
  if (typeInfo && !typeInfo->CheckDefault(this)) typeInfo->haveGoodsSet.insert(this);
  if (setNew) SetNewFilter();
  // The room screen's category icon of a first placeable item comes with the room editor.
}

void GoodsInformation::SetNewFilter() {
  isNewGoodsSaver.SetValue(true);
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  // Room and dress modes belong to the title screen's customisation layer; until it
  // exists every new item counts as won outside those screens.
  dm->SetIsNewGoodsGoodsType(myGoodsType, true);
  if (CheckThisRoomObject())
    dm->SetIsNewGoodsMyRoom(true);
  else
    dm->SetIsNewGoodsDress(true);
}

void GoodsInformation::SetNewOnlyInRoom() { SetNewFilter(); }

void GoodsInformation::SetNotInit() {
  isHaveSaver.SetNotInit();
  isNewGoodsSaver.SetNotInit();
}

std::string GoodsInformation::GetPaletteId(int arrayIndex) {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetGoodsItemPaletteId(myGoodsId, arrayIndex) : std::string();
}

void GoodsInformation::SetPaletteId(int arrayIndex, const std::string& goodsId) {
  if (DataManager* dm = DataManager::Instance()) dm->SetGoodsItemPaletteId(myGoodsId, arrayIndex, goodsId);
}
