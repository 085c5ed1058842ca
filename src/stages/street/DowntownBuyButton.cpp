/*
 * Sells one suit for the stage's money and keeps the sale in a saved flag that also decides which
 * objects are shown. A tap enters ClickThis, which tests the flag and the balance and then asks a
 * question; a yes runs DoBuy, which tests both again before it marks the sale, grants the goods
 * and takes the price. DoInit rebuilds the look from the flag at start. In a speed run the hero is
 * also dressed, at the purchase and again on a later start.
 */
#include "stages/street/DowntownBuyButton.h"

#include "core/CostumeInformation.h"
#include "core/GameManager.h"
#include "core/GoodsInformation.h"
#include "core/LocalizationManager.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/ui/text.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hero/CharacterSkinController.h"
#include "stage/hero/Hero.h"
#include "stage/hud/UIManager.h"
#include "stages/street/StageDowntown.h"
#include "stages/street/StageStoreUI.h"
#include "ui/SelectPanel.h"

RT_REGISTER(DowntownBuyButton) {
  RT_FIELD(stageDowntown);
  RT_FIELD(myText);
  RT_FIELD(price);
  RT_FIELD(myGoodsInformation);
  RT_FIELD(soldOutObj);
  RT_FIELD(buyButtonObj);
  RT_FIELD(fieldObjs);
  RT_FIELD(isSoldOutSaver);
  RT_FIELD(buyClip);
  RT_METHOD(ClickThis);
  RT_METHOD(DoBuy);
  RT_METHOD(ClickBuyDialouge);
}

namespace {
// Prefers the store UI set on the stage and otherwise looks one up, so a button without a stage
// can still charge. The result can be null, which both callers treat as unable to pay.
StageStoreUI* DowntownMoney(StageDowntown* stage) {
  if (stage && stage->stageStoreUI) return stage->stageStoreUI.Get();
  return StageStoreUI::Find();
}

bool DowntownIsSpeedRun() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->playMode == GameManager::PlayMode::SpeedRun;
}
}  // namespace

void DowntownBuyButton::DoInit() {
  // The reset has to come before the flag is read, or the objects would be set from the old sale.
  if (saver_support::IsResetRequested()) isSoldOutSaver.SetDefault();
  SetSoldOut(isSoldOutSaver.GetValue());
  // A speed run has no dress room: a restart after the purchase puts the
  // bought suit on again, or the club door could never be passed.
  if (IsSoldOut() && DowntownIsSpeedRun()) WearForThisPlay();
  if (myText && myGoodsInformation) myText->SetText(myGoodsInformation->GetGoodsName());
}

void DowntownBuyButton::WearForThisPlay() {
  GoodsInformation* goods = myGoodsInformation.Get();
  Hero* hero = Hero::Get();
  CharacterSkinController* skin = hero ? hero->characterSkinController.Get() : nullptr;
  // Both the goods and the hero's skin controller are needed; without either the hero keeps his
  // present looks.
  if (!goods || !skin) return;
  // The saved equipment stays as it was: only the hero's looks change.
  skin->dressCustomPartChangerCollection.SetSpriteChangers(goods);
  if (CostumeInformation* costume = goods->myCostumeInformation.Get()) costume->SetDefaultColor();
  skin->RenewalCloak(goods);
}

// Switches objects only and leaves the saved flag alone, so a caller that makes a sale must write
// the flag itself. The sold-out object is active exactly when the buy button and the field objects
// are not.
void DowntownBuyButton::SetSoldOut(bool b) {
  if (soldOutObj) soldOutObj->SetActive(b);
  if (buyButtonObj) buyButtonObj->SetActive(!b);
  for (auto& o : fieldObjs)
    if (o) o->SetActive(!b);
}

void DowntownBuyButton::ClickThis() {
  if (IsSoldOut()) return;
  StageDowntown* stage = stageDowntown.Get();
  StageStoreUI* money = DowntownMoney(stage);
  // With no store UI the tap ends like one with too little money: the error sound plays, and the
  // dialogue too if there is a stage.
  if (!money || !money->CanPay(price)) {
    if (stage) DialougeStatic::PlayThis(stage->lackDialouge, nullptr, true);
    SoundExtensions::PlayCommon(&SoundManager::errorClip);
    return;
  }
  LocalizationManager* lm = LocalizationManager::Instance();
  if (lm) {
    // These variables are set before the question is fetched below, so their values are in place
    // when its text is read.
    lm->SetGlobalVariable("itemName", myGoodsInformation ? myGoodsInformation->GetGoodsName() : std::string());
    lm->SetGlobalVariable("article", "a ");
  }
  if (SelectPanel* box = UIManager::Question()) {
    std::string text = lm ? lm->locale_QuestionBuy.GetLocalizedString() : std::string();
    // The answer arrives after this method has returned, so the callback tests a Ref instead of
    // relying on a raw this.
    rt::Ref<DowntownBuyButton> self(this);
    box->OnPanel(
        text,
        [self] {
          if (self) self->DoBuy();
        },
        nullptr, true, true);
  }
  SoundExtensions::PlayCommon(&SoundManager::colorButtonClip);
}

void DowntownBuyButton::DoBuy() {
  // A second yes (or a purchase already made) sells nothing and takes no money.
  if (IsSoldOut()) return;
  StageDowntown* stage = stageDowntown.Get();
  StageStoreUI* money = DowntownMoney(stage);
  // Money may have been spent between the question and the answer, so the earlier balance test is
  // not enough.
  if (!money || !money->CanPay(price)) return;
  isSoldOutSaver.SetValue(true);
  SetSoldOut(true);
  GoodsInformation* goods = myGoodsInformation.Get();
  if (goods && !goods->CheckHaveThis()) goods->AddHaveThis(true);
  if (DowntownIsSpeedRun()) {
    WearForThisPlay();
    if (stage) DialougeStatic::PlayThis(stage->buyDialougeSpeedRun, nullptr, true);
  } else if (stage) {
    DialougeStatic::PlayThis(stage->buyDialouge, nullptr, true);
  }
  money->Pay(price);
  SoundExtensions::FilterPlay(buyClip);
}

void DowntownBuyButton::ClickBuyDialouge() {
  UIManager* ui = UIManager::Instance();
  DialogueTextPanel* box = ui ? ui->dialogueTextPanel.Get() : nullptr;
  // A dialogue that is already running is left to finish; the tap then does nothing, not even a
  // sound.
  if (box && box->isDialogueOn) return;
  StageDowntown* stage = stageDowntown.Get();
  if (!stage) return;
  DialougeStatic::PlayThis(stage->buyDialouge, nullptr, true);
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}
