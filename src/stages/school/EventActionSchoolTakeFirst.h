#pragma once
// A thing that holds an item (the desk with the scissors, the basket with the
// ball): while the item lies there, a tap anywhere on the thing takes it, so
// the first tap gives what is in it; afterwards the thing's own action runs
// (its line says what is left).
#include <vector>

#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

class EventActionGetItem;

class EventActionSchoolTakeFirst : public EventAction {
  RT_COMPONENT(EventActionSchoolTakeFirst)
 public:
  std::vector<rt::Ref<EventActionGetItem>> pickups;  // taken in list order, one per tap
  rt::Ref<EventAction> thenAction;                   // once every pickup is taken

  void StartEventAction() override;
  // The first pickup still lying there, or null.
  EventActionGetItem* NextPickup();
};
