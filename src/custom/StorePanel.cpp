/*
 * Sells two kinds of random box for coins and keeps the counts on the store page current. One row
 * class serves both kinds: the row's box type selects the counter and the price inside
 * DataManager. A click checks the coins, takes the price, raises the stored count and then redraws
 * the views that show it. The page's Init redraws both rows and sets up the coin offer.
 */
#include "custom/StorePanel.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LackText.h"
#include "core/PoolingManagerBase.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "custom/ADCoinPanel.h"
#include "custom/GotchaPanel.h"
#include "custom/PlusOnePool.h"
#include "core/PoolingManagerUIBase.h"
#include "engine/ui/rect_transform.h"
#include "custom/RandomBoxButton.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/CoinTextPanel.h"
#include "title/TitleController.h"

RT_REGISTER(StorePanelRandomBoxPanel) {
  RT_FIELD(storePanel);
  RT_FIELD(myBoxType);
  RT_FIELD(boxNumTrf);
  RT_FIELD(boxNumText);
  RT_FIELD(layoutGroup);
  RT_METHOD(ClickRandomBoxButton);
}

RT_REGISTER(StorePanel) {
  RT_FIELD(plusOnePoolManager);
  RT_FIELD(randomBoxPanel_Furniture);
  RT_FIELD(randomBoxPanel_Dress);
  RT_FIELD(adCoinPanel);
  RT_FIELD(whiteCoverImg);
}

// The pointer leads into DataManager, so the row owns no count of its own. Any type but Dress uses
// the my-room counter.
IntSaver* StorePanelRandomBoxPanel::GetTargetSaver() {
  DataManager* dm = DataManager::Instance();
  if (!dm) return nullptr;
  return myBoxType == RandomBoxType::Dress ? &dm->randomBoxDressIntSaver : &dm->randomBoxMyRoomIntSaver;
}

// The 0 returned without a DataManager never becomes a free box, because the click handler leaves
// before asking for the price in that case.
int StorePanelRandomBoxPanel::Price() const {
  DataManager* dm = DataManager::Instance();
  if (!dm) return 0;
  return myBoxType == RandomBoxType::Dress ? dm->RandomBoxPrice_Dress : dm->RandomBoxPrice_Room;
}

void StorePanelRandomBoxPanel::RenewalBoxNum() {
  IntSaver* saver = GetTargetSaver();
  if (boxNumText && saver) boxNumText->text = std::to_string(saver->GetValue());
}

void StorePanelRandomBoxPanel::ClickRandomBoxButton() {
  DataManager* dm = DataManager::Instance();
  IntSaver* saver = GetTargetSaver();
  if (!dm || !saver) return;
  int price = Price();
  TitleController* title = TitleController::Find();
  // An exact match is enough: 100 coins buy a box priced 100.
  if (dm->GetCoinValue() < price) {
    if (title && title->lackTextPoolManager) {
      if (LackText* notice = title->lackTextPoolManager->PopObject<LackText>()) {
        if (notice->myText) notice->myText->text = title->locale_lackCoinText.GetLocalizedString();
        notice->DoFadeUp(1.5f);
      }
    }
    if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->errorClip);
    return;
  }
  dm->AddCoinValue(-price);
  int now = dm->GetCoinValue();
  // The price is already gone here, so now + price rebuilds the old balance: 500 coins and a price
  // of 120 run the text from 500 to 380.
  if (CoinTextPanel* coins = CoinTextPanel::Find()) coins->SetTextAnimation(now + price, now, 0.3f, 0);
  if (storePanel && storePanel->plusOnePoolManager && boxNumTrf)
    if (PlusOnePool* marker = storePanel->plusOnePoolManager->PopObject<PlusOnePool>()) {
      marker->SetPlusSprite();
      marker->FadeUp(boxNumTrf->PlayAreaPivot(), {6, 0}, 18, 1);
    }
  // Must come before RenewalBoxNum, which reads this saver.
  saver->PlusValue(1);
  RenewalBoxNum();
  if (title && title->gotchaPanel) title->gotchaPanel->RenewalNumText();
  if (title && title->randomBoxButton) title->randomBoxButton->Renewal();
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->buyClip);
}

void StorePanel::Init() {
  if (randomBoxPanel_Furniture) randomBoxPanel_Furniture->RenewalBoxNum();
  if (randomBoxPanel_Dress) randomBoxPanel_Dress->RenewalBoxNum();
  if (adCoinPanel) adCoinPanel->Init();
  GameManager* gm = GameManager::Instance();
  // Without a GameManager this counts as normal mode, and the cover takes raycasts.
  if (whiteCoverImg) whiteCoverImg->raycastTarget = !(gm && gm->isDebugMode);
}
