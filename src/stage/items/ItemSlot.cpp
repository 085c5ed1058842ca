/*
 * Draws one inventory entry in the bar and turns a tap on it into a change of the held item. The
 * bar assigns myIndex and then calls Renewal or HideIcon; a tap reads the same index later.
 */
#include "stage/items/ItemSlot.h"

#include "core/SoundManager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "stage/items/HaveItemInformation.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/items/ItemUI.h"
#include "stage/hud/UIManager.h"

RT_REGISTER(ItemSlot) {
  RT_FIELD(myItemUI);
  RT_FIELD(myIndex);
  RT_FIELD(myTrf);
  RT_FIELD(myIconImg);
  RT_METHOD(ClickThis);
}

void ItemSlot::Awake() {
  // References already set are kept; only empty ones are looked up.
  if (!myTrf) myTrf = gameObject()->GetComponent<rt::RectTransform>();
  if (!myIconImg)
    if (rt::GameObject* icon = gameObject()->Find("ItemSlotIcon")) myIconImg = icon->GetComponent<rt::Image>();
}

void ItemSlot::HideIcon() {
  if (myIconImg) myIconImg->gameObject()->SetActive(false);
}

void ItemSlot::Renewal() {
  ItemManager* im = ItemManager::Instance();
  HaveItemInformation* entry = im ? im->GetHaveItemInformation(myIndex) : nullptr;
  ItemInformation* item = entry ? entry->GetItemInformation() : nullptr;
  if (!item || !myIconImg) {
    HideIcon();
    return;
  }
  myIconImg->sprite = item->itemIcon;
  myIconImg->gameObject()->SetActive(true);
}

void ItemSlot::ClickThis() {
  ItemManager* im = ItemManager::Instance();
  // The lock and the entry are checked before anything happens, so a refused tap makes no sound
  // and cancels no action.
  if (!im || im->itemChangeLock.IsLock() || !im->GetHaveItemInformation(myIndex)) return;
  if (UIManager* ui = UIManager::Instance()) ui->CancleActionInvoke();
  // With entry 2 held, tapping its slot passes -1 and empties the hand; tapping entry 3's slot
  // passes 3.
  im->SetEquipIndex(im->equipIndex == myIndex ? -1 : myIndex, true, false);
  UIManager::PlayCommonSound(&SoundManager::tapClip);
}

void ItemSlot::OnPointerDown(rt::PointerEventData&) { ClickThis(); }
