#pragma once
// Binds the run-long pools at start-up and runs the flying-coin count-up.
#include <functional>
#include <vector>

#include "core/MySingleton.h"
#include "core/PoolingManagerBase.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"

class PoolingDictionary : public MySingleton<PoolingDictionary> {
  RT_COMPONENT(PoolingDictionary)
 public:
  std::vector<rt::Ref<PoolingManagerBase>> buildObjectPoolManagers;  // personal-room furniture
  std::vector<rt::Ref<PoolingManagerBase>> particlePoolManagers;
  rt::Ref<PoolingManagerBase> coinParitlcePoolManager;  // CoinParticle pool

  void Init();
  // Flies `coinCount` coins from `centerPosition` into `targetTrf`; when the first
  // arrives, counts from `startValue` to `EndValue()` (read then) until the last
  // arrives, writing each whole number through `setText` (every text of the counter).
  void MakeCoinFly(rt::Vec2 centerPosition, int coinCount, rt::Ref<rt::GameObject> targetTrf,
                   std::function<void(int)> setText, int startValue, std::function<int()> EndValue);

 private:
  rt::Routine MakeCoinFlyRoutine(rt::Vec2 centerPosition, int coinCount, rt::Ref<rt::GameObject> targetTrf,
                                 std::function<void(int)> setText, int startValue, std::function<int()> EndValue);
};
