/*
 * Keeps a stage's own money and shows every change of it. The saved value changes at once, while
 * the counter catches up: Pay counts it down directly, and MakeCoinFly launches pooled coins and
 * times the count to their arrival. The caller of MakeCoinFly must already have changed the
 * balance, since the routine only animates between the two values it is given. The price table and
 * digit sprites are plain lookups.
 */
#include "stages/street/StageStoreUI.h"

#include <algorithm>
#include <memory>

#include "core/LackText.h"
#include "core/PoolingManagerBase.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/core/random.h"
#include "engine/motion/motion_fx.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemInformation.h"
#include "ui/CoinParticle.h"
#include "ui/CoinTextPanel.h"
#include "ui/StageClearPanel.h"

void StageStoreUI::StoreItemInformation::RtReflect(rt::TypeBuilder<StoreItemInformation>& b) {
  RT_FIELD(itemInformation);
  RT_FIELD(price);
}

RT_REGISTER(StageStoreUI) {
  RT_FIELD(coinTextPanel);
  RT_FIELD(coinParitlcePoolManager);
  RT_FIELD(lackTextPoolManager);
  RT_FIELD(locale_lackMoney);
  RT_FIELD(haveWonValue);
  RT_FIELD(iiToSii);
  RT_FIELD(numberSprites);
  RT_FIELD(clearFadeTime);
  RT_METHOD(MakePopUpText);
}

StageStoreUI* StageStoreUI::Find() { return rt::World::Get().FindFirstOfType<StageStoreUI>(); }

void StageStoreUI::DoInit() {
  if (saver_support::IsResetRequested()) haveWonValue.SetDefault();
  if (coinTextPanel) {
    coinTextPanel->SetText(haveWonValue.GetValue());
    if (coinTextPanel->myCg) coinTextPanel->myCg->alpha = 1;
  }
  UIManager* ui = UIManager::Instance();
  StageClearPanel* clear = ui ? ui->stageClearPanel.Get() : nullptr;
  if (!clear) return;
  // The action may fire after this component is gone, so the callback holds a reference and checks
  // it.
  rt::Ref<StageStoreUI> self(this);
  clear->stageClearAction.Add([self] {
    StageStoreUI* me = self.Get();
    if (!me || !me->coinTextPanel || !me->coinTextPanel->myCg) return;
    rt::DOFade(me->coinTextPanel->myCg.Get(), 0, me->clearFadeTime).SetEase(rt::Ease::Linear);
  });
}

// Does not check the balance; ask CanPay first. With 1000 held and a price of 300, the saver holds
// 700 at once and the counter runs from 1000 to 700.
void StageStoreUI::Pay(int price) {
  int before = haveWonValue.GetValue();
  haveWonValue.PlusValue(-price);
  if (coinTextPanel) coinTextPanel->SetTextAnimation(before, haveWonValue.GetValue(), 0.2f, 0);
}

void StageStoreUI::MakePopUpText(float fadeTime) {
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->errorClip);
  // The error sound has already played, so the player hears the refusal even without a notice
  // pool.
  if (!lackTextPoolManager) return;
  if (LackText* notice = lackTextPoolManager->PopObject<LackText>()) {
    if (notice->myText) notice->myText->text = locale_lackMoney.GetLocalizedString();
    notice->DoFadeUp(fadeTime);
  }
}

void StageStoreUI::MakeCoinFly(rt::Vec2 centerPosition, int coinCount, rt::Ref<rt::GameObject> targetTrf,
                               std::vector<rt::Ref<rt::Text>> targetText, int startValue, int EndValue) {
  StartRoutine(MakeCoinFlyCor(centerPosition, coinCount, std::move(targetTrf), std::move(targetText),
                              static_cast<float>(startValue), static_cast<float>(EndValue)));
}

// Arrivals 0.9, 0.5 and 0.6 give start 0.5 and length 0.4. A single coin would give length 0, so
// 0.2 is used. The list is a copy, so sorting it does not disturb the caller's.
void StageStoreUI::CountWindow(std::vector<float> arrivals, float& start, float& duration) {
  std::sort(arrivals.begin(), arrivals.end());
  start = arrivals.empty() ? 0 : arrivals.front();
  duration = arrivals.empty() ? 0.2f : std::max(arrivals.back() - arrivals.front(), 0.2f);
}

void StageStoreUI::SetTexts(const std::vector<rt::Ref<rt::Text>>& texts, int value) {
  std::string s = std::to_string(value);
  for (auto& t : texts)
    if (t) t->SetText(s);
}

rt::Routine StageStoreUI::MakeCoinFlyCor(rt::Vec2 centerPosition, int coinCount, rt::Ref<rt::GameObject> targetTrf,
                                         std::vector<rt::Ref<rt::Text>> targetText, float startValue,
                                         float EndValue) {
  rt::Random& random = rt::Random::Global();
  std::vector<float> arrivals;
  for (int i = 0; i < coinCount; ++i) {
    float jump = random.Range(18.0f, 36.0f);
    float ox = random.Range(-18.0f, 18.0f);
    float oy = random.Range(-9.0f, 9.0f);
    // The first coin leaves without delay, so a tap is answered at once; the rest are scattered
    // over 0.2 s.
    float delay = i == 0 ? 0.0f : random.Range(0.0f, 0.2f);
    CoinParticle* coin = coinParitlcePoolManager ? coinParitlcePoolManager->PopObject<CoinParticle>() : nullptr;
    if (coin) arrivals.push_back(coin->DoJumpAndFly(centerPosition, {ox, oy}, jump, targetTrf.Get(), delay));
  }
  // An earlier count still running would write to the counter together with the new one.
  if (countTween_.IsAlive()) countTween_.Kill();
  if (arrivals.empty()) {
    // No coin flew (none asked for, or no pool): the counter shows the end at once.
    SetTexts(targetText, static_cast<int>(EndValue));
    co_return;
  }
  float start = 0, duration = 0;
  CountWindow(arrivals, start, duration);
  // Shared by the tween's two callbacks, because this routine ends right after starting the tween
  // and its locals go with it.
  auto value = std::make_shared<float>(startValue);
  countTween_ = rt::DoFloat([value] { return *value; },
                            [this, value, targetText](float v) {
                              *value = v;
                              // The fraction is cut off, so 12.9 shows as 12 on the way.
                              SetTexts(targetText, static_cast<int>(v));
                            },
                            EndValue, duration)
                    .SetEase(rt::Ease::Linear)
                    .SetDelay(start)
                    .SetTarget(this);
  co_return;
}

// The first match wins if an item is listed twice. The pointer leads into the table itself and is
// valid only until the table is resized.
StageStoreUI::StoreItemInformation* StageStoreUI::FindSii(const ItemInformation* item) {
  for (auto& e : iiToSii)
    if (e.itemInformation.Get() == item) return &e;
  return nullptr;
}

rt::SpritePtr StageStoreUI::NumberSprite(int digit) const {
  // Digits outside the list, negative ones included, give no sprite instead of reading past it.
  if (digit < 0 || digit >= static_cast<int>(numberSprites.size())) return nullptr;
  return numberSprites[digit];
}
