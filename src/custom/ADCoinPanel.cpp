#include "custom/ADCoinPanel.h"

#include <chrono>

#include "core/DataManager.h"
#include "engine/core/files.h"

RT_REGISTER(ADCoinPanel) {}

bool ADCoinPanel::CheckTimerEnd() {
  DataManager* dm = DataManager::Instance();
  if (!dm) return false;
  double elapsed =
      std::chrono::duration<double>(rt::Clock::Now() - dm->GetLastFreeAdCoinClickTime()).count();
  return dm->freeAdCoinCoolDownTimeHour * 3600.0 - elapsed <= 0;
}
