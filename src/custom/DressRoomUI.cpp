#include "custom/DressRoomUI.h"

#include "custom/ColorSetWindow.h"
#include "custom/DressRoomCategorySetButton.h"
#include "custom/PaletteModeButton.h"

RT_REGISTER(DressRoomUI) {
  b.Field("dressRoomCategorySetButtons", &DressRoomUI::dressRoomCategorySetButtons)
      .Field("colorSetWindow", &DressRoomUI::colorSetWindow)
      .Field("paletteModeButton", &DressRoomUI::paletteModeButton);
}

void DressRoomUI::Init() {}
DressRoomCategorySetButton* DressRoomUI::GetButtonByType(GoodsInformation::GoodsType goodsType) {
  (void)goodsType;
  return nullptr;
}
void DressRoomUI::ClickDressRoomCategorySetButton(DressRoomCategorySetButton* button) { (void)button; }
void DressRoomUI::Renewal() {}
void DressRoomUI::ColorWindowOffWithDressModeOff() {}
