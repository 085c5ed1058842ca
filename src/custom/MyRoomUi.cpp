/*
 * Runs the personal-room editor: a row of category tabs, a grid of the owned goods of the chosen
 * tab, and placing mode for furniture. Choosing a tab or tapping a goods button first stores the
 * choice and then calls Renewal, which rebuilds the grid from that stored state. Renewal also
 * moves the marker, hands the goods to the colour window and restarts placing mode. Paint choices
 * are kept in the saved equip data, furniture choices in the tab.
 */
#include "custom/MyRoomUi.h"

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GoodsEquipInformation.h"
#include "core/PoolingManagerUIBase.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "core/UnitManager.h"
#include "custom/ColorSetWindow.h"
#include "custom/MyRoomCategoryButton.h"
#include "custom/MyRoomController.h"
#include "custom/MyRoomGoodsButton.h"
#include "custom/MyRoomTrashCan.h"
#include "custom/PaletteModeButton.h"
#include "custom/TutorialFurniture.h"
#include "engine/ui/rect_transform.h"
#include "stage/build/BuildDrag.h"
#include "stage/build/BuildObject.h"
#include "stage/hero/Hero.h"
#include "stage/touch/TouchController.h"
#include "title/TitleController.h"

RT_REGISTER(MyRoomUi) {
  RT_FIELD(myRoomCategoryButtons);
  RT_FIELD(myRoomController);
  RT_FIELD(myRoomGoodsButtonPoolManger);
  RT_FIELD(targetIconTrf);
  RT_FIELD(contentsTrf);
  RT_FIELD(myRoomTrashCan);
  RT_FIELD(paletteModeButton);
  RT_FIELD(colorSetWindow);
}

using MyRoomGoodsType = GoodsInformation::GoodsType;

// The title's start runs the grid once too; placing mode and the tutorial wait
// for room mode, so no tab order leaves the hero held by build mode.
bool MyRoomUi::InRoomMode() {
  GameManager* gm = GameManager::Instance();
  TitleController* tc = gm ? gm->titleController.Get() : nullptr;
  return tc && tc->titlePanelMode == TitleController::TitlePanelMode::RoomMode;
}

// The counter also advances over empty entries, so myIndex stays the tab's true place in the
// array.
void MyRoomUi::Init() {
  int i = 0;
  for (auto& b : myRoomCategoryButtons) {
    if (b) {
      b->myIndex = i;
      if (!b->myRoomUi) b->myRoomUi = this;
      b->SetIconInit();
    }
    ++i;
  }
  if (!myRoomCategoryButtons.empty() && myRoomCategoryButtons.front())
    SetTargetButton(myRoomCategoryButtons.front().Get());
}

MyRoomCategoryButton* MyRoomUi::GetButtonByType(MyRoomGoodsType goodsType) {
  for (auto& b : myRoomCategoryButtons)
    if (b && b->myGoodsType == goodsType) return b.Get();
  return nullptr;
}

// The target is stored first because Renewal reads it. The scroll position is reset here and not
// in Renewal, so tapping a goods button leaves the list where the player scrolled it.
void MyRoomUi::SetTargetButton(MyRoomCategoryButton* button) {
  if (!button) return;
  targetRoomCategoryButton = button;
  if (DataManager* dm = DataManager::Instance()) dm->SetIsNewGoodsGoodsType(button->myGoodsType, false);
  RenewalCategoryButtons();
  Renewal();
  ScrollCotentsPositionSet();
  if (CheckShowTutorialPanel())
    if (TutorialFurniture* t = myRoomController ? myRoomController->tutorialFurniture.Get() : nullptr) t->OnTutorialPanel();
}

// True only in room mode, with the tutorial neither showing nor seen, on a wall, ground or carpet
// tab, and when UnitManager confirms that type.
bool MyRoomUi::CheckShowTutorialPanel() {
  if (!InRoomMode()) return false;
  MyRoomCategoryButton* tab = targetRoomCategoryButton.Get();
  TutorialFurniture* t = myRoomController ? myRoomController->tutorialFurniture.Get() : nullptr;
  if (!tab || !t || t->isOn || t->IsSeen()) return false;
  MyRoomGoodsType type = tab->myGoodsType;
  if (type != MyRoomGoodsType::wallObject && type != MyRoomGoodsType::groundObject && type != MyRoomGoodsType::carpet)
    return false;
  UnitManager* um = UnitManager::Instance();
  return um && um->CheckBuildObjectGoodsType(type);
}

// Tabs with no owned goods are hidden and take up no place: n grows only for shown tabs. If the
// second of three is hidden, the third moves to start + 1 * gap.
void MyRoomUi::RenewalCategoryButtons() {
  int n = 0;
  for (auto& b : myRoomCategoryButtons) {
    if (!b) continue;
    bool has = GoodsInformation::CheckHaveGoodsType(b->myGoodsType);
    b->gameObject()->SetActive(has);
    if (!has) continue;
    if (rt::RectTransform* trf = b->Rect())
      trf->anchoredPosition = {categoryButtonStartPosi.x + categoryButtonGap.x * static_cast<float>(n),
                               categoryButtonStartPosi.y + categoryButtonGap.y * static_cast<float>(n)};
    b->Renewal();
    ++n;
  }
}

// Works out where a type's tab belongs by counting the owned types before it, so that tab need not
// be shown yet. A type that no tab has is placed after all the owned ones.
rt::Vec2 MyRoomUi::FindCategoryButtonPosition(MyRoomGoodsType goodsType) {
  int before = 0;
  rt::RectTransform* first = nullptr;
  for (auto& b : myRoomCategoryButtons) {
    if (!b) continue;
    if (!first) first = b->Rect();
    if (b->myGoodsType == goodsType) break;
    if (GoodsInformation::CheckHaveGoodsType(b->myGoodsType)) ++before;
  }
  if (!first) return {90, 160};
  // The first tab's place with its laid-out position taken back to the start.
  rt::Vec2 start = first->PlayAreaPivot();
  rt::Vec2 off = first->anchoredPosition - categoryButtonStartPosi;
  // The y signs are the reverse of x because play-area y runs against anchored y. A first tab
  // anchored 10 above the start has its play-area y raised by 10 to get back to it.
  start = {start.x - off.x, start.y + off.y};
  return {start.x + categoryButtonGap.x * static_cast<float>(before),
          start.y - categoryButtonGap.y * static_cast<float>(before)};
}

void MyRoomUi::MarkerAt(MyRoomGoodsButton* button) {
  rt::RectTransform* marker = targetIconTrf.Get();
  if (!marker) return;
  if (!button) {
    marker->gameObject()->SetActive(false);
    return;
  }
  marker->gameObject()->SetActive(true);
  marker->anchoredPosition = button->GetMyPosition();
}

// The goods are stored even while the window is closed; only an open window is redrawn.
void MyRoomUi::SetColorTarget(GoodsInformation* goods) {
  ColorSetWindow* w = colorSetWindow.Get();
  if (!w) return;
  w->targetColoringGoods = goods;
  if (w->isOn) w->Renewal();
}

// Refills the grid in sorting order with owned goods only, and looks for the tab's current choice
// along the way. If the choice is not among them, the first button takes its place.
void MyRoomUi::Renewal() {
  ++renewalCount;
  PoolingManagerUIBase* pool = myRoomGoodsButtonPoolManger.Get();
  if (pool) pool->ClearPopList();
  MyRoomCategoryButton* tab = targetRoomCategoryButton.Get();
  DataDictionary* dd = DataDictionary::Instance();
  auto* info = tab && dd ? dd->GetGoodsTypeInformation(tab->myGoodsType) : nullptr;
  int n = 0;
  bool found = false;
  MyRoomGoodsButton* firstButton = nullptr;
  if (info && pool)
    for (auto& ref : info->sortingList) {
      GoodsInformation* g = ref.Get();
      if (!g || !g->CheckHaveThis()) continue;
      auto* button = pool->PopObject<MyRoomGoodsButton>();
      // When the pool has no button to give, the fill ends early and n counts just the buttons
      // placed.
      if (!button) break;
      if (!button->myRoomUi) button->myRoomUi = this;
      button->myIndex = n;
      button->myGoodsId = g->myGoodsId;
      button->Obj()->SetName(g->myGoodsId);  // found by the goods it shows
      button->Obj()->SetActive(true);
      if (!firstButton) firstButton = button;
      // The comparison reads the button's myRoomUi and myGoodsId, so both are set above. The new
      // flag is cleared before the button's Renewal, which then draws it without the mark.
      if (button->CheckThisTarget()) {
        found = true;
        MarkerAt(button);
        g->isNewGoodsSaver.SetValue(false);
        SetColorTarget(g);
        tab->SetIcon(g);
      }
      button->Renewal();
      ++n;
    }
  shownButtonCount = n;
  // Reached when nothing is chosen yet or the chosen goods are not shown. On a paint tab this
  // moves the marker but leaves the equipped paint as it is.
  if (!found) {
    if (firstButton) {
      MarkerAt(firstButton);
      GoodsInformation* g = firstButton->GetMyGoodsInformation();
      if (tab) tab->selectedGoodsId = firstButton->myGoodsId;
      if (g) g->isNewGoodsSaver.SetValue(false);
      // This button was already drawn in the loop, so it is drawn again to drop its new mark.
      firstButton->Renewal();
      SetColorTarget(g);
    } else {
      MarkerAt(nullptr);
      // With no id left, GetTargetBuild returns null and placing mode stays off.
      if (tab) tab->selectedGoodsId.clear();
    }
  }
  ScrollContentsSizeSet();
  // Placing mode is ended first in every case: a switch to a paint tab must leave it, and a switch
  // between furniture tabs must start afresh with the new piece.
  BuildModeOff();
  if (tab && !tab->IsPaintTab()) BuildModeOn();
  if (PaletteModeButton* p = paletteModeButton.Get())
    p->gameObject()->SetActive(GoodsInformation::CheckHaveGoodsType(MyRoomGoodsType::clothColor));
}

// Rows are rounded up. With xlength 7, 8 goods make (8 + 6) / 7 = 2 rows and a height of 1 + 46 =
// 47; 22 goods make 4 rows and 1 + 92 + 2 = 95.
float MyRoomUi::GridHeight(int n) {
  if (n <= 0) return 0;
  int rows = (n + xlength - 1) / xlength;
  return 1.0f + 23.0f * static_cast<float>(rows) + (rows >= 4 ? 2.0f : 0.0f);
}

void MyRoomUi::ScrollContentsSizeSet() {
  if (rt::RectTransform* c = contentsTrf.Get()) c->sizeDelta.y = GridHeight(shownButtonCount);
}

void MyRoomUi::ScrollCotentsPositionSet() {
  if (rt::RectTransform* c = contentsTrf.Get()) c->anchoredPosition = {0, 0};
}

// Returns the template of the chosen goods, not a placed piece; null when nothing is chosen or the
// goods cannot be built.
BuildObject* MyRoomUi::GetTargetBuild() {
  MyRoomCategoryButton* tab = targetRoomCategoryButton.Get();
  if (!tab || tab->selectedGoodsId.empty()) return nullptr;
  DataDictionary* dd = DataDictionary::Instance();
  GoodsInformation* g = dd ? dd->GetGoodsInformationById(tab->selectedGoodsId) : nullptr;
  return g ? g->myBuildObject.Get() : nullptr;
}

void MyRoomUi::BuildModeOn() {
  if (!InRoomMode()) return;
  MyRoomCategoryButton* tab = targetRoomCategoryButton.Get();
  BuildObject* tmpl = GetTargetBuild();
  TouchController* tc = TouchController::Instance();
  if (!tab || !tmpl || !tc) return;
  // The callback fetches the controller again when it runs, so it holds no pointer that could
  // outlive it.
  tc->BuildModeOn(tmpl, kBuildPivot, kBuildSize, [] {
    if (TouchController* t = TouchController::Instance()) t->SetTile();
  }, nullptr, -1);
  // Only ground pieces switch on the hero's buildDrag; BuildModeOff switches it off for every tab
  // type.
  if (tab->myGoodsType == MyRoomGoodsType::groundObject) {
    GameManager* gm = GameManager::Instance();
    Hero* hero = gm ? gm->hero.Get() : nullptr;
    if (hero && hero->buildDrag) hero->buildDrag->SetActive(true);
  }
}

void MyRoomUi::BuildModeOff() {
  if (TouchController* tc = TouchController::Instance()) tc->BuildModeOff();
  GameManager* gm = GameManager::Instance();
  Hero* hero = gm ? gm->hero.Get() : nullptr;
  if (hero && hero->buildDrag) hero->buildDrag->SetActive(false);
}

// The choice must be stored before Renewal, which finds the chosen button by comparing against it.
// Tapping the button already chosen runs the same path again.
void MyRoomUi::ClickGoodsButton(MyRoomGoodsButton* button) {
  MyRoomCategoryButton* tab = targetRoomCategoryButton.Get();
  if (!button || !tab) return;
  if (tab->IsPaintTab()) {
    if (DataManager* dm = DataManager::Instance())
      if (GoodsEquipInformation* eq = dm->GetGoodsEquipInformation(tab->myGoodsType)) eq->SaveGoodsId(button->myGoodsId, true);
  } else {
    tab->selectedGoodsId = button->myGoodsId;
  }
  Renewal();
  RenewalCategoryButtons();
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

void MyRoomUi::ColorWindowOffWithRoomModeOff() {
  ColorSetWindow* w = colorSetWindow.Get();
  // With the window already closed, the palette button is left untouched.
  if (!w || !w->isOn) return;
  w->SetOn(false);
  if (paletteModeButton) paletteModeButton->SetUp(true);
}
