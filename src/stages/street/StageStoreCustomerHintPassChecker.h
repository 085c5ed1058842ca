/*
 * Declares a component that answers hint questions from the customer loop's saved state and from
 * the stock of a list of shelves.
 */
#pragma once
// The pause-screen hints' checks for the customer loop.
#include <vector>

#include "engine/scene/reflect.h"

class StageStoreBuyButton;
class StageStoreCustomers;

class StageStoreCustomerHintPassChecker : public rt::Component {
  RT_COMPONENT(StageStoreCustomerHintPassChecker)
 public:
  rt::Ref<StageStoreCustomers> stageStoreCustomers;
  // The shelves that must all reach zero stock for CheckAllSamgimBuy to pass.
  std::vector<rt::Ref<StageStoreBuyButton>> samgimBuyButtons;

  void CheckAllSamgimBuy();
  void CheckCameWaterMan();
  void CheckCameSamgimGirl();
  void CheckCameHotDogMan();
  void CheckClear();
  void CheckDoorUnlocked();

  bool AllSamgimBought();
  int State();
};
