#pragma once
// Takes a placed object off the field as an inventory item.
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

class BuildObject;
class ItemInformation;

class EventActionGetBuildItemDirect : public EventAction {
  RT_COMPONENT(EventActionGetBuildItemDirect)
 public:
  rt::Ref<BuildObject> mybuildObject;
  rt::Ref<ItemInformation> targetItemInformation;

  void StartEventAction() override;
};
