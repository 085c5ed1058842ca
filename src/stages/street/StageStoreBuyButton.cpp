/*
 * Sells one item in two steps: a click checks stock and money and raises the question, and a yes
 * carries out the sale. Both steps read the saved count through the same clamp, which keeps it
 * within what the shelf can show. The redraw after a sale derives pictures, sold-out sign and
 * button from that count alone.
 */
#include "stages/street/StageStoreBuyButton.h"

#include "stage/items/ItemInformation.h"

#include <algorithm>

#include "core/LocalizationManager.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/ui/canvas.h"
#include "stage/hints/HintInformation.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemManager.h"
#include "ui/SelectPanel.h"

void StageStoreBuyButton::ObjectSet::SetActive(bool b) {
  for (auto& o : objects)
    if (o) o->SetActive(b);
}

void StageStoreBuyButton::ObjectSet::RtReflect(rt::TypeBuilder<ObjectSet>& b) { RT_FIELD(objects); }

RT_REGISTER(StageStoreBuyButton) {
  RT_FIELD(stageStoreUI);
  RT_FIELD(targetItem);
  RT_FIELD(price);
  RT_FIELD(goodsCountSaver);
  RT_FIELD(shelfGoods);
  RT_FIELD(soldOutObj);
  RT_FIELD(buttonObj);
  RT_FIELD(buyClip);
  RT_METHOD(ClickBuyButton);
  RT_METHOD(DoBuy);
  RT_METHOD(CheckHintPassThis);
}

void StageStoreBuyButton::DoInit() {
  if (!stageStoreUI) stageStoreUI = StageStoreUI::Find();
  if (saver_support::IsResetRequested()) goodsCountSaver.SetDefault();
  Renewal();
}

// A saved 5 with three picture sets gives 3, and a negative save gives 0. With no sets listed only
// the lower bound applies.
int StageStoreBuyButton::GetStock() {
  int n = goodsCountSaver.GetValue();
  // The shelf holds no more than it shows.
  if (!shelfGoods.empty()) n = std::min(n, static_cast<int>(shelfGoods.size()));
  return std::max(n, 0);
}

void StageStoreBuyButton::Renewal() {
  int stock = GetStock();
  // All sets go off before the first ones come back on: with three sets and a stock of 2, sets 0
  // and 1 show, so the last listed set is the first to vanish.
  for (auto& set : shelfGoods) set.SetActive(false);
  for (int k = 0; k < stock && k < static_cast<int>(shelfGoods.size()); ++k) shelfGoods[k].SetActive(true);
  bool soldOut = stock == 0;
  if (soldOutObj) soldOutObj->SetActive(soldOut);
  rt::GameObject* own = buttonObj ? buttonObj.Get() : gameObject();
  if (soldOut) own->SetActive(false);
}

void StageStoreBuyButton::ClickBuyButton() {
  StageStoreUI* holder = stageStoreUI.Get();
  if (!holder || GetStock() == 0) return;
  if (!holder->CanPay(price)) {
    holder->MakePopUpText(1.5f);
    return;
  }
  // The item name is set before the question text is fetched, since that text names the goods.
  if (LocalizationManager* lm = LocalizationManager::Instance()) lm->SetItemNameWithArticle(targetItem.Get());
  SelectPanel* box = UIManager::Question();
  if (box) {
    std::string text = LocalizationManager::Instance() ? LocalizationManager::Instance()->locale_QuestionBuy.GetLocalizedString() : "";
    // The yes arrives through a callback, so the callback holds a Ref and tests it instead of
    // using a bare this.
    rt::Ref<StageStoreBuyButton> self(this);
    box->OnPanel(
        text,
        [self] {
          if (self) self->DoBuy();
        },
        nullptr, true, true);
    // Under the rest of the interface, so that the got-item window a yes opens
    // shows above the closing box; the next opening puts the box back on top.
    if (rt::Canvas* root = box->myUiRoot.Get()) root->SetSortingOrder(kQuestionOrder);
  }
  SoundExtensions::PlayCommon(&SoundManager::colorButtonClip);
}

void StageStoreBuyButton::DoBuy() {
  StageStoreUI* holder = stageStoreUI.Get();
  // A second yes (or a shelf emptied meanwhile) sells nothing.
  if (!holder || GetStock() == 0) return;
  holder->Pay(price);
  if (ItemManager* im = ItemManager::Instance()) im->AddItemToHeroWithUI(targetItem.Get(), true);
  // Written from the clamped stock, so a saved 5 on a three-set shelf becomes 2 after one sale.
  // Renewal has to follow, because it reads this count.
  goodsCountSaver.SetValue(GetStock() - 1);
  Renewal();
  SoundExtensions::FilterPlay(buyClip);
}

StageStoreUI::StoreItemInformation* StageStoreBuyButton::GetSii() {
  return stageStoreUI ? stageStoreUI->FindSii(targetItem.Get()) : nullptr;
}

// The hint passes once the shelf is sold out.
void StageStoreBuyButton::CheckHintPassThis() { HintInformation::HintTriggerInformation::Answer(GetStock() == 0); }
