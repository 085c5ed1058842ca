/*
 * Keeps the equipped goods id of one goods type in the data manager's string store and puts the
 * matching item on show. Loading checks the stored id against the data dictionary, saving writes
 * it, and both can go on to the equip step. That step looks the item up again by id and hands it
 * to the hero's skin controller or the title screen's room. When the hero or the room is absent it
 * returns quietly, so an id can be stored before there is anything to show it on.
 */
#include "core/GoodsEquipInformation.h"

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "custom/MyRoomController.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "stage/hero/CharacterSkinController.h"
#include "stage/hero/CustomPartChangerCollection.h"
#include "stage/hero/Hero.h"
#include "title/TitleController.h"

void GoodsEquipInformation::RtReflect(rt::TypeBuilder<GoodsEquipInformation>& b) {
  // The id is not a scene field, since LoadGoodsId fills it from the save.
  RT_FIELD(myGoodsType);
}

std::string GoodsEquipInformation::SaveKey() const {
  // For dress this gives "Customizing.EquipGoodsItemNumber.dress", so changing a type's name would
  // cut players off from their saved choice.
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
    rt::LogWarning("{}: equipped goods '{}' names no goods item; back to the default '{}'", SaveKey(), myGoodsId,
                   defaultId);
    // Equips even when doEquip is false. If the default is unknown too, DoEquip finds no item and
    // changes nothing.
    SaveGoodsId(defaultId, true);
    return;
  }
  if (doEquip) DoEquip();
}

void GoodsEquipInformation::SaveGoodsId(const std::string& goodsId, bool doEquip) {
  // Must be set before DoEquip, which finds the item through this member.
  myGoodsId = goodsId;
  if (DataManager* dm = DataManager::Instance()) dm->SetString(SaveKey(), goodsId);
  if (doEquip) DoEquip();
}

void GoodsEquipInformation::DoEquip() {
  using T = GoodsInformation::GoodsType;
  GoodsInformation* g = GetGoodsInformation();
  if (!g) return;
  GameManager* gm = GameManager::Instance();
  Hero* hero = gm ? gm->hero.Get() : nullptr;
  CharacterSkinController* skin = hero ? hero->characterSkinController.Get() : nullptr;
  switch (myGoodsType) {
    case T::skinColor:
      if (skin) skin->ChangeSkinColor(g);
      return;
    case T::groundTile:
    case T::wallTile: {
      // Paints show only in the personal room of the title screen.
      TitleController* tc = gm ? gm->titleController.Get() : nullptr;
      if (!tc) return;
      // The scene is searched only when the title controller holds no room reference.
      MyRoomController* room = tc->myRoomController ? tc->myRoomController.Get() : MyRoomController::Find();
      if (!room) return;
      if (myGoodsType == T::groundTile) {
        room->SetGroundTile(g);
        if (room->groundTileIconImg) room->groundTileIconImg->SetSprite(g->bigIcon);
      } else {
        room->SetWallTile(g);
        if (room->wallTileIconImg) room->wallTileIconImg->SetSprite(g->bigIcon);
        if (room->shadowObj) room->shadowObj->SetActive(g->useShadowImg);
      }
      return;
    }
    default:
      if (!skin) return;
      if (CustomPartChangerCollection* parts = skin->GetCustomPartChangerCollection(myGoodsType))
        parts->SetTargetGoods(g);
      // Runs for a dress even when no part collection was found above.
      if (myGoodsType == T::dress) skin->RenewalCloak(g);
      return;
  }
}

GoodsInformation* GoodsEquipInformation::GetGoodsInformation() const {
  DataDictionary* dd = DataDictionary::Instance();
  if (!dd) return nullptr;
  auto it = dd->goodsIdToGoodsInformation.find(myGoodsId);
  return it == dd->goodsIdToGoodsInformation.end() ? nullptr : it->second.Get();
}
