#include "custom/StorePanel.h"

#include "custom/ADCoinPanel.h"

RT_REGISTER(StorePanel) { b.Field("adCoinPanel", &StorePanel::adCoinPanel); }

void StorePanel::Init() {
  if (adCoinPanel) adCoinPanel->Init();
}
