#pragma once
// Money lying about (a coin, a bill, what a customer threw): a tap pays it
// into the stage's money with coins flying to the counter, once.
#include "core/BoolStageSaver.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"
#include "stage/hero/InitFace.h"

class StageStoreUI;

class StageStoreGetMoney : public rt::Component, public InitFace, public rt::IPointerDownHandler {
  RT_COMPONENT(StageStoreGetMoney)
 public:
  rt::Ref<StageStoreUI> stageStoreUI;
  int getMoneyValue = 777;
  int coinCount = 3;
  BoolStageSaver gotMoneySaver{"GotXXWon", false};
  rt::SceneAction gotEvent;

  void DoInit() override;
  void ClickThis();
  void OnPointerDown(rt::PointerEventData& e) override;
  bool IsGot() { return gotMoneySaver.GetValue(); }
  void HintCheckPassGetMoney();
};
