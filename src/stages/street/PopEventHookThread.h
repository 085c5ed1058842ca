#pragma once
// The hook close-up: the thread tied to the fishing hook makes the
// hook-and-thread item.
#include "core/BoolStageSaver.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

class ItemInformation;

class PopEventHookThread : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventHookThread)
 public:
  BoolStageSaver isHookThreadMadeSaver{"isHookThreadMadeSaver", false};
  rt::Ref<ItemInformation> hookItem;
  rt::Ref<ItemInformation> threadItem;
  rt::Ref<ItemInformation> hookThreadItem;
  rt::Ref<rt::GameObject> threadObj;

  void DoInit() override;
  void ClickHook();
};
