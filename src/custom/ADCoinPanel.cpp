#include "custom/ADCoinPanel.h"

RT_REGISTER(ADCoinPanel) {}

bool ADCoinPanel::CheckTimerEnd() { return false; }
