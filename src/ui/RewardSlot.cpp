/*
 * Shows one entry of the clear panel's reward list and turns a tap into a question about visiting
 * the screen that matches it. The slot holds only an index: the record is fetched from the panel
 * whenever it is needed, so Renewal and ClickThis follow the list as it is at that moment. A yes
 * is passed on to the panel's RewardClick.
 */
#include "ui/RewardSlot.h"

#include "core/GoodsInformation.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "core/RewardGoodsInformation.h"
#include "stage/hud/UIManager.h"
#include "ui/SelectPanel.h"
#include "ui/StageClearPanel.h"

RT_REGISTER(RewardSlot) {
  b.Base<PoolingObjectUIBase>();
  RT_FIELD(stageClearPanel);
  RT_FIELD(myCg);
  RT_FIELD(myIcon);
  RT_METHOD(ClickThis);
}

RewardGoodsInformation* RewardSlot::GetMyRewardGoodsInfo() {
  StageClearPanel* panel = stageClearPanel.Get();
  // A missing panel or an index outside the list gives null, which callers treat as no reward.
  if (!panel || myIndex < 0 || myIndex >= static_cast<int>(panel->targetRewardList.size())) return nullptr;
  return panel->targetRewardList[myIndex];
}

rt::SpritePtr RewardSlot::IconFor(const RewardGoodsInformation& record, const RandomBoxSprites* boxes) {
  // Tested first because a random reward is drawn as a box, whatever its goods reference holds.
  if (record.isRandom) {
    if (!boxes) return nullptr;
    return record.rewardGoodsCategory == RewardGoodsInformation::RewardGoodsCategory::MyRoom ? boxes->randomBoxMyRoomIcon
                                                                                            : boxes->randomBoxDressIcon;
  }
  GoodsInformation* g = record.goodsInformation.Get();
  return g ? g->myIcon : nullptr;
}

void RewardSlot::Renewal() {
  Obj()->SetActive(true);
  RewardGoodsInformation* record = GetMyRewardGoodsInfo();
  UIManager* ui = UIManager::Instance();
  rt::SpritePtr icon = record ? IconFor(*record, ui ? &ui->randomBoxSprites : nullptr) : nullptr;
  if (!myIcon) return;
  // A reward without a picture keeps the slot frame rather than showing nothing.
  if (icon) myIcon->SetSprite(icon);
  if (myIcon->sprite) myIcon->SetNativeSize();
}

void RewardSlot::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

void RewardSlot::ClickThis() {
  // Taps on a slot that is fully transparent are dropped.
  if (myCg && myCg->alpha <= 0) return;
  RewardGoodsInformation* record = GetMyRewardGoodsInfo();
  StageClearPanel* panel = stageClearPanel.Get();
  SelectPanel* box = SelectPanel::Find();
  if (!record || !panel || !box) return;
  // A random reward is judged by its category, a fixed one by its goods; a fixed one without goods
  // gets the dress question.
  bool room = record->isRandom ? record->rewardGoodsCategory == RewardGoodsInformation::RewardGoodsCategory::MyRoom
                               : (record->goodsInformation && record->goodsInformation->CheckThisRoomObject());
  const rt::LocalizedString& q = room ? panel->locale_askGoToCustomRoom : panel->locale_askGoToCustomDress;
  rt::Ref<StageClearPanel> panelRef(panel);
  // Copied, so the question keeps its reward even if this slot is given another index while the
  // box is open.
  int index = myIndex;
  // The box stays open on "yes"; the panel lets only the first yes (or button)
  // through. The record is looked up again on "yes": the stage may be gone by then.
  box->OnPanel(
      q.GetLocalizedString(),
      [panelRef, index] {
        StageClearPanel* p = panelRef.Get();
        if (p && index >= 0 && index < static_cast<int>(p->targetRewardList.size()))
          p->RewardClick(p->targetRewardList[index]);
      },
      {}, false, true);
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->tapClip);
}
