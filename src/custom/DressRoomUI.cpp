#include "custom/DressRoomUI.h"

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/PoolingManagerUIBase.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "custom/ColorSetWindow.h"
#include "custom/DressRoomCategorySetButton.h"
#include "custom/DressRoomParts.h"
#include "custom/PaletteModeButton.h"
#include "engine/ui/rect_transform.h"

RT_REGISTER(DressRoomUI) {
  RT_FIELD(dressRoomCategorySetButtons);
  RT_FIELD(skinButtonPoolingManager);
  RT_FIELD(targetIconTrf);
  RT_FIELD(contentsTrf);
  RT_FIELD(slotStartPosi);
  RT_FIELD(slotIconGap);
  RT_FIELD(xlength);
  RT_FIELD(colorSetWindow);
  RT_FIELD(paletteModeButton);
  RT_FIELD(setDefaultPaletteSlot);
}

void DressRoomUI::Init() {
  if (!dressRoomCategorySetButtons.empty() && dressRoomCategorySetButtons.front())
    ClickDressRoomCategorySetButton(dressRoomCategorySetButtons.front().Get());
  if (colorSetWindow) colorSetWindow->Init();
}

DressRoomCategorySetButton* DressRoomUI::GetButtonByType(GoodsInformation::GoodsType goodsType) {
  for (auto& b : dressRoomCategorySetButtons)
    if (b && b->myGoodsType == goodsType) return b.Get();
  return nullptr;
}

void DressRoomUI::ClickDressRoomCategorySetButton(DressRoomCategorySetButton* button) {
  if (!button) return;
  targetGoodsType = button->myGoodsType;
  targetPaletteIndex = button->targetPaletteIndex;
  for (auto& b : dressRoomCategorySetButtons)
    if (b) b->SetActive(b.Get() == button);
  if (DataManager* dm = DataManager::Instance()) dm->SetIsNewGoodsGoodsType(targetGoodsType, false);
  Renewal();
  ScrollCotentsPositionSet();
}

void DressRoomUI::TapCategory(DressRoomCategorySetButton* button) {
  if (!button || button->myGoodsType == targetGoodsType) return;
  ClickDressRoomCategorySetButton(button);
  if (colorSetWindow && colorSetWindow->isOn) colorSetWindow->Renewal();
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

rt::Vec2 DressRoomUI::SlotPosition(int index) const {
  int perRow = xlength > 0 ? xlength : 7;
  return {slotStartPosi.x + slotIconGap.x * static_cast<float>(index % perRow),
          slotStartPosi.y + slotIconGap.y * static_cast<float>(index / perRow)};
}

float DressRoomUI::ContentHeight(int n, int perRow) {
  if (n <= 0) return 0;
  if (perRow <= 0) perRow = 7;
  int rows = (n + perRow - 1) / perRow;
  return 1 + 23.0f * static_cast<float>(rows) + (rows >= 4 ? 2.0f : 0.0f);
}

void DressRoomUI::Renewal() {
  ++renewalCount;
  PoolingManagerUIBase* pool = skinButtonPoolingManager.Get();
  if (pool) pool->ClearPopList();
  if (setDefaultPaletteSlot) setDefaultPaletteSlot->SetActive(false);
  bool marked = false;
  int count = 0;
  DataDictionary* dd = DataDictionary::Instance();
  auto* info = dd ? dd->GetGoodsTypeInformation(targetGoodsType) : nullptr;
  if (pool && info)
    for (auto& ref : info->sortingList) {
      GoodsInformation* g = ref.Get();
      if (!g || !g->CheckHaveThis()) continue;
      auto* slot = pool->PopObject<SkinCollectionSlot>();
      if (!slot) break;
      slot->dressRoomUI = this;
      slot->myIndex = count++;
      slot->myGoodsId = g->myGoodsId;
      slot->Obj()->SetActive(true);
      slot->Renewal();
      if (!marked && slot->CheckThisTarget()) {
        marked = true;
        if (targetIconTrf) targetIconTrf->anchoredPosition = slot->GetMyPosition();
        if (colorSetWindow) colorSetWindow->targetColoringGoods = g;
      }
    }
  // Nothing listed is worn: the marker goes to the hidden default cell; the
  // window keeps the item it had.
  if (!marked && targetIconTrf) {
    SetDefaultPaletteSlot* cell = setDefaultPaletteSlot.Get();
    if (cell && cell->myTrf) targetIconTrf->anchoredPosition = cell->myTrf->anchoredPosition;
  }
  ScrollContentsSizeSet();
  for (auto& ref : dressRoomCategorySetButtons) {
    DressRoomCategorySetButton* b = ref.Get();
    if (!b) continue;
    if (b->myGoodsType == GoodsInformation::GoodsType::dress && b->targetPaletteIndex == 1) {
      b->gameObject()->SetActive(false);
      continue;
    }
    b->Renewal();
  }
  if (PaletteModeButton* p = paletteModeButton.Get()) {
    rt::GameObject* go = p->myObj ? p->myObj.Get() : p->gameObject();
    go->SetActive(ColorSetWindow::CheckHavePalette());
    p->SetNewIcon();
  }
}

void DressRoomUI::ScrollContentsSizeSet() {
  int n = skinButtonPoolingManager ? static_cast<int>(skinButtonPoolingManager->popList.size()) : 0;
  if (contentsTrf) contentsTrf->sizeDelta.y = ContentHeight(n, xlength);
}

void DressRoomUI::ScrollCotentsPositionSet() {
  if (contentsTrf) contentsTrf->anchoredPosition = {0, 0};
}

GoodsInformation* DressRoomUI::GetTargetGoodsInformation() {
  if (!skinButtonPoolingManager) return nullptr;
  for (auto& ref : skinButtonPoolingManager->popList)
    if (auto* slot = dynamic_cast<SkinCollectionSlot*>(ref.Get()))
      if (slot->CheckThisTarget()) return slot->GetMyGoodsInformation();
  return nullptr;
}

void DressRoomUI::ColorWindowOffWithDressModeOff() {
  ColorSetWindow* w = colorSetWindow.Get();
  if (!w || !w->isOn) return;
  w->SetOff(0.15f);
  if (paletteModeButton) paletteModeButton->SetUp(true);
}
