/*
 * Registers the hero's inventory settings: the change lock, the equipped index with its saver, and
 * the names kept as strings. Adding, removing, converting, equipping, saving and loading have
 * empty bodies, and the lookups return null. Other code reaches it through Instance and the static
 * GetStageItem, so callers have to cope with an item that is not there.
 */
#include "stage/ItemManager.h"

RT_REGISTER(ItemManager) {
  b
      .Field("itemChangeLock", &ItemManager::itemChangeLock)
      .Field("equipIndex", &ItemManager::equipIndex)
      .Field("equipIntSaver", &ItemManager::equipIntSaver)
      .Field("itemCountText", &ItemManager::itemCountText)
      .Field("itemNumberText", &ItemManager::itemNumberText)
      .Field("idNumberText", &ItemManager::idNumberText)
      .Field("getItemStr", &ItemManager::getItemStr);
}

void ItemManager::Init() {}
// Neither overload stores the item, and doSave does not lead to SaveItems, so ContainsItem still
// answers false afterwards.
void ItemManager::AddItemToHero(ItemInformation* /*item*/, bool /*doSave*/) {}
void ItemManager::AddItemToHero(int /*itemNum*/, int /*idNum*/, bool /*doSave*/) {}
void ItemManager::RemoveItem(int /*index*/) {}
// Overloaded with the index version: RemoveItem(0) matches int exactly and means the first index,
// while RemoveItem(nullptr) picks this one.
void ItemManager::RemoveItem(ItemInformation* /*item*/) {}
void ItemManager::RemoveEquipItem() {}
ItemInformation* ItemManager::GetEquipItemInformation() { return nullptr; }
HaveItemInformation* ItemManager::GetEquipHaveItemInformation() { return nullptr; }
HaveItemInformation* ItemManager::GetHaveItemInformation(int /*index*/) { return nullptr; }
// Leaves equipIndex alone and does not consult itemChangeLock, so the index is neither checked nor
// saved.
void ItemManager::SetEquipIndex(int /*index*/, bool /*doSave*/, bool /*isIns*/) {}
bool ItemManager::ContainsItem(ItemInformation* /*item*/) { return false; }
void ItemManager::ConvertItem(ItemInformation* /*target*/, ItemInformation* /*change*/, bool /*doSave*/) {}
void ItemManager::AddItemToHeroWithAnimation(ItemInformation* /*item*/) {}
// Called by EventActionGetBuildItemDirect when the placed object has an id number. The overload
// above serves the case without one, and neither forwards to the other.
void ItemManager::AddItemToHeroWithAnimation(ItemInformation* /*item*/, int /*idNum*/) {}
void ItemManager::AddItemToHeroWithUI(ItemInformation* /*item*/, bool /*addItemNow*/) {}
void ItemManager::EquipItemFadeUpAnimation(rt::Vec3 /*start*/) {}
void ItemManager::SaveItems() {}
void ItemManager::LoadItems() {}
void ItemManager::ClearItems() {}
// Null, so callers must test it before asking for anything in the stage.
StageInformation* ItemManager::CurrentStage() { return nullptr; }
// HaveItemInformation resolves its number through this call and passes the null straight on to its
// own callers.
ItemInformation* ItemManager::GetStageItem(int /*itemNumber*/) { return nullptr; }
FieldItemIcon* ItemManager::PopFieldItemIcon() { return nullptr; }
void ItemManager::SingletonAwake() {}
void ItemManager::RenewalBar() {}
void ItemManager::PlayHandsUp(ItemInformation* /*item*/) {}
void ItemManager::AfterHandsUp() {}
// AfterHandsUp does not start this routine, and PlayHandsUp does not call AfterHandsUp, so the
// three are not linked in sequence.
rt::Routine ItemManager::AfterHandsUpRoutine() { return {}; }
std::string ItemManager::StageKey(const std::string& /*name*/) { return {}; }
std::string ItemManager::StageDoubleKey(const std::string& /*name*/, int /*index*/) { return {}; }
