#include "custom/MyRoomUi.h"

#include "custom/ColorSetWindow.h"
#include "custom/MyRoomCategoryButton.h"
#include "custom/MyRoomController.h"
#include "custom/MyRoomTrashCan.h"
#include "custom/PaletteModeButton.h"

RT_REGISTER(MyRoomUi) {
  b.Field("myRoomCategoryButtons", &MyRoomUi::myRoomCategoryButtons)
      .Field("myRoomController", &MyRoomUi::myRoomController)
      .Field("myRoomTrashCan", &MyRoomUi::myRoomTrashCan)
      .Field("paletteModeButton", &MyRoomUi::paletteModeButton)
      .Field("colorSetWindow", &MyRoomUi::colorSetWindow)
      .Field("categoryButtonStartPosi", &MyRoomUi::categoryButtonStartPosi)
      .Field("categoryButtonGap", &MyRoomUi::categoryButtonGap);
}

void MyRoomUi::Init() {}
MyRoomCategoryButton* MyRoomUi::GetButtonByType(GoodsInformation::GoodsType goodsType) {
  (void)goodsType;
  return nullptr;
}
void MyRoomUi::SetTargetButton(MyRoomCategoryButton* button) { (void)button; }
void MyRoomUi::RenewalCategoryButtons() {}
void MyRoomUi::Renewal() {}
void MyRoomUi::BuildModeOff() {}
void MyRoomUi::ColorWindowOffWithRoomModeOff() {}
