/*
 * Shows a got item's icon in a window and, on closing, sends a pooled icon from the window's place
 * to the inventory bar. GetItemUIOn stores the item that GetItemUIOff hands to the flying icon, so
 * it has to come first.
 */
#include "stage/items/GetItemUI.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "stage/items/FieldItemIcon.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"

RT_REGISTER(GetItemUI) {
  RT_FIELD(myObj);
  RT_FIELD(myIconRen);
  RT_METHOD(GetItemUIOff);
}

void GetItemUI::GetItemUIOn(ItemInformation* item) {
  targetItemInformation = item;
  if (myObj) myObj->SetActive(true);
  if (myIconRen && item) myIconRen->sprite = item->itemIcon;
}

void GetItemUI::GetItemUIOff() {
  ItemManager* im = ItemManager::Instance();
  if (FieldItemIcon* icon = im ? im->PopFieldItemIcon() : nullptr) {
    icon->Init(targetItemInformation.Get());
    if (myIconRen)
      if (auto* rect = myIconRen->gameObject()->GetComponent<rt::RectTransform>()) {
        rt::Vec3 p = rect->WorldPosition();
        icon->Trf()->transform.SetPosition({p.x, p.y, 0});
      }
    // Set before GoToSlot, whose scale tween shrinks the icon from 3 to 1 on the way.
    if (icon->myIconTrf) icon->myIconTrf->transform.SetLocalScale({3, 3, 1});
    icon->GoToSlot();
  }
  if (myObj) myObj->SetActive(false);
}
