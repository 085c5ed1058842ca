#pragma once
// The hall's side door into the toilet room: dark and shut until the fuse box
// is solved; then it is an ordinary passage.
#include "core/DialogueSet2.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"

class PopEventFuseBox;
class EventActionSideDoor;

class ClubToiletDoor : public rt::Component {
  RT_COMPONENT(ClubToiletDoor)
 public:
  DialogueSet2 darkDialogueSet;
  rt::Ref<PopEventFuseBox> popEventFuseBox;
  rt::Ref<EventActionSideDoor> eventActionSideDoor;

  void CheckCanGo();

 private:
  rt::Routine DarkRoutine();
};
