/*
 * Pays a pick-up into the stage's money once and remembers that in a saver. A tap goes through
 * ClickThis, which changes the balance first and then sends coins flying as mere display; on a
 * later load DoInit reads the saver and hides the object. Both paths fire gotEvent, so its
 * listeners must cope with a load as well as a tap.
 */
#include "stages/street/StageStoreGetMoney.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "stage/hints/HintInformation.h"
#include "stage/hud/UIManager.h"
#include "stages/street/StageStoreUI.h"
#include "ui/CoinTextPanel.h"
#include "ui/StageClearPanel.h"

RT_REGISTER(StageStoreGetMoney) {
  RT_FIELD(stageStoreUI);
  RT_FIELD(getMoneyValue);
  RT_FIELD(coinCount);
  RT_FIELD(gotMoneySaver);
  RT_FIELD(gotEvent);
  RT_METHOD(ClickThis);
  RT_METHOD(HintCheckPassGetMoney);
}

void StageStoreGetMoney::DoInit() {
  if (!stageStoreUI) stageStoreUI = StageStoreUI::Find();
  if (saver_support::IsResetRequested()) {
    // A reset leaves the object as the scene set it and fires no event.
    gotMoneySaver.SetDefault();
    return;
  }
  if (gotMoneySaver.GetValue()) {
    gameObject()->SetActive(false);
    gotEvent.Invoke();
  }
}

void StageStoreGetMoney::ClickThis() {
  // Money pays once, whatever shows the object again later.
  if (gotMoneySaver.GetValue()) return;
  StageStoreUI* holder = stageStoreUI.Get();
  // Leaves before the saver is set, so without a holder the money stays and can be taken later.
  if (!holder) return;
  int before = holder->haveWonValue.GetValue();
  holder->haveWonValue.PlusValue(getMoneyValue);
  // Read back after the payment, so the counter runs to the stored balance.
  int after = holder->haveWonValue.GetValue();
  CoinTextPanel* counter = holder->coinTextPanel.Get();
  rt::Vec3 p = gameObject()->transform.Position();
  rt::GameObject* icon = counter && counter->coinIconTrf ? counter->coinIconTrf->gameObject() : nullptr;
  holder->MakeCoinFly({p.x, p.y}, coinCount, icon,
                      counter ? counter->texts : std::vector<rt::Ref<rt::Text>>{}, before, after);
  UIManager* ui = UIManager::Instance();
  if (StageClearPanel* clear = ui ? ui->stageClearPanel.Get() : nullptr) SoundExtensions::FilterPlay(clear->coinBoomClip);
  gotMoneySaver.SetValue(true);
  gameObject()->SetActive(false);
  gotEvent.Invoke();
}

void StageStoreGetMoney::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

void StageStoreGetMoney::HintCheckPassGetMoney() { HintInformation::HintTriggerInformation::Answer(IsGot()); }
