/*
 * Fills one cell of the goods grid from a goods id and an index, and hands taps on to the editor.
 * The editor's Renewal sets myRoomUi, myIndex and myGoodsId before it calls Renewal here, because
 * position, icon and dots are all derived from them. Whether the cell is the chosen one is not
 * stored here but worked out from the editor's current tab.
 */
#include "custom/MyRoomGoodsButton.h"

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GoodsEquipInformation.h"
#include "core/GoodsInformation.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "custom/MyRoomCategoryButton.h"
#include "custom/MyRoomUi.h"
#include "custom/PaletteDots.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

RT_REGISTER(MyRoomGoodsButton) {
  b.Base<PoolingObjectUIBase>();
  RT_FIELD(myRoomUi);
  RT_FIELD(newIconObj);
  RT_FIELD(myIconImg);
  RT_FIELD(paletteIconImgs);
}

// Index 9 gives column 2, row 1, so x = 17 + 2 * 23 = 63 and y = -14 - 23 = -37.
rt::Vec2 MyRoomGoodsButton::PositionOf(int index) {
  int column = index % kXLength, row = index / kXLength;
  return {kSlotStartPosi.x + kSlotIconGap.x * static_cast<float>(column),
          kSlotStartPosi.y + kSlotIconGap.y * static_cast<float>(row)};
}

rt::RectTransform* MyRoomGoodsButton::Rect() const { return Trf()->GetComponent<rt::RectTransform>(); }

GoodsInformation* MyRoomGoodsButton::GetMyGoodsInformation() const {
  DataDictionary* dd = DataDictionary::Instance();
  return dd && !myGoodsId.empty() ? dd->GetGoodsInformationById(myGoodsId) : nullptr;
}

bool MyRoomGoodsButton::CheckThisTarget() const {
  MyRoomUi* ui = myRoomUi.Get();
  MyRoomCategoryButton* tab = ui ? ui->targetRoomCategoryButton.Get() : nullptr;
  if (!tab) return false;
  // A paint tab's choice is the equipped paint in the save data; a furniture tab's choice lives in
  // the tab itself.
  if (tab->IsPaintTab()) {
    DataManager* dm = DataManager::Instance();
    GoodsEquipInformation* eq = dm ? dm->GetGoodsEquipInformation(tab->myGoodsType) : nullptr;
    return eq && eq->myGoodsId == myGoodsId;
  }
  return tab->selectedGoodsId == myGoodsId;
}

void MyRoomGoodsButton::Renewal() {
  if (rt::RectTransform* r = Rect()) r->anchoredPosition = GetMyPosition();
  GoodsInformation* g = GetMyGoodsInformation();
  if (myIconImg) myIconImg->SetSprite(g ? g->myIcon : nullptr);
  // With no goods behind the id, the icon is cleared and the new mark is hidden.
  if (newIconObj) newIconObj->SetActive(g && g->isNewGoodsSaver.GetValue());
  palette_dots::Show(paletteIconImgs, g);
}

void MyRoomGoodsButton::PaletteIconOn(int i, const std::string& paletteId) {
  palette_dots::On(paletteIconImgs, i, paletteId);
}

void MyRoomGoodsButton::PaletteIconOff() { palette_dots::Off(paletteIconImgs); }

void MyRoomGoodsButton::OnPointerClick(rt::PointerEventData&) {
  MyRoomUi* ui = myRoomUi.Get();
  MyRoomCategoryButton* tab = ui ? ui->targetRoomCategoryButton.Get() : nullptr;
  // ClickGoodsButton returns silently without a tab, so the tap sound is played here.
  if (!ui || !tab) {
    SoundExtensions::PlayCommon(&SoundManager::tapClip);
    return;
  }
  ui->ClickGoodsButton(this);
}
