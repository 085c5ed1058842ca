#pragma once
// Something out of reach (a high shelf): it can be used only while a placed
// object of one kind stands on the marked tile below it.
#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

class BuildObject;

class EventActionReachWithBuild : public EventAction {
  RT_COMPONENT(EventActionReachWithBuild)
 public:
  rt::Ref<BuildObject> needBuildObject;  // the template of the kind that helps
  rt::Vec2i needTile{0, 0};              // the marked tile (world tile)
  rt::Ref<EventAction> reachAction;      // run when it can be reached
  rt::Ref<EventAction> tooHighAction;    // run when it cannot
  rt::Ref<EventAction> emptyAction;      // run once the reach action's object is gone

  void StartEventAction() override;
  // A placed object of the kind stands on the tile.
  bool CheckReach() const;
};
