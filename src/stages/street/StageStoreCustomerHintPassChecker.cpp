/*
 * Turns the customer loop's saved state and the shelves' stock into yes-or-no hint answers. Each
 * check reads the values afresh when called and stores nothing.
 */
#include "stages/street/StageStoreCustomerHintPassChecker.h"

#include "stage/hints/HintInformation.h"
#include "stages/street/StageStoreBuyButton.h"
#include "stages/street/StageStoreCustomers.h"

RT_REGISTER(StageStoreCustomerHintPassChecker) {
  RT_FIELD(stageStoreCustomers);
  RT_FIELD(samgimBuyButtons);
  RT_METHOD(CheckAllSamgimBuy);
  RT_METHOD(CheckCameWaterMan);
  RT_METHOD(CheckCameSamgimGirl);
  RT_METHOD(CheckCameHotDogMan);
  RT_METHOD(CheckClear);
  RT_METHOD(CheckDoorUnlocked);
}

using StoreHintAnswer = HintInformation::HintTriggerInformation;

// An unset loop reads as 0, so the state checks then answer no.
int StageStoreCustomerHintPassChecker::State() {
  return stageStoreCustomers ? stageStoreCustomers->GetNowCustomerState() : 0;
}

// One shelf with stock left is enough to fail; unset entries are skipped, so an empty list counts
// as bought.
bool StageStoreCustomerHintPassChecker::AllSamgimBought() {
  for (auto& b : samgimBuyButtons)
    if (b && b->GetStock() != 0) return false;
  return true;
}

void StageStoreCustomerHintPassChecker::CheckAllSamgimBuy() { StoreHintAnswer::Answer(AllSamgimBought()); }
// Greater-than keeps a step passed as the loop moves on: state 3 answers yes to all three arrivals
// and no to CheckClear.
void StageStoreCustomerHintPassChecker::CheckCameWaterMan() { StoreHintAnswer::Answer(State() > 0); }
void StageStoreCustomerHintPassChecker::CheckCameSamgimGirl() { StoreHintAnswer::Answer(State() > 1); }
void StageStoreCustomerHintPassChecker::CheckCameHotDogMan() { StoreHintAnswer::Answer(State() > 2); }
void StageStoreCustomerHintPassChecker::CheckClear() { StoreHintAnswer::Answer(State() > 3); }
void StageStoreCustomerHintPassChecker::CheckDoorUnlocked() {
  StoreHintAnswer::Answer(stageStoreCustomers && stageStoreCustomers->doorUnlockedSaver.GetValue());
}
