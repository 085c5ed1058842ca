/*
 * Gathers the long-lived pools and animates coins flying to a counter. Init adds the catalogue
 * furniture's pools to those already listed, then binds the furniture and particle pools to their
 * templates and free objects. MakeCoinFly starts a routine that takes coins from the coin pool,
 * notes when each will arrive, and runs the counter between the first and the last arrival.
 */
#include "core/PoolingDictionary.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/DataDictionary.h"
#include "core/PoolObjectBase.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "stage/hud/UIManager.h"
#include "stage/build/BuildObject.h"
#include "ui/CoinParticle.h"
#include "ui/CoinTextPanel.h"

RT_REGISTER(PoolingDictionary) {
  RT_FIELD(buildObjectPoolManagers);
  RT_FIELD(particlePoolManagers);
  RT_FIELD(coinParitlcePoolManager);
  RT_METHOD(Init);
}

void PoolingDictionary::Init() {
  // The catalogue's furniture brings its own pools (beside each template).
  if (DataDictionary* dd = DataDictionary::Instance())
    for (auto& [tmpl, goods] : dd->buildObjectToGoodsInformation) {
      // The pool is looked for on the template's direct parent; a template without one is skipped.
      rt::GameObject* parent = tmpl ? tmpl->Parent() : nullptr;
      PoolingManagerBase* pool = parent ? parent->GetComponent<PoolingManagerBase>() : nullptr;
      if (!pool) continue;
      // Keeps a pool from being listed twice, whether it was set in the scene or Init runs again.
      bool known = false;
      for (auto& p : buildObjectPoolManagers) known = known || p.Get() == pool;
      if (!known) buildObjectPoolManagers.emplace_back(pool);
    }
  for (auto& p : buildObjectPoolManagers)
    if (p) p->PoolManagerSet();
  for (auto& p : particlePoolManagers)
    if (p) p->PoolManagerSet();
  // Furniture templates live for the whole run, not for one stage.
  for (auto& p : buildObjectPoolManagers)
    if (p)
      if (auto* tmpl = dynamic_cast<BuildObject*>(p->poolObject.Get())) tmpl->isGlobal = true;
}

void PoolingDictionary::MakeCoinFly(rt::Vec2 centerPosition, int coinCount, rt::Ref<rt::GameObject> targetTrf,
                                    std::function<void(int)> setText, int startValue,
                                    std::function<int()> EndValue) {
  StartRoutine(MakeCoinFlyRoutine(centerPosition, coinCount, targetTrf, std::move(setText), startValue,
                                  std::move(EndValue)));
}

// Parameters are taken by value because the routine goes on after its caller has returned.
rt::Routine PoolingDictionary::MakeCoinFlyRoutine(rt::Vec2 centerPosition, int coinCount,
                                                  rt::Ref<rt::GameObject> targetTrf, std::function<void(int)> setText,
                                                  int startValue, std::function<int()> EndValue) {
  std::vector<float> arrivals;
  rt::Random& random = rt::Random::Global();
  PoolingManagerBase* pool = coinParitlcePoolManager.Get();
  for (int i = 0; i < coinCount; ++i) {
    float jump = random.Range(18.0f, 36.0f);
    float ox = random.Range(-18.0f, 18.0f);
    float oy = random.Range(-9.0f, 9.0f);
    CoinParticle* coin = pool ? pool->PopObject<CoinParticle>() : nullptr;
    float delay = random.Range(0.0f, 0.2f);
    // The returned number is used as the coin's arrival time in seconds.
    if (coin) arrivals.push_back(coin->DoJumpAndFly(centerPosition, {ox, oy}, jump, targetTrf.Get(), delay));
  }
  if (arrivals.empty()) {
    // No coin flew (none asked for, or no coin pool): show the end at once.
    if (setText && EndValue) setText(EndValue());
    co_return;
  }
  // Sorting puts the first landing in front and the last at the back: with 0.9, 0.7 and 1.2 the
  // routine waits 0.7 seconds, then counts for 0.5.
  std::sort(arrivals.begin(), arrivals.end());
  co_await rt::Seconds(arrivals.front());
  UIManager* ui = UIManager::Instance();
  CoinTextPanel* counter = ui ? ui->coinTextPanel.Get() : nullptr;
  // An earlier count still running would write to the same counter, so it is stopped before the
  // new one starts.
  if (counter && counter->textTween.IsAlive()) counter->textTween.Kill();
  // Read after the wait, so a total that changed while the coins flew is shown correctly.
  int end = EndValue ? EndValue() : startValue;
  // Shared by both tween callbacks, which are still needed after this routine has ended and its
  // locals are gone.
  auto value = std::make_shared<float>(static_cast<float>(startValue));
  rt::TweenHandle t = rt::DoFloat([value] { return *value; },
                                  [value, setText](float v) {
                                    *value = v;
                                    // The cast drops the fraction, so 12.9 is shown as 12.
                                    if (setText) setText(static_cast<int>(v));
                                  },
                                  static_cast<float>(end), arrivals.back() - arrivals.front())
                          .SetEase(rt::Ease::Linear);
  // Stored so that the next flight can find this count and stop it.
  if (counter) counter->textTween = t;
}
