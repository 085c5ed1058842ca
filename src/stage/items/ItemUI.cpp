/*
 * Lays the inventory out over pages of slots, marks the held entry and slides the bar up and down.
 * Renewal is the way in after a change: it recounts the pages, then redraws the current one. The
 * drawing gives each slot its entry number, and lookups from entry to slot read those numbers
 * back, so they find only what the shown page holds. The page arithmetic is in static functions
 * that need no scene.
 */
#include "stage/items/ItemUI.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/ui/rect_transform.h"
#include "stage/items/ItemActPanel.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/items/ItemSlot.h"
#include "stage/hud/UIManager.h"

RT_REGISTER(ItemUI) {
  RT_FIELD(itemActPanel);
  RT_FIELD(itemSlots);
  RT_FIELD(targetSlotObj);
  RT_FIELD(targetSlotTrf);
  RT_FIELD(BeforeButton);
  RT_FIELD(AfterButton);
  RT_FIELD(myTrf);
  RT_FIELD(upPosition);
  RT_FIELD(downPosition);
  RT_FIELD(moveTime);
  RT_METHOD(Renewal);
  RT_METHOD(ClickBeforeButton);
  RT_METHOD(ClickAfterButton);
  RT_METHOD(SetDown);
  RT_METHOD(SetUp);
  RT_METHOD(SetDownUp);
  RT_METHOD(SetUpIns);
}

// ---------- page rules ----------

// The arrows lie over the end slots, so a page after the first gives up its
// first slot and a page before the last its last slot: N - 2 entries a page in
// between. Fewer than three slots leave no room for arrows: one page.
int ItemUI::PageCount(int slotCount, int entryCount) {
  if (entryCount <= slotCount || slotCount < 3) return 1;
  // The first and last pages hold one entry more than those between, so P pages hold P * l + 2.
  // With 8 slots l is 6: 14 entries give s = 13, 13 / 6 = 2 and remainder 1, so 2 pages; 15
  // entries leave remainder 2 and need a third.
  int s = entryCount - 1, l = slotCount - 2;
  return s / l + (s % l >= 2 ? 1 : 0);
}

int ItemUI::PageOfEntry(int slotCount, int pageCount, int entryIndex) {
  if (pageCount <= 1 || slotCount < 3 || entryIndex < slotCount - 1) return 0;
  return (entryIndex - 1) / (slotCount - 2);
}

std::vector<int> ItemUI::SlotEntries(int slotCount, int pageCount, int page) {
  std::vector<int> out(std::max(slotCount, 0), -1);
  if (pageCount <= 1) {
    for (int k = 0; k < slotCount; ++k) out[k] = k;
    return out;
  }
  int l = slotCount - 2;
  bool last = page >= pageCount - 1;
  for (int k = 0; k < slotCount; ++k) {
    if (page == 0) out[k] = k < slotCount - 1 ? k : -1;
    else if (k == 0 || (!last && k == slotCount - 1)) out[k] = -1;
    else out[k] = k + page * l;
  }
  return out;
}

int ItemUI::InventoryCount() const {
  ItemManager* im = ItemManager::Instance();
  return im ? im->ItemCount() : 0;
}

// ---------- drawing ----------

void ItemUI::Init() { Renewal(); }

void ItemUI::Renewal() {
  // The count has to come first, because SetPageIndex clamps to it.
  SetPageLength();
  SetPageIndex(targetPageIndex);
}

void ItemUI::SetPageLength() { fullPageLength = PageCount(SlotCount(), InventoryCount()); }

void ItemUI::SetPageIndex(int page) {
  // Clamping lets the arrow handlers pass page - 1 or page + 1 unchecked, and brings the bar back
  // to the last page when the inventory has shrunk.
  page = std::clamp(page, 0, std::max(fullPageLength - 1, 0));
  targetPageIndex = page;
  std::vector<int> entries = SlotEntries(SlotCount(), fullPageLength, page);
  for (int k = 0; k < SlotCount(); ++k) {
    ItemSlot* slot = itemSlots[k].Get();
    if (!slot) continue;
    // Set even when it is -1, or a lookup could still match the entry from the page shown before.
    slot->myIndex = entries[k];
    if (entries[k] < 0) slot->HideIcon();
    else slot->Renewal();
  }
  bool several = fullPageLength > 1;
  if (BeforeButton) BeforeButton->SetActive(several && page > 0);
  if (AfterButton) AfterButton->SetActive(several && page < fullPageLength - 1);
  ItemManager* im = ItemManager::Instance();
  // Has to follow the loop, since the marker finds its slot through the new myIndex values.
  SetTargetSlot(im ? im->equipIndex : -1);
}

void ItemUI::SetTargetSlot(int entryIndex) {
  ItemSlot* slot = entryIndex < 0 ? nullptr : GetItemSlotByIndex(entryIndex);
  // The marker is hidden both for an empty hand and for a held entry that lies on another page.
  if (targetSlotObj) targetSlotObj->SetActive(slot != nullptr);
  if (!slot || !targetSlotTrf) return;
  rt::RectTransform* rect = slot->myTrf ? slot->myTrf.Get() : slot->gameObject()->GetComponent<rt::RectTransform>();
  if (rect) targetSlotTrf->SetPlayAreaPivot(rect->PlayAreaPivot());
}

ItemSlot* ItemUI::GetItemSlotByIndex(int entryIndex) {
  if (entryIndex < 0) return nullptr;
  for (auto& s : itemSlots)
    if (s && s->myIndex == entryIndex) return s.Get();
  return nullptr;
}

ItemSlot* ItemUI::GetItemSlotByItemInformation(ItemInformation* item) {
  ItemManager* im = ItemManager::Instance();
  if (!im || !item) return nullptr;
  for (int i = 0; i < im->ItemCount(); ++i)
    if (im->haveItemInformations[i].myItemNumber == item->myTemplateIndex) return GetItemSlotByIndex(i);
  return nullptr;
}

int ItemUI::FindItemPageIndex(int entryIndex) { return PageOfEntry(SlotCount(), fullPageLength, entryIndex); }

ItemUI::PageState ItemUI::GetPageState(int page) {
  if (page <= 0) return PageState::Start;
  if (page >= fullPageLength - 1) return PageState::End;
  return PageState::Between;
}

void ItemUI::ClickBeforeButton() {
  SetPageIndex(targetPageIndex - 1);
  UIManager::PlayCommonSound(&SoundManager::tapClip);
}

void ItemUI::ClickAfterButton() {
  SetPageIndex(targetPageIndex + 1);
  UIManager::PlayCommonSound(&SoundManager::tapClip);
}

void ItemUI::SetDown() { SetDownUp(true); }
void ItemUI::SetUp() { SetDownUp(false); }

void ItemUI::SetDownUp(bool isDown) {
  if (!myTrf) return;
  // Ends a slide still running, so that two tweens do not pull the bar to different heights.
  rt::KillTweensOf(myTrf.Get());
  rt::DOAnchorPosY(myTrf.Get(), isDown ? downPosition.y : upPosition.y, moveTime);
}

void ItemUI::SetUpIns() {
  if (myTrf) myTrf->anchoredPosition = upPosition;
}
