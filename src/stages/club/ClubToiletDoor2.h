#pragma once
// A toilet stall door: opens by a tap, or with its key when it is locked; the
// toilet story also opens and closes the middle one without saving.
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"
#include "stage/actions/EventActionDialogue.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
}
class ItemInformation;

class EventActionToiletDoor : public EventAction, public InitFace {
  RT_COMPONENT(EventActionToiletDoor)
 public:
  bool isLockDoor = false;
  rt::Ref<ItemInformation> unLockItem;
  BoolStageSaver isOpenSaver{"toiletDoor.IsOpen", false};
  rt::Ref<rt::SpriteRenderer> doorRen;
  rt::SpritePtr closeSprite;
  std::vector<rt::SpritePtr> openSprites;
  rt::SpritePtr shakeSprite;
  float animationTimeGap = 0.1f;
  rt::Ref<rt::GameObject> wallObj;
  rt::Ref<rt::GameObject> touchObj;
  // Shown while the door is open: the stall's inside answers a tap (with the
  // door's tap area gone, a tap there only walked the hero up to it).
  rt::Ref<rt::GameObject> insideObj;
  // When not 0: the door picture's order while it is shut, so what lies in the
  // stall (drawn over the open stall) hides behind the shut door.
  int shutOrder = 0;
  rt::AudioClipRef openClip;
  // Said when a locked door is tried without its key (a shake alone is over
  // before the player sees it).
  DialogueSet2 lockedDialogue;

  void DoInit() override;
  void StartEventAction() override;
  void PlayOpenAnimation(bool doSave);
  void PlayCloseAnimation(bool doSave);
  void SetDoorColsActive(bool b);

 private:
  rt::RoutineHandle frames_;
  rt::Routine OpenFrames();
  rt::Routine CloseFrames();
  rt::Routine Shake();
  void Show(const rt::SpritePtr& s);
  int openOrder_ = 0;
  bool openOrderKnown_ = false;
};

// The open stall's inside: while the pick-up lying in it is there, a tap
// anywhere in the stall takes it (its own picture is small, and the stall's
// "nothing else here" was said with it still lying there); once it is gone,
// the stall says its line.
class ClubStallInside : public EventActionDialogue {
  RT_COMPONENT(ClubStallInside)
 public:
  rt::Ref<EventAction> pickUp;

  void StartEventAction() override;
};
