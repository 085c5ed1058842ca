#pragma once
// The hero's inventory: ordered entries, the held one, the lock against
// changing it, the change hooks, the per-stage save, and the two ways a new
// item is shown (hands-up over the hero's head, or the got-item window).
#include <cstdint>
#include <string>
#include <vector>

#include "core/IntStageSaver.h"
#include "core/LockReason.h"
#include "core/MySingleton.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"
#include "core/DialogueSet2.h"
#include "stage/items/HaveItemInformation.h"

class ItemUI;
class GetItemUI;
class ItemInformation;
class FieldItemIcon;
class PoolingManagerBase;
class StageInformation;

class ItemManager : public MySingleton<ItemManager> {
  RT_COMPONENT(ItemManager)
 public:
  rt::Ref<ItemUI> itemUI;
  rt::Ref<GetItemUI> getItemUI;
  std::vector<HaveItemInformation> haveItemInformations;
  LockReason itemChangeLock;
  int equipIndex = -1;
  rt::Event<> itemChangeOnceAction;
  rt::Event<> itemChangeStaticAction;
  IntStageSaver equipIntSaver{"stageEquipIndexNumber", -1};
  rt::Ref<PoolingManagerBase> FieldItemIconPoolManager;
  rt::Ref<FieldItemIcon> targetFieldItemIcon;  // run time
  uint64_t changeCount = 0;  // run time: inventory or held-item changes so far
  // Run time: looks at the held item so far. A close-up part whose code never
  // looks at it is a plain button, whatever the hero holds.
  inline static uint64_t heldLookCount = 0;
  DialogueSet2 itemGetDialogueSet;
  std::string itemCountText = "ItemHaveCount";
  std::string itemNumberText = "ItemNumber";
  std::string idNumberText = "IdNumber";
  std::string getItemStr = "GetItem";

  void Init();
  void AddItemToHero(ItemInformation* item, bool doSave);
  void AddItemToHero(int itemNum, int idNum, bool doSave);
  void RemoveItem(int index);
  void RemoveItem(ItemInformation* item);
  void RemoveEquipItem();
  ItemInformation* GetEquipItemInformation();
  HaveItemInformation* GetEquipHaveItemInformation();
  HaveItemInformation* GetHaveItemInformation(int index);
  void SetEquipIndex(int index, bool doSave, bool isIns);
  bool ContainsItem(ItemInformation* item);
  void ConvertItem(ItemInformation* target, ItemInformation* change, bool doSave);
  void AddItemToHeroWithAnimation(ItemInformation* item);
  void AddItemToHeroWithAnimation(ItemInformation* item, int idNum);
  void AddItemToHeroWithUI(ItemInformation* item, bool addItemNow);
  void EquipItemFadeUpAnimation(rt::Vec3 start);
  void SaveItems();
  void LoadItems();
  void ClearItems();
  void GetItemUIOff();  // after-action of the got-item line

  // The current stage's item kinds, or null outside a stage.
  static StageInformation* CurrentStage();
  static ItemInformation* GetStageItem(int itemNumber);
  // Most entries a stored inventory may claim; more means damaged data.
  static constexpr int kMaxStoredItems = 1000;
  // A free flying icon from the pool (null without a pool).
  FieldItemIcon* PopFieldItemIcon();
  int ItemCount() const { return static_cast<int>(haveItemInformations.size()); }
  // "inventory: Key, Coin, #3" (or "an empty inventory"), for script messages.
  std::string InventoryText();
  // The item in hand, or null (also when there is no manager).
  static ItemInformation* HeldItem();

 private:
  void RenewalBar();
  void PlayHandsUp(ItemInformation* item);
  void AfterHandsUp();
  rt::Routine AfterHandsUpRoutine();
  // Full key of a per-stage inventory value ("ItemNumber" + "." + i).
  static std::string StageKey(const std::string& name);
  static std::string StageDoubleKey(const std::string& name, int index);
  bool ValidIndex(int index) const { return index >= 0 && index < ItemCount(); }
  rt::Ref<ItemInformation> getItemUiItem_;
};
