#include "custom/MyRoomUi.h"

#include "core/DataManager.h"
#include "custom/ColorSetWindow.h"
#include "custom/MyRoomCategoryButton.h"
#include "custom/MyRoomController.h"
#include "custom/MyRoomTrashCan.h"
#include "custom/PaletteModeButton.h"
#include "engine/ui/rect_transform.h"
#include "stage/touch/TouchController.h"

RT_REGISTER(MyRoomUi) {
  RT_FIELD(myRoomCategoryButtons);
  RT_FIELD(myRoomController);
  RT_FIELD(myRoomTrashCan);
  RT_FIELD(paletteModeButton);
  RT_FIELD(colorSetWindow);
  RT_FIELD(categoryButtonStartPosi);
  RT_FIELD(categoryButtonGap);
}

void MyRoomUi::Init() {
  int i = 0;
  for (auto& b : myRoomCategoryButtons)
    if (b) {
      b->myIndex = i++;
      b->SetIconInit();
    }
  if (!myRoomCategoryButtons.empty() && myRoomCategoryButtons.front())
    SetTargetButton(myRoomCategoryButtons.front().Get());
}

MyRoomCategoryButton* MyRoomUi::GetButtonByType(GoodsInformation::GoodsType goodsType) {
  for (auto& b : myRoomCategoryButtons)
    if (b && b->myGoodsType == goodsType) return b.Get();
  return nullptr;
}

void MyRoomUi::SetTargetButton(MyRoomCategoryButton* button) {
  if (!button) return;
  targetRoomCategoryButton = button;
  if (DataManager* dm = DataManager::Instance()) dm->SetIsNewGoodsGoodsType(button->myGoodsType, false);
  RenewalCategoryButtons();
  Renewal();
}

void MyRoomUi::RenewalCategoryButtons() {
  int shown = 0;
  for (auto& b : myRoomCategoryButtons) {
    if (!b) continue;
    bool has = GoodsInformation::CheckHaveGoodsType(b->myGoodsType);
    b->gameObject()->SetActive(has);
    if (!has) continue;
    if (auto* trf = b->gameObject()->GetComponent<rt::RectTransform>())
      trf->anchoredPosition = {categoryButtonStartPosi.x + categoryButtonGap.x * shown,
                               categoryButtonStartPosi.y + categoryButtonGap.y * shown};
    ++shown;
    b->isSelected = b.Get() == targetRoomCategoryButton.Get();
    b->Renewal();
  }
}

rt::Vec2 MyRoomUi::FindCategoryButtonPosition(GoodsInformation::GoodsType goodsType) {
  int before = 0;
  rt::RectTransform* first = nullptr;
  for (auto& b : myRoomCategoryButtons) {
    if (!b) continue;
    if (!first) first = b->gameObject()->GetComponent<rt::RectTransform>();
    if (b->myGoodsType == goodsType) break;
    if (GoodsInformation::CheckHaveGoodsType(b->myGoodsType)) ++before;
  }
  if (!first) return {90, 160};
  // The first tab's place with its laid-out position taken back to the start.
  rt::Vec2 start = first->PlayAreaPivot();
  rt::Vec2 off = first->anchoredPosition - categoryButtonStartPosi;
  start = {start.x - off.x, start.y + off.y};
  return {start.x + categoryButtonGap.x * static_cast<float>(before),
          start.y - categoryButtonGap.y * static_cast<float>(before)};
}

// The goods list of the room editor comes with the editor; the title only
// needs the call to be safe.
void MyRoomUi::Renewal() { ++renewalCount; }

void MyRoomUi::BuildModeOff() {
  if (TouchController* tc = TouchController::Instance()) tc->BuildModeOff();
}

void MyRoomUi::ColorWindowOffWithRoomModeOff() {
  ColorSetWindow* w = colorSetWindow.Get();
  if (!w || !w->isOn) return;
  w->SetOn(false);
  if (paletteModeButton) paletteModeButton->SetUp(true);
}
