#include "custom/DressRoomCategorySetButton.h"

#include "core/DataManager.h"
#include "custom/DressRoomParts.h"
#include "custom/DressRoomUI.h"
#include "custom/PaletteDots.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

RT_REGISTER(DressRoomCategorySetButton) {
  RT_FIELD(dressRoomUI);
  RT_FIELD(myGoodsType);
  RT_FIELD(targetPaletteIndex);
  RT_FIELD(myTrf);
  RT_FIELD(myImg);
  RT_FIELD(targetedImg);
  RT_FIELD(noneTargetedImg);
  RT_FIELD(myIconTrf);
  RT_FIELD(myIconImg);
  RT_FIELD(newIconObj);
  RT_FIELD(paletteIconImgs);
  RT_METHOD(ClickThis);
}

void DressRoomCategorySetButton::ClickThis() {
  if (DressRoomUI* ui = dressRoomUI.Get()) ui->TapCategory(this);
}

void DressRoomCategorySetButton::OnPointerClick(rt::PointerEventData&) { ClickThis(); }

GoodsInformation* DressRoomCategorySetButton::GetEquipGoodsInformation() const {
  DataManager* dm = DataManager::Instance();
  GoodsEquipInformation* e = dm ? dm->GetGoodsEquipInformation(myGoodsType) : nullptr;
  return e ? e->GetGoodsInformation() : nullptr;
}

void DressRoomCategorySetButton::SetActive(bool b) {
  isActive = b;
  if (myImg) {
    const rt::SpritePtr& s = b ? targetedImg : noneTargetedImg;
    if (s) myImg->SetSprite(s);
  }
  if (myIconTrf) myIconTrf->anchoredPosition = b ? originValue + downValue : originValue;
}

void DressRoomCategorySetButton::Renewal() {
  SetActive(isActive);
  GoodsInformation* worn = GetEquipGoodsInformation();
  if (myIconImg && worn && worn->myIcon) myIconImg->SetSprite(worn->myIcon);
  DataManager* dm = DataManager::Instance();
  if (newIconObj) newIconObj->SetActive(dm && dm->GetIsNewGoodsGoodsType(myGoodsType));
  PaletteIconOff();
  if (!worn || myGoodsType == GoodsInformation::GoodsType::skinColor) return;
  palette_dots::Show(paletteIconImgs, worn);
}

void DressRoomCategorySetButton::PaletteIconOn(int i, const std::string& paletteId) {
  palette_dots::On(paletteIconImgs, i, paletteId);
}

void DressRoomCategorySetButton::PaletteIconOff() { palette_dots::Off(paletteIconImgs); }
