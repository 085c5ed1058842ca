#pragma once
// The inventory bar: pages of slots along the bottom of the in-game screen.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/reflect.h"

namespace rt {
class RectTransform;
}
class ItemActPanel;
class ItemSlot;
class ItemInformation;

class ItemUI : public rt::Component {
  RT_COMPONENT(ItemUI)
 public:
  enum class PageState { Start = 0, Between = 1, End = 2 };

  rt::Ref<ItemActPanel> itemActPanel;
  std::vector<rt::Ref<ItemSlot>> itemSlots;
  rt::Ref<rt::GameObject> targetSlotObj;
  rt::Ref<rt::RectTransform> targetSlotTrf;
  int targetPageIndex = 0;
  int fullPageLength = 1;
  rt::Ref<rt::GameObject> BeforeButton;
  rt::Ref<rt::GameObject> AfterButton;
  rt::Ref<rt::RectTransform> myTrf;
  rt::Vec2 upPosition{0, -1};
  rt::Vec2 downPosition{0, -44};
  float moveTime = 0.3f;

  void Init();
  void Renewal();
  void SetPageLength();
  void SetPageIndex(int page);
  void SetTargetSlot(int entryIndex);
  ItemSlot* GetItemSlotByIndex(int entryIndex);
  ItemSlot* GetItemSlotByItemInformation(ItemInformation* item);
  int FindItemPageIndex(int entryIndex);
  PageState GetPageState(int page);
  void ClickBeforeButton();
  void ClickAfterButton();
  void SetDown();
  void SetUp();
  void SetDownUp(bool isDown);
  void SetUpIns();

  // Page rules for N slots and C entries, without a scene (also used by tests).
  static int PageCount(int slotCount, int entryCount);
  static int PageOfEntry(int slotCount, int pageCount, int entryIndex);
  // The entry each slot shows on `page` (-1: the slot's icon is hidden).
  static std::vector<int> SlotEntries(int slotCount, int pageCount, int page);

 private:
  int SlotCount() const { return static_cast<int>(itemSlots.size()); }
  int InventoryCount() const;
};

RT_ENUM_NAMES(ItemUI::PageState, "Start", "Between", "End")
