/*
 * Builds a grid of buttons, one for each item of the current stage, that hand the item to the hero
 * and count the clicks. SetButtons fills the grid and records its number of rows; ItemDebugPanelOn
 * uses that number to place the panel, so SetButtons has to run first. A button keeps only the
 * item's index, and a click looks the item up again in the stage that is current at that moment.
 */
#include "debug/DebugItemAddPanel.h"

#include "core/GameManager.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/items/ItemUI.h"
#include "stage/hud/UIManager.h"
#include "stage/layout/StageInformation.h"

RT_REGISTER(DebugItemAddButton) {
  b.Base<PoolObjectBase>();
  RT_FIELD(index);
  RT_FIELD(debugItemAddPanel);
  RT_FIELD(myRtf);
  RT_FIELD(iconImg);
  RT_FIELD(clickCountText);
  RT_METHOD(ClickThis);
}

RT_REGISTER(DebugItemAddPanel) {
  b.Base<PoolingManagerBase>();
  RT_FIELD(buttonXFullCount);
  RT_FIELD(buttonSize);
  RT_FIELD(myRtf);
  RT_METHOD(SetButtons);
  RT_METHOD(ItemDebugPanelOn);
  RT_METHOD(ItemDebugPanelOff);
}

namespace {
// Null without a stage, for an index outside the list, or for an empty entry.
ItemInformation* StageItem(int index) {
  StageInformation* stage = StageInformation::Current();
  if (!stage) return nullptr;
  auto& list = stage->itemInformationCollection.itemInformations;
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].Get();
}
}  // namespace

void DebugItemAddButton::ShowCount() {
  if (clickCountText) clickCountText->SetText(std::to_string(debugClickCountSaver.GetValue()));
}

void DebugItemAddButton::ClickThis() {
  ItemInformation* item = StageItem(index);
  ItemManager* im = ItemManager::Instance();
  if (!item || !im) return;
  // Id objects are added by list index together with the stage's id number, other items by
  // pointer.
  if (item->isIdObject) {
    StageInformation* stage = StageInformation::Current();
    im->AddItemToHero(index, stage ? stage->GetIdNumber() : 0, true);
  } else {
    im->AddItemToHero(item, true);
  }
  if (UIManager* ui = UIManager::Instance())
    if (ItemUI* bar = ui->itemUI.Get()) bar->Renewal();
  // Reached only when the item and the manager were found, so a click without effect is not
  // counted.
  debugClickCountSaver.PlusValue(1);
  ShowCount();
}

DebugItemAddPanel* DebugItemAddPanel::Instance() { return rt::World::Get().FindFirstOfType<DebugItemAddPanel>(true); }

std::string DebugItemAddPanel::ClickCountName(const std::string& itemName) { return "DEBUG." + itemName + ".ClickCount"; }

rt::Vec2 DebugItemAddPanel::ButtonPosition(int index) const {
  // A column count of 0 or less becomes 1, which keeps the division below valid. With 5 columns,
  // index 7 lands in column 2 of the second row, at y = 2 button heights.
  int columns = buttonXFullCount > 0 ? buttonXFullCount : 1;
  return {buttonSize.x * static_cast<float>(index % columns), buttonSize.y * static_cast<float>(index / columns + 1)};
}

int DebugItemAddPanel::RowsFor(int itemCount) const {
  int columns = buttonXFullCount > 0 ? buttonXFullCount : 1;
  // Rounds up: 11 items in 5 columns give 15 / 5 = 3 rows.
  return (itemCount + columns - 1) / columns;
}

// Moves the panel down by its rows plus one: 3 rows of height 40 give y = -160.
rt::Vec2 DebugItemAddPanel::PanelPosition() const { return {0, -buttonSize.y * static_cast<float>(yLength + 1)}; }

void DebugItemAddPanel::SetButtons() {
  // Runs before the stage check, so buttons from an earlier call are cleared even when there is no
  // stage.
  ClearPopList();
  StageInformation* stage = StageInformation::Current();
  GameManager* gm = GameManager::Instance();
  if (!stage) return;
  auto& list = stage->itemInformationCollection.itemInformations;
  yLength = RowsFor(static_cast<int>(list.size()));
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    ItemInformation* item = list[static_cast<size_t>(i)].Get();
    // An empty entry still uses up its grid place, because index and position both follow i, and
    // StageItem needs the true list index.
    if (!item) continue;
    DebugItemAddButton* button = PopObject<DebugItemAddButton>();
    if (!button) continue;
    button->index = i;
    button->debugItemAddPanel = this;
    rt::GameObject* go = button->Obj();
    go->SetName("Item_" + item->gameObject()->Name());  // a name of its own, for walkthroughs
    go->SetActive(true);
    rt::RectTransform* trf = button->myRtf ? button->myRtf.Get() : go->GetComponent<rt::RectTransform>();
    if (trf) trf->anchoredPosition = ButtonPosition(i);
    if (button->iconImg) button->iconImg->sprite = item->itemIcon;
    // A pooled button may have served another item, so its saver is replaced. The key comes from
    // the item's object name; items with equal names share a key.
    button->debugClickCountSaver = IntStageSaver(ClickCountName(item->gameObject()->Name()), 0);
    // The reset has to come before ShowCount, or the old number would stay on the button.
    if (gm && gm->isReset) button->debugClickCountSaver.SetValue(0);
    button->ShowCount();
  }
}

void DebugItemAddPanel::ItemDebugPanelOn() {
  rt::RectTransform* trf = myRtf ? myRtf.Get() : gameObject()->GetComponent<rt::RectTransform>();
  if (trf) trf->anchoredPosition = PanelPosition();
  gameObject()->SetActive(true);
}

void DebugItemAddPanel::ItemDebugPanelOff() { gameObject()->SetActive(false); }
