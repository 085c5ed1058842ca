#include "custom/DressRoomParts.h"

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "custom/ColorSetWindow.h"
#include "custom/DressRoomUI.h"
#include "custom/PaletteDots.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "stage/hero/CharacterSkinController.h"
#include "stage/hero/Hero.h"

RT_REGISTER(SkinCollectionSlot) {
  b.Base<PoolingObjectUIBase>();
  RT_FIELD(dressRoomUI);
  RT_FIELD(myRtrf);
  RT_FIELD(newIconObj);
  RT_FIELD(myIconImg);
  RT_FIELD(paletteIcons);
  RT_METHOD(ClickThis);
}

RT_REGISTER(SetDefaultPaletteSlot) {
  RT_FIELD(dressRoomUI);
  RT_FIELD(myTrf);
  RT_FIELD(myObj);
  RT_METHOD(ClickThis);
}


// --- grid slot ---

rt::Vec2 SkinCollectionSlot::GetMyPosition() const {
  DressRoomUI* ui = dressRoomUI.Get();
  if (ui) return ui->SlotPosition(myIndex);
  return {17 + 23.0f * static_cast<float>(myIndex % 7), -14 - 23.0f * static_cast<float>(myIndex / 7)};
}

GoodsInformation* SkinCollectionSlot::GetMyGoodsInformation() const { return palette_dots::Find(myGoodsId); }

bool SkinCollectionSlot::CheckThisTarget() const {
  GoodsInformation* g = GetMyGoodsInformation();
  DataManager* dm = DataManager::Instance();
  GoodsEquipInformation* e = g && dm ? dm->GetGoodsEquipInformation(g->myGoodsType) : nullptr;
  return e && e->myGoodsId == myGoodsId;
}

void SkinCollectionSlot::Renewal() {
  rt::RectTransform* r = myRtrf ? myRtrf.Get() : Trf()->GetComponent<rt::RectTransform>();
  if (r) r->anchoredPosition = GetMyPosition();
  GoodsInformation* g = GetMyGoodsInformation();
  if (myIconImg && g) myIconImg->SetSprite(g->myIcon);
  palette_dots::Show(paletteIcons, g);
  if (newIconObj) newIconObj->SetActive(g && g->isNewGoodsSaver.GetValue());
}

void SkinCollectionSlot::PaletteIconOn(int i, const std::string& paletteId) { palette_dots::On(paletteIcons, i, paletteId); }
void SkinCollectionSlot::PaletteIconOff() { palette_dots::Off(paletteIcons); }
void SkinCollectionSlot::PaletteIconOff(int index) {
  if (index >= 0 && index < static_cast<int>(paletteIcons.size()) && paletteIcons[static_cast<size_t>(index)])
    paletteIcons[static_cast<size_t>(index)]->gameObject()->SetActive(false);
}

void SkinCollectionSlot::ClickThis() {
  GoodsInformation* g = GetMyGoodsInformation();
  DataManager* dm = DataManager::Instance();
  if (!g || !dm) return;
  // Equipped under its own type: a slot can never put an item on another part.
  if (GoodsEquipInformation* e = dm->GetGoodsEquipInformation(g->myGoodsType)) e->SaveGoodsId(g->myGoodsId, true);
  g->isNewGoodsSaver.SetValue(false);
  if (DressRoomUI* ui = dressRoomUI.Get()) {
    ui->Renewal();
    if (ui->colorSetWindow && ui->colorSetWindow->isOn) ui->colorSetWindow->Renewal();
  }
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

void SkinCollectionSlot::OnPointerClick(rt::PointerEventData&) { ClickThis(); }

// --- default-palette cell ---

void SetDefaultPaletteSlot::SetActive(bool b) {
  rt::GameObject* go = myObj ? myObj.Get() : gameObject();
  go->SetActive(b);
}

void SetDefaultPaletteSlot::ClickThis() {
  DressRoomUI* ui = dressRoomUI.Get();
  DataManager* dm = DataManager::Instance();
  if (!ui || !dm) return;
  GoodsEquipInformation* e = dm->GetGoodsEquipInformation(ui->targetGoodsType);
  GoodsInformation* worn = e ? e->GetGoodsInformation() : nullptr;
  if (!worn || !worn->CheckThisRealColoringObject()) return;
  worn->SetPaletteId(ui->targetPaletteIndex, "");
  GameManager* gm = GameManager::Instance();
  Hero* hero = gm ? gm->hero.Get() : nullptr;
  if (CharacterSkinController* skin = hero ? hero->characterSkinController.Get() : nullptr)
    if (CustomPartChangerCollection* part = skin->GetCustomPartChangerCollection(ui->targetGoodsType))
      part->RenewalPallet();
  ui->Renewal();
}

void SetDefaultPaletteSlot::OnPointerDown(rt::PointerEventData&) { ClickThis(); }
