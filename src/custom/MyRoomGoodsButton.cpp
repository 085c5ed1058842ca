#include "custom/MyRoomGoodsButton.h"

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GoodsEquipInformation.h"
#include "core/GoodsInformation.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "custom/MyRoomCategoryButton.h"
#include "custom/MyRoomUi.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

RT_REGISTER(MyRoomGoodsButton) {
  b.Base<PoolingObjectUIBase>();
  RT_FIELD(myRoomUi);
  RT_FIELD(newIconObj);
  RT_FIELD(myIconImg);
  RT_FIELD(paletteIconImgs);
}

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
  if (newIconObj) newIconObj->SetActive(g && g->isNewGoodsSaver.GetValue());
  PaletteIconOff();
  if (!g || !g->CheckThisRealColoringObject()) return;
  if (g->IsHavePartIcons()) {
    for (size_t i = 0; i < g->myPartIcons.size(); ++i) PaletteIconOn(static_cast<int>(i), g->GetPaletteId(static_cast<int>(i)));
  } else {
    PaletteIconOn(0, g->GetPaletteId(0));
  }
}

void MyRoomGoodsButton::PaletteIconOn(int i, const std::string& paletteId) {
  if (i < 0 || i >= static_cast<int>(paletteIconImgs.size()) || paletteId.empty()) return;
  rt::Image* dot = paletteIconImgs[static_cast<size_t>(i)].Get();
  DataDictionary* dd = DataDictionary::Instance();
  GoodsInformation* palette = dd ? dd->GetGoodsInformationById(paletteId) : nullptr;
  if (!dot || !palette) return;
  dot->SetSprite(palette->overColorIcon);
  // Every palette shares one white dot: it takes the palette's main colour.
  const auto& colours = palette->colorGradation.colors;
  if (!colours.empty()) dot->color = colours[1 % colours.size()];
  dot->gameObject()->SetActive(true);
}

void MyRoomGoodsButton::PaletteIconOff() {
  for (auto& dot : paletteIconImgs)
    if (dot) dot->gameObject()->SetActive(false);
}

void MyRoomGoodsButton::OnPointerClick(rt::PointerEventData&) {
  MyRoomUi* ui = myRoomUi.Get();
  MyRoomCategoryButton* tab = ui ? ui->targetRoomCategoryButton.Get() : nullptr;
  if (!ui || !tab) {
    SoundExtensions::PlayCommon(&SoundManager::tapClip);
    return;
  }
  ui->ClickGoodsButton(this);
}
