/*
 * Runs one goods-type tab of the room editor: its raised or pressed look, its icon with palette
 * dots, its new mark and its tap. The open tab is recorded in the shared MyRoomUi, and each tab
 * finds out whether it is selected by comparing itself with that target. Paint tabs show the
 * equipped goods, while the others show the first owned goods in sorting order.
 */
#include "custom/MyRoomCategoryButton.h"

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GoodsEquipInformation.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "core/TilePaintInformation.h"
#include "custom/MyRoomUi.h"
#include "custom/PaletteDots.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "stage/build/BuildObject.h"
#include "stage/build/BuildObjectSkinController.h"

RT_REGISTER(MyRoomCategoryButton) {
  RT_FIELD(myRtrf);
  RT_FIELD(myRoomUi);
  RT_FIELD(myGoodsType);
  RT_FIELD(newIcon);
  RT_FIELD(myImg);
  RT_FIELD(iconImg);
  RT_FIELD(paletteIconImgs);
  RT_FIELD(iconTrf);
  RT_FIELD(upSprite);
  RT_FIELD(downSprite);
}

void MyRoomCategoryButton::Awake() { TakeOrigin(); }

// Stores the icon's resting position once. The look methods call this too, so they work even
// before Awake has run. Taking it again after SetDown would make the shifted position the new
// rest.
void MyRoomCategoryButton::TakeOrigin() {
  if (originTaken || !iconTrf) return;
  originPosition = iconTrf->anchoredPosition;
  originTaken = true;
}

rt::RectTransform* MyRoomCategoryButton::Rect() const {
  return myRtrf ? myRtrf.Get() : gameObject()->GetComponent<rt::RectTransform>();
}

bool MyRoomCategoryButton::IsPaintTab() const {
  return myGoodsType == GoodsInformation::GoodsType::groundTile || myGoodsType == GoodsInformation::GoodsType::wallTile;
}

bool MyRoomCategoryButton::IsSelected() const {
  return myRoomUi && myRoomUi->targetRoomCategoryButton.Get() == this;
}

GoodsInformation* MyRoomCategoryButton::FirstOwnedGoods() const {
  DataDictionary* dd = DataDictionary::Instance();
  auto* info = dd ? dd->GetGoodsTypeInformation(myGoodsType) : nullptr;
  if (!info) return nullptr;
  for (auto& g : info->sortingList)
    if (g && g->CheckHaveThis()) return g.Get();
  return nullptr;
}

namespace {
// The colour slots a room item has: its furniture's or its paint's.
int MyRoomTabSlotCount(GoodsInformation* g) {
  // A missing paint, build object or skin controller counts as 0 slots, so the icon simply gets no
  // dots.
  if (!g) return 0;
  if (g->CheckThisTileObject()) return g->myTilePaint ? static_cast<int>(g->myTilePaint->defaultColorGradations.size()) : 0;
  BuildObject* bo = g->myBuildObject.Get();
  BuildObjectSkinController* skin = bo ? bo->buildObjectSkinController.Get() : nullptr;
  return skin ? static_cast<int>(skin->defaultColorGradations.size()) : 0;
}
}  // namespace

void MyRoomCategoryButton::Renewal() {
  TakeOrigin();
  if (IsSelected())
    SetDown();
  else
    SetUp();
  // A paint tab reloads its icon on every renewal to follow the equipped goods. Other tabs fill
  // only an icon without a sprite, so one set earlier through SetIcon stays.
  if (IsPaintTab()) {
    DataManager* dm = DataManager::Instance();
    GoodsEquipInformation* eq = dm ? dm->GetGoodsEquipInformation(myGoodsType) : nullptr;
    SetIcon(eq ? eq->GetGoodsInformation() : nullptr);
  } else if (!iconImg || !iconImg->sprite) {
    if (GoodsInformation* g = FirstOwnedGoods()) {
      selectedGoodsId = g->myGoodsId;
      SetIcon(g);
    }
  }
  DataManager* dm = DataManager::Instance();
  if (newIcon) newIcon->SetActive(dm && dm->GetIsNewGoodsGoodsType(myGoodsType));
}

void MyRoomCategoryButton::SetIcon(GoodsInformation* goods) {
  // Dots go off before the null check, so null goods keep the old sprite but lose its dots. Going
  // from an item with 3 slots to one with 1 leaves only dot 0 to set.
  PaletteIconOff();
  if (!goods) return;
  if (iconImg) iconImg->SetSprite(goods->myIcon);
  if (!goods->CheckThisRealColoringObject()) return;
  int n = MyRoomTabSlotCount(goods);
  for (int i = 0; i < n; ++i) PaletteIconOn(i, goods->GetPaletteId(i));
}

// Unlike Renewal, this replaces the icon of a non-paint tab even when it already has a sprite.
void MyRoomCategoryButton::SetIconInit() {
  if (IsPaintTab()) {
    DataManager* dm = DataManager::Instance();
    GoodsEquipInformation* eq = dm ? dm->GetGoodsEquipInformation(myGoodsType) : nullptr;
    SetIcon(eq ? eq->GetGoodsInformation() : nullptr);
    return;
  }
  GoodsInformation* g = FirstOwnedGoods();
  if (!g) return;  // nothing owned: left as it is
  selectedGoodsId = g->myGoodsId;
  SetIcon(g);
}

void MyRoomCategoryButton::SetUp() {
  TakeOrigin();
  if (myImg && upSprite) myImg->SetSprite(upSprite);
  if (iconTrf) iconTrf->anchoredPosition = originPosition;
}

void MyRoomCategoryButton::SetDown() {
  TakeOrigin();
  if (myImg && downSprite) myImg->SetSprite(downSprite);
  // The shift is added to the stored origin, not to the current position, so repeated calls do not
  // add up: origin y 10 with a shift of -2 gives 8 each time.
  if (iconTrf) iconTrf->anchoredPosition = {originPosition.x + kIconDownValue.x, originPosition.y + kIconDownValue.y};
}

void MyRoomCategoryButton::PaletteIconOn(int i, const std::string& paletteId) {
  palette_dots::On(paletteIconImgs, i, paletteId);
}

void MyRoomCategoryButton::PaletteIconOff() { palette_dots::Off(paletteIconImgs); }

void MyRoomCategoryButton::OnPointerClick(rt::PointerEventData&) {
  MyRoomUi* ui = myRoomUi.Get();
  // Every tap answers: a tap on the open tab is the click sound alone.
  if (!ui || IsSelected()) {
    SoundExtensions::PlayCommon(&SoundManager::tapClip);
    return;
  }
  // Reached only when another tab, or none, is the target.
  ui->SetTargetButton(this);
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}
