/*
 * Passes a tap to the item-action panel and takes the button's icon from the held item's action at
 * the same index. A negative index asks for the explanation and leaves the icon as it is.
 */
#include "stage/items/ItemActButton.h"

#include "engine/ui/image.h"
#include "stage/items/ItemActPanel.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/hud/UIManager.h"

RT_REGISTER(ItemActButton) {
  RT_FIELD(myIndex);
  RT_FIELD(itemActPanel);
  RT_FIELD(iconImg);
  RT_METHOD(ClickThis);
}

void ItemActButton::ClickThis() {
  // Runs before the panel acts. If it closes build mode through the panel, BuildModeOn's
  // same-frame check keeps this tap from opening it again.
  if (UIManager* ui = UIManager::Instance()) ui->CancleActionInvoke();
  if (!itemActPanel) return;
  if (myIndex < 0) itemActPanel->DoExplain();
  else itemActPanel->DoItemAct(myIndex);
}

void ItemActButton::Renewal() {
  ItemManager* im = ItemManager::Instance();
  ItemInformation* item = im ? im->GetEquipItemInformation() : nullptr;
  if (!item || !iconImg || !itemActPanel || myIndex < 0 ||
      myIndex >= static_cast<int>(item->itemActInformations.size()))
    return;
  const ItemActInformation& act = item->itemActInformations[myIndex];
  iconImg->sprite = act.myItemActType == ItemActInformation::ItemActType::CustomEvent
                        ? act.customIcon
                        : itemActPanel->itemActIconDatabase.GetIcon(act.myItemActType);
}
