/*
 * Starts one of three other actions, depending on whether the target is still there and whether a
 * helping object stands on the marked tile.
 */
#include "stage/build/EventActionReachWithBuild.h"

#include "core/UnitManager.h"
#include "stage/build/BuildObject.h"

RT_REGISTER(EventActionReachWithBuild) {
  b.Base<EventAction>();
  RT_FIELD(needBuildObject);
  RT_FIELD(needTile);
  RT_FIELD(reachAction);
  RT_FIELD(tooHighAction);
  RT_FIELD(emptyAction);
  RT_METHOD(StartEventAction);
}

bool EventActionReachWithBuild::CheckReach() const {
  UnitManager* um = UnitManager::Instance();
  BuildObject* kind = needBuildObject.Get();
  if (!um || !kind) return false;
  // Templates are compared on both sides, so needBuildObject may be a template or a copy. The tile
  // must match the object's own position, not just some part of its footprint.
  for (auto& ref : um->buildObjects)
    if (BuildObject* bo = ref.Get())
      if (bo->Template() == kind->Template() && bo->TilePosition() == needTile) return true;
  return false;
}

void EventActionReachWithBuild::StartEventAction() {
  EventAction* reach = reachAction.Get();
  // A missing or inactive target is handled before reach is tested, so the empty action runs even
  // with the helper in place.
  if (!reach || !reach->gameObject()->ActiveInHierarchy()) {
    if (EventAction* empty = emptyAction.Get()) empty->StartEventAction();
    return;
  }
  if (CheckReach()) {
    reach->StartEventAction();
    return;
  }
  if (EventAction* high = tooHighAction.Get()) high->StartEventAction();
}
