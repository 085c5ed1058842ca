#include "core/PoolingDictionary.h"

#include "core/PoolObjectBase.h"
#include "engine/core/log.h"

RT_REGISTER(PoolingDictionary) {
  b.Field("buildObjectPoolManagers", &PoolingDictionary::buildObjectPoolManagers)
      .Field("particlePoolManagers", &PoolingDictionary::particlePoolManagers)
      .Field("coinParitlcePoolManager", &PoolingDictionary::coinParitlcePoolManager)
      .Method("Init", &PoolingDictionary::Init);
}

void PoolingDictionary::Init() {
  for (auto& p : buildObjectPoolManagers)
    if (p) p->PoolManagerSet();
  for (auto& p : particlePoolManagers)
    if (p) p->PoolManagerSet();
  // Marking the furniture templates as global comes with the build objects.
}

void PoolingDictionary::MakeCoinFly(rt::Vec2 centerPosition, int coinCount, rt::Ref<rt::GameObject> targetTrf,
                                    std::function<void(int)> setText, int startValue,
                                    std::function<int()> EndValue) {
  StartRoutine(MakeCoinFlyRoutine(centerPosition, coinCount, targetTrf, std::move(setText), startValue,
                                  std::move(EndValue)));
}

rt::Routine PoolingDictionary::MakeCoinFlyRoutine(rt::Vec2 centerPosition, int coinCount,
                                                  rt::Ref<rt::GameObject> targetTrf, std::function<void(int)> setText,
                                                  int startValue, std::function<int()> EndValue) {
  (void)centerPosition;
  (void)coinCount;
  (void)targetTrf;
  (void)startValue;
  // The coins themselves come with the coin counter; the count jumps to the end.
  if (setText && EndValue) setText(EndValue());
  co_return;
}
