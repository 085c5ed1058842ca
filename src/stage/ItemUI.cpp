/*
 * Registers the item bar's target marker, page index and length, two page buttons, the up and down
 * positions and the move time. The page and slide calls have empty bodies, so targetPageIndex and
 * fullPageLength stay as loaded. The page arithmetic takes its counts as arguments and gives 0 or
 * an empty list.
 */
#include "stage/ItemUI.h"

RT_REGISTER(ItemUI) {
  // BeforeButton and AfterButton start with a capital, unlike the other names; the strings are
  // case-sensitive text and must stay so.
  b
      .Field("targetSlotObj", &ItemUI::targetSlotObj)
      .Field("targetPageIndex", &ItemUI::targetPageIndex)
      .Field("fullPageLength", &ItemUI::fullPageLength)
      .Field("BeforeButton", &ItemUI::BeforeButton)
      .Field("AfterButton", &ItemUI::AfterButton)
      .Field("upPosition", &ItemUI::upPosition)
      .Field("downPosition", &ItemUI::downPosition)
      .Field("moveTime", &ItemUI::moveTime);
}

void ItemUI::Init() {}
void ItemUI::Renewal() {}
void ItemUI::SetPageLength() {}
// The page is not clamped to fullPageLength and targetPageIndex is not written, so the click
// handlers have no page change to build on.
void ItemUI::SetPageIndex(int /*page*/) {}
void ItemUI::SetTargetSlot(int /*entryIndex*/) {}
// Null for each entry, as is the lookup by item, so test the result before placing a marker on the
// slot.
ItemSlot* ItemUI::GetItemSlotByIndex(int /*entryIndex*/) { return nullptr; }
ItemSlot* ItemUI::GetItemSlotByItemInformation(ItemInformation* /*item*/) { return nullptr; }
int ItemUI::FindItemPageIndex(int /*entryIndex*/) { return 0; }
ItemUI::PageState ItemUI::GetPageState(int /*page*/) { return {}; }
void ItemUI::ClickBeforeButton() {}
void ItemUI::ClickAfterButton() {}
void ItemUI::SetDown() {}
void ItemUI::SetUp() {}
void ItemUI::SetDownUp(bool /*isDown*/) {}
void ItemUI::SetUpIns() {}
// Gives 0 even when there are entries: 5 slots and 12 entries still give 0. There is no division,
// so a slot count of 0 is accepted.
int ItemUI::PageCount(int /*slotCount*/, int /*entryCount*/) { return 0; }
int ItemUI::PageOfEntry(int /*slotCount*/, int /*pageCount*/, int /*entryIndex*/) { return 0; }
// The list is empty rather than slotCount long, so check its size before indexing it by slot.
std::vector<int> ItemUI::SlotEntries(int /*slotCount*/, int /*pageCount*/, int /*page*/) { return {}; }
// Returns 0 without asking the ItemManager, so the count does not follow items being added.
int ItemUI::InventoryCount() const { return 0; }
