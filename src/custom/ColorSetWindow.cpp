/*
 * Lets the player pick one colour slot of an item and give it an owned palette or its default
 * colours. Renewal reads targetColoringGoods, fits the chosen slot to it, refills the pooled
 * palette buttons and places the mark. Tab clicks arrive at SetTargetCategoryButton, cell clicks
 * at ApplyPalette or ApplyDefault, which store the palette id, recolour what is on screen, renew
 * the page behind and finish with Renewal here. isOn is the wanted state; the object itself stays
 * active until the closing move has ended.
 */
#include "custom/ColorSetWindow.h"

#include <cmath>

#include "core/CostumeInformation.h"
#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/PoolingManagerUIBase.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "core/TilePaintInformation.h"
#include "custom/ColorSetParts.h"
#include "custom/DressRoomUI.h"
#include "custom/MyRoomUi.h"
#include "engine/ui/rect_transform.h"
#include "stage/build/BuildObject.h"
#include "stage/build/BuildObjectSkinController.h"
#include "stage/hero/CharacterSkinController.h"
#include "stage/hero/Hero.h"
#include "title/TitleController.h"
#include "ui/UiTween.h"

RT_REGISTER(ColorSetWindow) {
  RT_FIELD(myRtrf);
  RT_FIELD(onPosition);
  RT_FIELD(offPosition);
  RT_FIELD(colorSetCategoryButtons);
  RT_FIELD(buttonPoolingManager);
  RT_FIELD(targetIconTrf);
  RT_FIELD(setDefaultPaletteSlot2);
  RT_FIELD(contentsTrf);
  RT_FIELD(cantUsePanel);
  RT_FIELD(titleController);
  RT_METHOD(SetOff2);
}

namespace color_set_window {

using G = GoodsInformation::GoodsType;

BuildObjectSkinController* SkinOf(GoodsInformation* g) {
  BuildObject* bo = g ? g->myBuildObject.Get() : nullptr;
  return bo ? bo->buildObjectSkinController.Get() : nullptr;
}

// The goods the hero wears of the item's type (the item itself when no record says).
GoodsInformation* WornOfType(GoodsInformation* g) {
  DataManager* dm = DataManager::Instance();
  GoodsEquipInformation* e = dm && g ? dm->GetGoodsEquipInformation(g->myGoodsType) : nullptr;
  GoodsInformation* worn = e ? e->GetGoodsInformation() : nullptr;
  return worn ? worn : g;
}

CustomPartChangerCollection* HeroPart(G type) {
  GameManager* gm = GameManager::Instance();
  Hero* hero = gm ? gm->hero.Get() : nullptr;
  CharacterSkinController* skin = hero ? hero->characterSkinController.Get() : nullptr;
  return skin ? skin->GetCustomPartChangerCollection(type) : nullptr;
}

TitleController* Title(const ColorSetWindow& w) {
  // A controller set in the scene goes first; the static lookup is the fallback. The result may be
  // null, which AfterApply allows for.
  if (w.titleController) return w.titleController.Get();
  return GoodsInformation::TitleModeController();
}

void PlayTap() { SoundExtensions::PlayCommon(&SoundManager::tapClip); }

}  // namespace color_set_window

void ColorSetWindow::Init() {
  if (myRtrf) {
    // A move still running would carry the window away from offPosition again.
    UiTween::Kill(myRtrf.Get());
    myRtrf->anchoredPosition = offPosition;
  }
  isOn = false;
  if (myRtrf) myRtrf->gameObject()->SetActive(false);
  if (!colorSetCategoryButtons.empty()) SetTargetCategoryButton(colorSetCategoryButtons.front().Get());
}

void ColorSetWindow::SetOn() {
  // Filled before it is shown, so the previous item's tabs and palettes do not flash up.
  Renewal();
  isOn = true;
  if (myRtrf) {
    myRtrf->gameObject()->SetActive(true);
    UiTween::Kill(myRtrf.Get());
    UiTween::AnchorPos(myRtrf.Get(), onPosition, 0.3f);
  }
  ScrollCotentsPositionSet();
}

void ColorSetWindow::SetOff(float delay) {
  isOn = false;
  if (!myRtrf) return;
  UiTween::Kill(myRtrf.Get());
  rt::Ref<ColorSetWindow> self(this);
  UiTween::AnchorPos(myRtrf.Get(), offPosition, 0.3f).SetDelay(delay).OnComplete([self] {
    // Opened again during the move: it stays.
    if (self && !self->isOn && self->myRtrf) self->myRtrf->gameObject()->SetActive(false);
  });
}

void ColorSetWindow::SetOff2() {
  isOn = false;
  if (!myRtrf) return;
  UiTween::Kill(myRtrf.Get());
  rt::Ref<ColorSetWindow> self(this);
  // Closes without a delay and more slowly than SetOff; InBack draws the window slightly the other
  // way before it leaves.
  UiTween::AnchorPos(myRtrf.Get(), offPosition, 0.4f).SetEase(rt::Ease::InBack).OnComplete([self] {
    if (self && !self->isOn && self->myRtrf) self->myRtrf->gameObject()->SetActive(false);
  });
}

void ColorSetWindow::SetTargetCategoryButton(ColorSetCategoryButton* button) {
  targetColorSetCategoryButton = button;
  // A null button clears the tab but keeps the slot number, from which CategoryButtonsRenewal can
  // find a tab again.
  if (button) targetPaletteSlotIndex = button->targetPaletteIndex;
  ScrollCotentsPositionSet();
}

// Missing data or a type without slots counts as 1, which keeps the first tab visible. An empty
// colour list gives 0: all tabs are hidden and CanApply refuses.
int ColorSetWindow::PaletteSlotCount(GoodsInformation* g) {
  if (!g) return 1;
  if (g->CheckThisCostumeObject()) {
    CostumeInformation* c = g->myCostumeInformation.Get();
    return c ? static_cast<int>(c->defaultColorGradations.size()) : 1;
  }
  if (g->CheckThisBuildObject()) {
    BuildObjectSkinController* skin = color_set_window::SkinOf(g);
    return skin ? static_cast<int>(skin->defaultColorGradations.size()) : 1;
  }
  if (g->CheckThisTileObject()) {
    TilePaintInformation* paint = g->myTilePaint.Get();
    return paint ? static_cast<int>(paint->defaultColorGradations.size()) : 1;
  }
  return 1;
}

std::string ColorSetWindow::SlotPaletteId(GoodsInformation* g, int slot) {
  if (!g) return {};
  // A costume's palette is read from the worn goods of its type, the same goods that ApplyPalette
  // writes to, so tabs and mark agree with the hero even when another item is the target.
  if (g->CheckThisCostumeObject()) return color_set_window::WornOfType(g)->GetPaletteId(slot);
  return g->GetPaletteId(slot);
}

rt::Vec2 ColorSetWindow::CellPosition(int cell) {
  // Fills row by row with y going down: if xlength were 5, cell 7 would be column 2 of row 1, at
  // (2 x kGap, -kGap).
  return {kGap * static_cast<float>(cell % xlength), -kGap * static_cast<float>(cell / xlength)};
}

float ColorSetWindow::ContentHeight(int paletteCount) {
  // The + 1 is the default cell, and xlength - 1 rounds the division up. With 5 columns, 4
  // palettes give 9 / 5 = 1 row and 5 palettes give 10 / 5 = 2.
  int rows = (paletteCount + 1 + xlength - 1) / xlength;
  return 3 + kGap * static_cast<float>(rows);
}

bool ColorSetWindow::CheckCanColoring() const {
  GoodsInformation* g = targetColoringGoods.Get();
  return g && g->CheckThisRealColoringObject();
}

bool ColorSetWindow::CheckHavePalette() { return GoodsInformation::CheckHaveGoodsType(GoodsInformation::GoodsType::clothColor); }

void ColorSetWindow::CategoryButtonsRenewal() {
  int n = PaletteSlotCount(targetColoringGoods.Get());
  // The slot number leads and the tab follows, so a chosen slot survives a change of item when the
  // new one has it too.
  if (targetPaletteSlotIndex < n && targetPaletteSlotIndex >= 0 &&
      targetPaletteSlotIndex < static_cast<int>(colorSetCategoryButtons.size())) {
    if (ColorSetCategoryButton* b = colorSetCategoryButtons[static_cast<size_t>(targetPaletteSlotIndex)].Get()) {
      targetColorSetCategoryButton = b;
      b->SetActive(true);
    }
  } else if (!colorSetCategoryButtons.empty()) {
    // A slot the new item does not have: back to its first.
    SetTargetCategoryButton(colorSetCategoryButtons.front().Get());
  }
  for (size_t i = 0; i < colorSetCategoryButtons.size(); ++i) {
    ColorSetCategoryButton* b = colorSetCategoryButtons[i].Get();
    if (!b) continue;
    // Goes by place in the list, as the lookup above does, so the tabs must be listed in slot
    // order.
    bool shown = static_cast<int>(i) < n;
    b->gameObject()->SetActive(shown);
    if (shown) b->Renewal();
  }
}

void ColorSetWindow::Renewal() {
  // Comes first because it may reset targetPaletteSlotIndex, which CheckThisTarget reads for each
  // button below.
  CategoryButtonsRenewal();
  bool canColour = CheckCanColoring();
  bool marked = false;
  int count = 0;
  if (PoolingManagerUIBase* pool = buttonPoolingManager.Get()) {
    pool->ClearPopList();
    DataDictionary* dd = DataDictionary::Instance();
    auto* info = dd ? dd->GetGoodsTypeInformation(GoodsInformation::GoodsType::clothColor) : nullptr;
    if (info)
      for (auto& ref : info->sortingList) {
        GoodsInformation* palette = ref.Get();
        if (!palette || !palette->CheckHaveThis()) continue;
        auto* button = pool->PopObject<ColorGoodsButton>();
        if (!button) break;
        button->colorSetWindow = this;
        // Advances only for owned palettes, so skipped ones leave no holes in the grid.
        button->myIndex = count++;
        button->myGoodsId = palette->myGoodsId;
        button->Obj()->SetActive(true);
        button->Renewal();
        if (canColour && button->CheckThisTarget() && targetIconTrf) {
          targetIconTrf->anchoredPosition = button->GetMyPosition();
          marked = true;
        }
      }
  }
  // Without a match, or when the item cannot be coloured, the mark rests on the default-colours
  // cell.
  if (!marked && targetIconTrf) targetIconTrf->anchoredPosition = CellPosition(0);
  if (SetDefaultPaletteSlot2* cell = setDefaultPaletteSlot2.Get())
    if (cell->myTrf) cell->myTrf->anchoredPosition = CellPosition(0);
  // Has to follow the loop, since the height comes from the number of buttons taken from the pool.
  ScrollContentsSizeSet();
  if (cantUsePanel) cantUsePanel->SetActive(!canColour);
}

void ColorSetWindow::ScrollContentsSizeSet() {
  int n = 0;
  if (buttonPoolingManager) n = static_cast<int>(buttonPoolingManager->popList.size());
  if (contentsTrf) contentsTrf->sizeDelta.y = ContentHeight(n);
}

void ColorSetWindow::ScrollCotentsPositionSet() {
  if (contentsTrf) contentsTrf->anchoredPosition = {0, 0};
}

// Both apply methods rely on this check, as they pass the slot on to the item without testing it
// again.
bool ColorSetWindow::CanApply() const {
  GoodsInformation* g = targetColoringGoods.Get();
  return g && g->CheckThisRealColoringObject() && targetPaletteSlotIndex >= 0 &&
         targetPaletteSlotIndex < PaletteSlotCount(g);
}

// Expects a target that is not null. Costumes are recoloured here, through the hero's part,
// because the apply methods only store their id; furniture and tiles already have their colours
// and need just the room page renewed.
void ColorSetWindow::AfterApply(GoodsInformation* target) {
  TitleController* tc = color_set_window::Title(*this);
  if (target->CheckThisCostumeObject()) {
    if (CustomPartChangerCollection* part = color_set_window::HeroPart(target->myGoodsType)) part->RenewalPallet();
    if (DressRoomUI* dress = tc ? tc->dressRoomUI.Get() : nullptr) dress->Renewal();
  } else if (MyRoomUi* room = tc ? tc->myRoomUi.Get() : nullptr) {
    room->Renewal();
  }
}

void ColorSetWindow::ApplyPalette(GoodsInformation* palette) {
  if (!palette || !CanApply()) return;
  GoodsInformation* target = targetColoringGoods.Get();
  int s = targetPaletteSlotIndex;
  if (target->CheckThisBuildObject()) {
    if (BuildObjectSkinController* skin = color_set_window::SkinOf(target)) {
      // Two separate steps: the id is what SlotPaletteId can report later, the colouring is what
      // changes the picture now.
      skin->SetPaletteId(s, palette->myGoodsId);
      skin->ColoringPalette(s, palette->colorGradation);
    }
  } else if (target->CheckThisTileObject()) {
    if (TilePaintInformation* paint = target->myTilePaint.Get()) {
      // LoadColor is given no palette, so the id has to be stored before it.
      paint->SetPaletteId(s, palette->myGoodsId);
      paint->LoadColor();
    }
  } else {
    color_set_window::WornOfType(target)->SetPaletteId(s, palette->myGoodsId);
  }
  AfterApply(target);
  // Cleared before Renewal, so the button's new badge disappears in the same pass.
  palette->isNewGoodsSaver.SetValue(false);
  Renewal();
  color_set_window::PlayTap();
}

// Takes the same three branches as ApplyPalette but clears the slot's id. Furniture and tiles
// return to their default colours directly; a costume waits for AfterApply.
void ColorSetWindow::ApplyDefault() {
  if (!CanApply()) return;
  GoodsInformation* target = targetColoringGoods.Get();
  int s = targetPaletteSlotIndex;
  if (target->CheckThisBuildObject()) {
    if (BuildObjectSkinController* skin = color_set_window::SkinOf(target)) {
      skin->SetPaletteId(s, "");
      skin->ColoringDefault(s);
    }
  } else if (target->CheckThisTileObject()) {
    if (TilePaintInformation* paint = target->myTilePaint.Get()) {
      paint->SetPaletteId(s, "");
      paint->ColoringDefault(s);
    }
  } else {
    color_set_window::WornOfType(target)->SetPaletteId(s, "");
  }
  AfterApply(target);
  Renewal();
  color_set_window::PlayTap();
}
