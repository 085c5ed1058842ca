#pragma once
// The egg in the nest on the storeroom roof: taken only from the roof; from
// the ground the hero hops for it twice in vain.
#include <string>
#include <vector>

#include "core/DialogueSet2.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

class EventActionGetItem;
class SchoolRooftopPlusBuild;

class EventActionSchoolNetEgg : public EventAction {
  RT_COMPONENT(EventActionSchoolNetEgg)
 public:
  // Said after the hops from the ground.
  DialogueSet2 tooHighDialogueSet;
  std::vector<rt::Vec2i> eventGetPivotsOnRoof;
  std::vector<rt::Vec2i> eventGetPivotsOffRoof;
  rt::Ref<SchoolRooftopPlusBuild> schoolRooftopPlusBuild;
  rt::Ref<EventActionGetItem> getItemAction;
  std::string lockStr = "HeightFailJump";

  void StartEventAction() override;
  void SetPivotsOnRoof(bool on);
  void OnDisable() override;

 private:
  rt::Routine DoubleJump();
  bool lockHeld_ = false;
};
