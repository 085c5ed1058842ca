#pragma once
// A door that needs a key item; once open it behaves as a port, an event door
// or the stage's clearing door.
#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
}

class ItemInformation;
class EventActionPort;

class EventActionLockDoor : public EventAction, public InitFace {
  RT_COMPONENT(EventActionLockDoor)
 public:
  rt::Ref<ItemInformation> keyItem;
  rt::Ref<rt::GameObject> myTrf;
  bool isClearDoor = false;
  bool isEventDoor = false;
  rt::SceneAction toTheDoorEvent;
  rt::SceneAction unLockEvent;
  BoolStageSaver isOpenSaver{"isDoorOpen", false};
  rt::Ref<rt::SpriteRenderer> doorRen;
  rt::Ref<EventActionPort> eventActionPort;
  rt::Vec2 heroMoveDir{0, 18};
  rt::SpritePtr doorClose;
  rt::SpritePtr doorOpen;
  rt::SpritePtr doorShake;
  // Said after the rattle while locked (none: the rattle alone), so a locked
  // door never reads as a dead tap.
  DialogueSet2 lockedDialogue;
  // Said when the key opens it (none: the new picture alone).
  DialogueSet2 unlockedDialogue;

  void StartEventAction() override;
  void DoInit() override;
  void SetOpen(bool doSave);
  void SetClose(bool doSave);
  void ToTheDoor();

  bool IsOpen();

 private:
  rt::Routine ShakeRoutine();
  void ShowSprite(const rt::SpritePtr& s);
};
