/*
 * Keeps the inventory as an ordered list with the index of the held entry, where -1 means nothing
 * held. The list is saved under stage keys and the held index through its own saver. Changes of
 * the held entry go through SetEquipIndex, which updates the bar, the action panel and the hero's
 * animation; RemoveItem shifts the index itself when an earlier entry goes. Adding an item does
 * not refresh the bar: the icon flown by FieldItemIcon does that when it lands.
 */
#include "stage/items/ItemManager.h"

#include <string>

#include "core/DataManager.h"
#include "core/LocalizationManager.h"
#include "core/PoolingManagerBase.h"
#include "core/SoundManager.h"
#include "engine/core/log.h"
#include "engine/motion/motion.h"
#include "engine/ui/rect_transform.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/items/FieldItemIcon.h"
#include "stage/items/GetItemUI.h"
#include "stage/hero/Hero.h"
#include "stage/items/ItemActPanel.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemInformationCollection.h"
#include "stage/items/ItemUI.h"
#include "stage/layout/StageInformation.h"
#include "stage/hud/UIManager.h"
#include "stage/hazards/TimePanel.h"

RT_REGISTER(ItemManager) {
  RT_FIELD(itemUI);
  RT_FIELD(getItemUI);
  RT_FIELD(itemChangeLock);
  RT_FIELD(equipIntSaver);
  RT_FIELD(FieldItemIconPoolManager);
  RT_FIELD(itemGetDialogueSet);
  RT_FIELD(itemCountText);
  RT_FIELD(itemNumberText);
  RT_FIELD(idNumberText);
  RT_METHOD(RemoveEquipItem);
  RT_METHOD(SaveItems);
  RT_METHOD(LoadItems);
  RT_METHOD(ClearItems);
  RT_METHOD(GetItemUIOff);
}

StageInformation* ItemManager::CurrentStage() { return StageInformation::Current(); }

// Null when there is no current stage or the number is outside its list.
ItemInformation* ItemManager::GetStageItem(int itemNumber) {
  StageInformation* s = CurrentStage();
  return s ? s->itemInformationCollection.Get(itemNumber) : nullptr;
}

std::string ItemManager::StageKey(const std::string& name) {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetStageSaveTag(name) : name;
}

std::string ItemManager::StageDoubleKey(const std::string& name, int index) {
  DataManager* dm = DataManager::Instance();
  std::string sub = std::to_string(index);
  // Without a DataManager the key has no stage part: name "X" with index 2 gives "X.2".
  return dm ? dm->GetStageSaveDoubleTag(name, sub) : name + "." + sub;
}

FieldItemIcon* ItemManager::PopFieldItemIcon() {
  return FieldItemIconPoolManager ? FieldItemIconPoolManager->PopObject<FieldItemIcon>() : nullptr;
}

void ItemManager::RenewalBar() {
  if (itemUI) itemUI->Renewal();
}

void ItemManager::Init() {
  RenewalBar();
  // Not saved, so the stored held index is still there for LoadItems to read.
  SetEquipIndex(-1, false, true);
}

void ItemManager::AddItemToHero(ItemInformation* item, bool doSave) {
  if (!item) return;
  // This form leaves the entry's id number at -1; the overload below takes one.
  haveItemInformations.emplace_back(item->myTemplateIndex);
  ++changeCount;
  if (doSave) SaveItems();
  item->isGotSaver.SetValue(true);
}

void ItemManager::AddItemToHero(int itemNum, int idNum, bool doSave) {
  haveItemInformations.emplace_back(itemNum, idNum);
  ++changeCount;
  if (doSave) SaveItems();
  // The entry is added even when the stage has no such kind; just the got flag is left out.
  if (ItemInformation* item = GetStageItem(itemNum)) item->isGotSaver.SetValue(true);
}

void ItemManager::RemoveItem(int index) {
  if (!ValidIndex(index)) {
    rt::Log("ItemManager: no inventory entry {} to remove ({} held)", index, ItemCount());
    return;
  }
  haveItemInformations.erase(haveItemInformations.begin() + index);
  ++changeCount;
  // equipIndex still refers to the list before the erase. When entry 3 of five (0 to 4) is held,
  // removing 3 leaves nothing held, removing 1 turns the index into 2, and removing 4 changes
  // nothing.
  if (index == equipIndex) {
    SetEquipIndex(-1, true, false);
  } else if (equipIndex >= 0 && index < equipIndex) {
    // The same entry stays held one place further up; no change hooks.
    --equipIndex;
    equipIntSaver.SetValue(equipIndex);
  }
  // Entries after the removed one have moved down, so the whole list is written again.
  SaveItems();
  RenewalBar();
}

void ItemManager::RemoveItem(ItemInformation* item) {
  if (!item) return;
  // Takes out the first entry of the kind, whatever its id number, and returns at once because the
  // list has shifted.
  for (int i = 0; i < ItemCount(); ++i)
    if (haveItemInformations[i].myItemNumber == item->myTemplateIndex) {
      RemoveItem(i);
      return;
    }
}

void ItemManager::RemoveEquipItem() {
  if (!ValidIndex(equipIndex)) {
    rt::Log("ItemManager: nothing held to remove");
    return;
  }
  RemoveItem(equipIndex);
}

ItemInformation* ItemManager::GetEquipItemInformation() {
  HaveItemInformation* held = GetEquipHaveItemInformation();
  return held ? held->GetItemInformation() : nullptr;
}

HaveItemInformation* ItemManager::GetEquipHaveItemInformation() {
  ++heldLookCount;
  return GetHaveItemInformation(equipIndex);
}

HaveItemInformation* ItemManager::GetHaveItemInformation(int index) {
  // Points into the vector, so it is good just until entries are next added or removed; copy what
  // you need before that.
  return ValidIndex(index) ? &haveItemInformations[index] : nullptr;
}

void ItemManager::SetEquipIndex(int index, bool doSave, bool isIns) {
  // A bad index is refused and the present one stays; -1 is accepted as putting the item away.
  if (index != -1 && !ValidIndex(index)) {
    rt::Log("ItemManager: cannot hold entry {} ({} in the inventory)", index, ItemCount());
    return;
  }
  // Decides about the counter and the two events. The bar, panel and animation below are refreshed
  // even when the index stays the same.
  bool changed = index != equipIndex;
  if (changed) ++changeCount;
  if (changed && !itemChangeOnceAction.Empty()) {
    // Moved out before it runs, so a handler that registers a new one-time action adds it for the
    // next change. equipIndex still has its old value while these handlers run.
    rt::Event<> once = std::move(itemChangeOnceAction);
    itemChangeOnceAction = rt::Event<>();
    once.Invoke();
  }
  equipIndex = index;
  if (doSave) equipIntSaver.SetValue(index);
  if (itemUI) {
    itemUI->SetTargetSlot(index);
    if (itemUI->itemActPanel) itemUI->itemActPanel->Renewal(isIns);
  }
  if (Hero* hero = Hero::Get())
    if (hero->characterAnimationController) hero->characterAnimationController->SetEquipAnimation();
  // Runs last, when the new index is set and the views are updated; its handlers stay registered
  // for later changes.
  if (changed && !itemChangeStaticAction.Empty()) itemChangeStaticAction.Invoke();
}

bool ItemManager::ContainsItem(ItemInformation* item) {
  if (!item) return false;
  for (auto& h : haveItemInformations)
    if (h.myItemNumber == item->myTemplateIndex) return true;
  return false;
}

void ItemManager::ConvertItem(ItemInformation* target, ItemInformation* change, bool doSave) {
  if (!target || !change) return;
  for (auto& h : haveItemInformations)
    if (h.myItemNumber == target->myTemplateIndex) {
      // Changed in place, so the entry keeps its position and id number, and the held index still
      // fits. Just the first match is converted.
      h.myItemNumber = change->myTemplateIndex;
      ++changeCount;
      if (doSave) SaveItems();
      RenewalBar();
      return;
    }
}

void ItemManager::SaveItems() {
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  // Entries of an earlier, longer list may remain in the store, but LoadItems reads no further
  // than this count. The held index is not written here.
  dm->SetInt(StageKey(itemCountText), ItemCount());
  for (int i = 0; i < ItemCount(); ++i) {
    dm->SetInt(StageDoubleKey(itemNumberText, i), haveItemInformations[i].myItemNumber);
    dm->SetInt(StageDoubleKey(idNumberText, i), haveItemInformations[i].myIdNumber);
  }
}

// A damaged or stale store may name kinds this stage does not have, claim an
// absurd count or a held index past the list: such entries are skipped with a
// log line and the rest of the inventory loads.
void ItemManager::LoadItems() {
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  std::string countKey = StageKey(itemCountText);
  int count = dm->GetInt(countKey, 0);
  // Checked before the count sizes the vector below, where a negative number would become a huge
  // size.
  if (count < 0 || count > kMaxStoredItems) {
    rt::Log("ItemManager: stored item count {} under '{}' is out of range; inventory loads empty", count, countKey);
    count = 0;
  }
  StageInformation* stage = CurrentStage();
  // Load after the stage is set: without one there are 0 kinds, so every stored entry is skipped.
  int kinds = stage ? stage->itemInformationCollection.Count() : 0;
  // Maps stored places to loaded ones, -1 for a skipped entry. If the middle one of three is
  // skipped it holds 0, -1, 1, so a stored held index of 2 becomes 1.
  std::vector<int> newIndexOf(count, -1);
  for (int i = 0; i < count; ++i) {
    int kind = dm->GetInt(StageDoubleKey(itemNumberText, i), 0);
    int id = dm->GetInt(StageDoubleKey(idNumberText, i), 0);
    if (kind < 0 || kind >= kinds) {
      rt::Log("ItemManager: stored entry {} names item kind {}, but this stage has {}; skipped", i, kind, kinds);
      continue;
    }
    // Entries are appended and ItemCount() is compared with the stored count afterwards, so the
    // list should be empty when loading starts.
    newIndexOf[i] = ItemCount();
    // Not saved for each entry; one write after the loop does, and just if the counts differ.
    AddItemToHero(kind, id, false);
  }
  if (ItemCount() != count) SaveItems();  // write the list back without the skipped entries
  int held = equipIntSaver.GetValue();
  int now = -1;
  if (held >= 0 && held < count && newIndexOf[held] >= 0)
    now = newIndexOf[held];
  else if (held != -1)
    rt::Log("ItemManager: stored held index {} is out of range; nothing held", held);
  // Saves the corrected index, so the store matches the list as loaded.
  SetEquipIndex(now, true, true);
  if (itemUI) {
    itemUI->Renewal();
    // Turns the bar to the page of the held entry.
    itemUI->SetPageIndex(itemUI->FindItemPageIndex(equipIndex));
  }
}

void ItemManager::ClearItems() {
  itemChangeLock.ClearLockReasons();
  if (UIManager* ui = UIManager::Instance())
    if (TimePanel* panel = ui->timePanel.Get()) panel->SetOff(true);
  if (itemUI) {
    // A slide still running would move the bar away again after SetUpIns places it.
    if (itemUI->myTrf) rt::KillTweensOf(itemUI->myTrf.Get());
    itemUI->SetUpIns();
  }
  // Both events are emptied before the held index changes, so handlers from before the clearing do
  // not run for it.
  itemChangeOnceAction.Clear();
  itemChangeStaticAction.Clear();
  // Not saved, and SaveItems is not called either: clearing empties the running inventory and
  // leaves the stored one for a later LoadItems.
  SetEquipIndex(-1, false, true);
  haveItemInformations.clear();
  RenewalBar();
}

// ---------- showing a new item ----------

void ItemManager::AddItemToHeroWithAnimation(ItemInformation* item) {
  if (!item) return;
  // The item is in the list and saved before the show starts, so the inventory does not depend on
  // the animation reaching its end.
  AddItemToHero(item, true);
  PlayHandsUp(item);
}

void ItemManager::AddItemToHeroWithAnimation(ItemInformation* item, int idNum) {
  if (!item) return;
  AddItemToHero(item->myTemplateIndex, idNum, true);
  PlayHandsUp(item);
}

void ItemManager::PlayHandsUp(ItemInformation* item) {
  UIManager::PlayCommonSound(&SoundManager::getItemClip);
  targetFieldItemIcon = PopFieldItemIcon();
  if (targetFieldItemIcon) targetFieldItemIcon->HandsUpInit(item);
  Hero* hero = Hero::Get();
  // Keeps the hero still while the line plays; AfterHandsUpRoutine takes the lock off again under
  // the same name.
  if (LockReason* lock = UIManager::HeroMoveLock()) lock->AddLockReason(getItemStr);
  if (hero && hero->characterAnimationController) hero->characterAnimationController->PlayGetItemAnimation();
  // Comes before PlayThis, so the name is in place when the line starts.
  if (LocalizationManager* lm = LocalizationManager::Instance()) lm->SetItemNameWithArticle(item);
  DialougeStatic::PlayThis(itemGetDialogueSet, [this] { AfterHandsUp(); }, true);
}

void ItemManager::AfterHandsUp() {
  Hero* hero = Hero::Get();
  if (hero && hero->characterAnimationController) hero->characterAnimationController->PlayIdle();
  StartRoutine(AfterHandsUpRoutine());
}

// One frame later, so the tap that closed the line does not also walk the hero.
rt::Routine ItemManager::AfterHandsUpRoutine() {
  co_await rt::Frames(1);
  if (LockReason* lock = UIManager::HeroMoveLock()) lock->RemoveLockReason(getItemStr);
  if (FieldItemIcon* icon = targetFieldItemIcon.Get()) icon->GoToSlot();
  // The icon returns to the pool after its flight and may be used for something else, so the
  // reference is dropped.
  targetFieldItemIcon = nullptr;
}

void ItemManager::AddItemToHeroWithUI(ItemInformation* item, bool addItemNow) {
  if (!item) return;
  // With addItemNow false just the window and the line are shown, and the inventory stays as it
  // is.
  if (addItemNow) AddItemToHero(item, true);
  if (getItemUI) getItemUI->GetItemUIOn(item);
  if (LocalizationManager* lm = LocalizationManager::Instance()) lm->SetItemNameWithArticle(item);
  // Closing the window is tied to the end of the line, and it is GetItemUIOff that launches the
  // flying icon.
  DialougeStatic::PlayThis(itemGetDialogueSet, [this] { GetItemUIOff(); }, true);
  UIManager::PlayCommonSound(&SoundManager::getItemClip);
}

void ItemManager::GetItemUIOff() {
  if (getItemUI) getItemUI->GetItemUIOff();
}

void ItemManager::EquipItemFadeUpAnimation(rt::Vec3 start) {
  ItemInformation* held = GetEquipItemInformation();
  if (!held) {
    rt::Log("ItemManager: nothing held to use");
    return;
  }
  // Started before the removal, while the held kind supplies the picture; it rises 36 units in 0.7
  // seconds.
  if (FieldItemIcon* icon = PopFieldItemIcon()) icon->ItemFadeUp(held, start, 36, 0.7f);
  // Uses up the item even if the pool gave no icon to show.
  RemoveItem(equipIndex);
}

std::string ItemManager::InventoryText() {
  std::string out;
  for (auto& h : haveItemInformations) {
    ItemInformation* kind = h.GetItemInformation();
    // A kind missing from the current stage is listed by its number, such as #7.
    out += (out.empty() ? "" : ", ") + (kind ? kind->gameObject()->Name() : "#" + std::to_string(h.myItemNumber));
  }
  return out.empty() ? "an empty inventory" : "inventory: " + out;
}

// Null without a manager, with nothing held, or when the held number names no kind of this stage,
// so callers need one check.
ItemInformation* ItemManager::HeldItem() {
  ItemManager* im = Instance();
  return im ? im->GetEquipItemInformation() : nullptr;
}
