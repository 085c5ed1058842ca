#pragma once
// One store customer: tapped, he answers "..." unless his wish is on the dish,
// in which case he is served at once.
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

class HumanNpc;
class StageStoreCustomers;

class StageStoreCustomerEventAction : public EventAction {
  RT_COMPONENT(StageStoreCustomerEventAction)
 public:
  rt::Ref<StageStoreCustomers> stageStoreCustomers;
  rt::Ref<HumanNpc> humanNpc;
  rt::Ref<rt::GameObject> myFieldMoneyObj;
  float runMoveSpeed = 81;
  rt::Vec2 bubblePosition{215, -16};
  rt::Vec2 moneyThrowStartPosition{215, -15};
  rt::RoutineHandle dddCor;  // run time

  void StartEventAction() override;
  rt::Routine DDDCor();
  // The customer's body object (the NPC's, else this one).
  rt::GameObject* Body();
  void SetAlpha(float a);
  rt::TweenHandle FadeTo(float a, float dur);
};
