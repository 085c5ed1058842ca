// The inventory bar's pages and slot contents, the held-item frame, slot taps
// and the item-action panel's width and hidden place.
#include <gtest/gtest.h>

#include "../StagePlayTestWorld.h"

namespace {

// Checks how the inventory is cut into pages once arrow buttons take over end slots, and how the
// bar and the action panel follow the inventory and the held entry. The ItemBarPages tests call
// ItemUI's static arithmetic with plain numbers and need no scene. The ItemBarTest ones fill the
// inventory through items, let itemUI redraw, then read the slots, arrows, held frame and panel
// back.
TEST(ItemBarPages, PageCountsForSixSlots) {
  struct Case {
    int entries, pages;
  };
  // An arrow costs a slot, so of six slots a first or last page shows five entries and a middle
  // page four. Ten entries fit two pages (5 + 5) and fourteen fit three (5 + 4 + 5), which is why
  // 11 and 15 open a new page.
  const std::vector<Case> cases = {{0, 1}, {6, 1}, {7, 2}, {9, 2}, {10, 2}, {11, 3}, {13, 3}, {14, 3}, {15, 4}};
  for (const auto& c : cases) EXPECT_EQ(ItemUI::PageCount(6, c.entries), c.pages) << c.entries << " entries";
  // With two slots a middle page would be all arrows and show no entry.
  EXPECT_EQ(ItemUI::PageCount(2, 9), 1) << "too few slots for arrows";
}

TEST(ItemBarPages, SlotContentsPerPage) {
  // Eleven entries on six slots: 0-4, 5-8, 9-10 (-1: icon hidden under an arrow).
  EXPECT_EQ(ItemUI::SlotEntries(6, 3, 0), (std::vector<int>{0, 1, 2, 3, 4, -1}));
  EXPECT_EQ(ItemUI::SlotEntries(6, 3, 1), (std::vector<int>{-1, 5, 6, 7, 8, -1}));
  // SlotEntries is given no entry count, so 11 to 13 come back although eleven entries end at 10;
  // a slot's number may lie past the inventory.
  EXPECT_EQ(ItemUI::SlotEntries(6, 3, 2), (std::vector<int>{-1, 9, 10, 11, 12, 13}));
  EXPECT_EQ(ItemUI::SlotEntries(6, 1, 0), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  struct Case {
    int entry, page;
  };
  // Entry -1, nothing held, falls on the first page.
  for (const Case& c : std::vector<Case>{{0, 0}, {4, 0}, {5, 1}, {8, 1}, {9, 2}, {10, 2}, {-1, 0}})
    EXPECT_EQ(ItemUI::PageOfEntry(6, 3, c.entry), c.page) << "entry " << c.entry;
}

class ItemBarTest : public StagePlayTestWorld {
 protected:
  void Give(int n) {
    for (int i = 0; i < n; ++i) items->AddItemToHero(Kind(i % 3), true);
    itemUI->Renewal();
  }
  ItemSlot* Slot(int k) { return itemUI->itemSlots[k].Get(); }
  bool IconShown(int k) { return Slot(k)->myIconImg->gameObject()->ActiveSelf(); }
};

TEST_F(ItemBarTest, SevenEntriesMakeTwoPagesWithArrows) {
  Give(6);
  EXPECT_EQ(itemUI->fullPageLength, 1);
  EXPECT_FALSE(itemUI->BeforeButton->ActiveSelf());
  EXPECT_FALSE(itemUI->AfterButton->ActiveSelf());
  // The seventh entry no longer fits six plain slots: the last slot goes to the arrow and entry 5
  // moves to the next page.
  Give(1);
  EXPECT_EQ(itemUI->fullPageLength, 2);
  EXPECT_FALSE(IconShown(5));
  EXPECT_TRUE(itemUI->AfterButton->ActiveSelf());
  itemUI->ClickAfterButton();
  EXPECT_EQ(itemUI->targetPageIndex, 1);
  EXPECT_FALSE(IconShown(0));
  EXPECT_EQ(Slot(1)->myIndex, 5);
  EXPECT_EQ(Slot(2)->myIndex, 6);
  EXPECT_TRUE(IconShown(2));
  EXPECT_FALSE(IconShown(3)) << "past the end of the inventory";
  EXPECT_TRUE(itemUI->BeforeButton->ActiveSelf());
  EXPECT_FALSE(itemUI->AfterButton->ActiveSelf());
  itemUI->ClickAfterButton();
  EXPECT_EQ(itemUI->targetPageIndex, 1) << "clamped to the last page";
}

TEST_F(ItemBarTest, LoadingOpensThePageOfTheHeldEntry) {
  Give(9);
  items->SetEquipIndex(7, true, true);
  // ClearItems empties the live list but not the stored one, so LoadItems can bring all nine back.
  items->ClearItems();
  items->LoadItems();
  EXPECT_EQ(itemUI->targetPageIndex, 1);
  EXPECT_TRUE(itemUI->targetSlotObj->ActiveSelf());
  // The second page starts with entry 5 in slot 1, so entry 7 is in slot 3.
  EXPECT_EQ(itemUI->GetItemSlotByIndex(7), Slot(3));
}

TEST_F(ItemBarTest, TappingTheHeldSlotPutsTheItemAway) {
  Give(2);
  Slot(1)->ClickThis();
  EXPECT_EQ(items->equipIndex, 1);
  EXPECT_TRUE(itemUI->targetSlotObj->ActiveSelf());
  EXPECT_TRUE(actPanel->isOn);
  Slot(1)->ClickThis();
  EXPECT_EQ(items->equipIndex, -1);
  EXPECT_FALSE(itemUI->targetSlotObj->ActiveSelf());
  EXPECT_FALSE(actPanel->isOn);
  Slot(4)->ClickThis();  // empty slot
  EXPECT_EQ(items->equipIndex, -1);
  items->itemChangeLock.AddLockReason("Build");
  Slot(0)->ClickThis();
  EXPECT_EQ(items->equipIndex, -1) << "the item lock refuses slot taps";
}

TEST_F(ItemBarTest, ThePanelWidensPerActionAndHidesByItsWidth) {
  Kind(0)->itemActInformations.resize(3);
  for (auto& a : Kind(0)->itemActInformations) a.myItemActType = ItemActInformation::ItemActType::CustomEvent;
  Give(1);
  items->SetEquipIndex(0, true, true);
  EXPECT_FLOAT_EQ(actPanel->panelTrf->sizeDelta.x, 151);
  EXPECT_FLOAT_EQ(actPanel->panelTrf->anchoredPosition.x, -3);
  items->SetEquipIndex(-1, true, true);
  // The hidden x is minus the width, so a wider panel is moved further.
  EXPECT_FLOAT_EQ(actPanel->panelTrf->anchoredPosition.x, -151);
  EXPECT_FLOAT_EQ(actPanel->OffX(67), -67);
}

TEST_F(ItemBarTest, ABuildActionDuringAPopUpOnlyGivesTheErrorSound) {
  Kind(0)->itemActInformations.resize(1);
  Give(1);
  items->SetEquipIndex(0, true, true);
  auto* pop = MakeObj("Pop", nullptr, false)->AddComponent<PopEvent>();
  pop->PopOn();
  actPanel->DoItemAct(0);
  EXPECT_EQ(Starts(sm->errorClip), 1);
  EXPECT_EQ(items->ItemCount(), 1);
}

}  // namespace
