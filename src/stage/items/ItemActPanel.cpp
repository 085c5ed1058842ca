/*
 * Slides the item-action panel in while an item is held and out when none is, and carries out what
 * its buttons ask for. Renewal fits the panel to the held item. DoItemAct fires a scene event,
 * drops an object at once, or enters build mode, where TouchController takes over and answers
 * through two callbacks: one uses up the held item, the other just closes. Both go through
 * BuildModeOff, which restores the button's icon and notes the time of closing.
 */
#include "stage/items/ItemActPanel.h"

#include "core/IdObject.h"
#include "core/MyExtensions.h"
#include "engine/physics/rigidbody.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/SectionInformation.h"
#include "stage/layout/StageInformation.h"
#include "stage/touch/TouchController.h"
#include "stage/build/BuildObject.h"
#include <algorithm>

#include "core/SoundManager.h"
#include "engine/core/log.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hero/Hero.h"
#include "stage/items/ItemActButton.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/PopEvent.h"
#include "stage/hud/UIManager.h"

RT_REGISTER(ItemActPanel) {
  RT_FIELD(itemActIconDatabase);
  RT_FIELD(myObj);
  RT_FIELD(itemIcon);
  RT_FIELD(panelTrf);
  RT_FIELD(explainButtonTrf);
  RT_FIELD(onPosition);
  RT_FIELD(offPosition);
  RT_FIELD(originScale);
  RT_FIELD(itemActButtons);
  RT_FIELD(defaultPanelSize);
  RT_FIELD(addPanelLength);
  RT_FIELD(cancleIcon);
  RT_METHOD(DoItemAct);
  RT_METHOD(DoExplain);
  RT_METHOD(BuildModeOff);
}

float ItemActPanel::OffX(float width) const {
  // A panel wider than originScale is pushed out by the extra width, or its end would stay in
  // view. With the default sizes, two actions give a width of 123, so x is -67 - 56 = -123; at 67
  // or less it stays -67.
  return offPosition.x - std::max(0.0f, width - originScale.x);
}

void ItemActPanel::Renewal(bool isIns) {
  ItemInformation* item = ItemManager::HeldItem();
  if (item) {
    if (itemIcon) itemIcon->sprite = item->itemIcon;
    int n = static_cast<int>(item->itemActInformations.size());
    if (panelTrf) panelTrf->sizeDelta = {PanelWidth(n), defaultPanelSize.y};
    for (int i = 0; i < static_cast<int>(itemActButtons.size()); ++i) {
      ItemActButton* button = itemActButtons[i].Get();
      if (!button) continue;
      // Buttons past the item's action count are hidden, so one set of buttons serves items with
      // fewer actions.
      button->gameObject()->SetActive(i < n);
      if (i < n) button->Renewal();
    }
    // Changing from one held item to another refits the open panel without sliding it again.
    if (!isOn) SetOn(isIns);
  } else if (isOn) {
    SetOff(isIns);
  }
}

void ItemActPanel::SetOn(bool ins) {
  // Set before the null check, so the state follows the held item even when there is no panel to
  // move.
  isOn = true;
  if (!panelTrf) return;
  // Stops a slide still under way, which would otherwise pull against the new position.
  rt::KillTweensOf(panelTrf.Get());
  if (ins) panelTrf->anchoredPosition = onPosition;
  else rt::DOAnchorPosX(panelTrf.Get(), onPosition.x, 0.3f);
}

void ItemActPanel::SetOff(bool ins) {
  isOn = false;
  if (!panelTrf) return;
  // Renewal comes here with no item held, so the width is the one left from the last item.
  float x = OffX(panelTrf->sizeDelta.x);
  rt::KillTweensOf(panelTrf.Get());
  if (ins) panelTrf->anchoredPosition = {x, offPosition.y};
  else rt::DOAnchorPosX(panelTrf.Get(), x, 0.3f);
}

void ItemActPanel::DoItemAct(int index) {
  ItemInformation* item = ItemManager::HeldItem();
  if (!item) return;
  if (index < 0 || index >= static_cast<int>(item->itemActInformations.size())) {
    rt::Log("ItemActPanel: the held item has no action {}", index);
    return;
  }
  ItemActInformation& act = item->itemActInformations[index];
  switch (act.myItemActType) {
    case ItemActInformation::ItemActType::CustomEvent:
      act.customCallEvent.Invoke();
      break;
    case ItemActInformation::ItemActType::BuildDrop: {
      BuildObject* tmpl = act.targetBuildObject.Get();
      ItemManager* im = ItemManager::Instance();
      if (!tmpl || !im) {
        rt::Log("ItemActPanel: '{}' has no object to drop", item->gameObject()->Name());
        break;
      }
      HaveItemInformation* held = im->GetEquipHaveItemInformation();
      // Copied out now, because RemoveEquipItem erases the entry that held points into.
      int idNumber = held ? held->myIdNumber : -1;
      BuildObject* bo = tmpl->PopObject<BuildObject>();
      if (!bo) break;
      // Comes after the pop has succeeded, so a failed pop leaves the item in the inventory.
      im->RemoveEquipItem();
      if (bo->myIdObject) bo->myIdObject->myIdNumber = idNumber;
      // The hero's place fitted to the tile grid, or the world's zero point when there is no hero
      // body.
      rt::Vec2 at{0, 0};
      if (CharacterMoveController* mover = Hero::GetMover())
        if (mover->myRb2d) at = MyExtensions::GetTilizedWorldPosition(mover->myRb2d->Position());
      TouchController::BuildLaunch(bo, {at.x, at.y, 0}, true);
      if (bo->myIdObject) bo->myIdObject->LoadAll(idNumber);
      UIManager::PlayCommonSound(&SoundManager::tapClip);
      break;
    }
    case ItemActInformation::ItemActType::Build: {
      UIManager* ui = UIManager::Instance();
      // Build mode does not start over an open pop-up; the error sound tells the player so.
      if (ui && ui->GetTopPopEvent()) {
        UIManager::PlayCommonSound(&SoundManager::errorClip);
        break;
      }
      // Remembered so that BuildModeOn can put the cancel icon on this button and BuildModeOff can
      // take it off.
      buildModeButtonIndex = index;
      BuildModeOn(act.targetBuildObject.Get(), -1);
      break;
    }
  }
}

void ItemActPanel::BuildModeOn(BuildObject* targetBuild, int targetIdNumber) {
  if (buildOffTime == rt::Time::time()) return;  // closed in this same frame
  TouchController* tc = TouchController::Instance();
  if (!targetBuild || !tc) {
    // Nothing to place: say so instead of leaving the button looking pressed.
    rt::Log("ItemActPanel: build mode asked without an object to build");
    UIManager::PlayCommonSound(&SoundManager::errorClip);
    return;
  }
  if (tc->isBuildModeOn) {  // the same button again: put the object away
    BuildModeOff();
    UIManager::PlayCommonSound(&SoundManager::closeBackButtonClip);
    return;
  }
  // The index is checked because an item may have more actions than the panel has buttons.
  if (buildModeButtonIndex >= 0 && buildModeButtonIndex < static_cast<int>(itemActButtons.size()))
    if (ItemActButton* button = itemActButtons[buildModeButtonIndex].Get())
      if (button->iconImg) button->iconImg->sprite = cancleIcon;
  if (Hero* hero = Hero::Get())
    if (hero->characterMoveController) hero->characterMoveController->MoveOff(false);
  rt::Vec2i camTile{0, 0};
  SectionInformation* section = nullptr;
  if (StageInformation* stage = StageInformation::Current())
    if (RoomInformation* room = stage->targetRoomInformation.Get())
      if ((section = room->GetSection(stage->targetSectionNumber)))
        camTile = MyExtensions::GetTilePosition(section->GetCameraPosition().xy());
  rt::Vec2i size = tc->tileSizeOnScreen;
  // The lowest tile of a screen-sized area around the camera tile. With the camera at x 10 and a
  // size of 9, it starts at 10 - 4 = 6 and covers 6 to 14.
  rt::Vec2i pivot{camTile.x - size.x / 2, camTile.y - size.y / 2};
  if (section) {
    // Only the room's floor: the screen-sized area would also take tiles beyond
    // the walls, where nothing stands to refuse them.
    rt::Vec2i lo = section->GetGlobalTilePosition(section->canWalkMinPosition);
    rt::Vec2i hi = section->GetGlobalTilePosition(section->canWalkMaxPosition);
    rt::Vec2i a{std::max(pivot.x, lo.x), std::max(pivot.y, lo.y)};
    // The last tile is inside the area, hence the - 1 here and the + 1 in the size below. An area
    // of 6 to 14 over a floor of 8 to 12 gives start 8 and size 5.
    rt::Vec2i b{std::min(pivot.x + size.x - 1, hi.x), std::min(pivot.y + size.y - 1, hi.y)};
    // When screen and floor do not overlap, the screen-sized area is kept, as a size of zero or
    // less would be no area.
    if (a.x <= b.x && a.y <= b.y) {
      pivot = a;
      size = {b.x - a.x + 1, b.y - a.y + 1};
    }
  }
  tc->BuildModeOn(
      targetBuild, pivot, size,
      [this] {
        // Has to come before the removal: the button finds its normal icon through the held item,
        // and with nothing held its Renewal would return early and leave the cancel icon.
        BuildModeOff();
        if (ItemManager* im = ItemManager::Instance()) im->RemoveEquipItem();
      },
      [this] {
        BuildModeOff();
        UIManager::PlayCommonSound(&SoundManager::closeBackButtonClip);
      },
      targetIdNumber);
  UIManager::PlayCommonSound(&SoundManager::pushButtonClip);
}

void ItemActPanel::BuildModeOff() {
  // Renewal replaces the cancel icon with the action's own one.
  if (buildModeButtonIndex >= 0 && buildModeButtonIndex < static_cast<int>(itemActButtons.size()))
    if (ItemActButton* button = itemActButtons[buildModeButtonIndex].Get()) button->Renewal();
  buildOffTime = rt::Time::time();
  // The controller's callbacks also lead here, so its mode is ended just when it is still on.
  if (TouchController* tc = TouchController::Instance(); tc && tc->isBuildModeOn) tc->BuildModeOff();
}

void ItemActPanel::DoExplain() {
  ItemInformation* item = ItemManager::HeldItem();
  if (!item) return;
  if (item->explainType == ItemInformation::ExplainType::Pop) PlayPop(item);
  else PlayExplainDialogue(item);
}

void ItemActPanel::PlayExplainDialogue(ItemInformation* item) {
  if (!item) return;
  // One dialogue set is reused for all items; it needs at least one piece, whose text is replaced
  // on each call.
  if (itemExplainDialouge.dialougePieces.empty()) itemExplainDialouge.dialougePieces.resize(1);
  itemExplainDialouge.dialougePieces[0].locale_str = item->isExplainByName ? item->locale_itemName : item->locale_itemExplain;
  DialougeStatic::PlayThis(itemExplainDialouge, nullptr, true);
  UIManager::PlayCommonSound(&SoundManager::pushButtonClip);
}

void ItemActPanel::PlayPop(ItemInformation* item) {
  if (item && item->popEvent) item->popEvent->PopOn();
  UIManager::PlayCommonSound(&SoundManager::pushButtonClip);
}
