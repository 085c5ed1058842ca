#pragma once
// Picks up an item: the object vanishes for the rest of the stage and on every
// later load until a reset.
#include "core/BoolStageSaver.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"
#include "stage/hero/InitFace.h"

class ItemInformation;

class EventActionGetItem : public EventAction, public InitFace {
  RT_COMPONENT(EventActionGetItem)
 public:
  rt::Ref<ItemInformation> targetItemInformation;
  BoolStageSaver getItemSaver{"ItemName.IsGet", false};
  rt::SceneAction onceDisableEvent;
  rt::SceneAction disableEvent;

  void StartEventAction() override;
  void DoInit() override;
  bool CheckIsGet();
  // The saver name a new action gets from its object: object name + ".isGet".
  void NameSaverAfterObject();
};
