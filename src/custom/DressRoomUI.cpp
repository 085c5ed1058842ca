#include "custom/DressRoomUI.h"

#include "core/DataManager.h"
#include "custom/ColorSetWindow.h"
#include "custom/DressRoomCategorySetButton.h"
#include "custom/PaletteModeButton.h"

RT_REGISTER(DressRoomUI) {
  RT_FIELD(dressRoomCategorySetButtons);
  RT_FIELD(colorSetWindow);
  RT_FIELD(paletteModeButton);
}

void DressRoomUI::Init() {
  if (!dressRoomCategorySetButtons.empty() && dressRoomCategorySetButtons.front())
    ClickDressRoomCategorySetButton(dressRoomCategorySetButtons.front().Get());
  if (colorSetWindow) colorSetWindow->Renewal();
}

DressRoomCategorySetButton* DressRoomUI::GetButtonByType(GoodsInformation::GoodsType goodsType) {
  for (auto& b : dressRoomCategorySetButtons)
    if (b && b->myGoodsType == goodsType) return b.Get();
  return nullptr;
}

void DressRoomUI::ClickDressRoomCategorySetButton(DressRoomCategorySetButton* button) {
  if (!button) return;
  targetGoodsType = button->myGoodsType;
  targetPaletteIndex = button->paletteIndex;
  for (auto& b : dressRoomCategorySetButtons)
    if (b) b->isActiveButton = b.Get() == button;
  if (DataManager* dm = DataManager::Instance()) dm->SetIsNewGoodsGoodsType(targetGoodsType, false);
  Renewal();
}

// The dress room's goods list comes with the dress room itself.
void DressRoomUI::Renewal() { ++renewalCount; }

void DressRoomUI::ColorWindowOffWithDressModeOff() {
  ColorSetWindow* w = colorSetWindow.Get();
  if (!w || !w->isOn) return;
  w->SetOn(false);
  if (paletteModeButton) paletteModeButton->SetUp(true);
}
