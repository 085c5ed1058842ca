#pragma once
// The toilet room's story: the man in the middle stall gets the tissue and
// leaves, the queuing bartender goes in and dozes off; a splash of water from
// the tong wakes him and he goes back to the bar.
#include <string>

#include "core/DialogueSet2.h"
#include "core/Dir4.h"
#include "engine/audio/audio_clip.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

namespace rt {
class Animator;
class SpriteRenderer;
}  // namespace rt
class EventActionToiletDoor;
class FieldSpBubbleDdd;
class FieldSpBubbleJump;
class HumanNpc;
class ItemInformation;
class StageClub;
class EventActionBartenderWait;

// Shows or hides a story person whole: tap area, body and shadow.
void ClubStoryPersonSetActive(EventAction* person, HumanNpc* npc, bool b);

class EventActionToiletMan : public EventAction {
  RT_COMPONENT(EventActionToiletMan)
 public:
  rt::Ref<StageClub> stageClub;
  DialogueSet2 needTissueDialogue;
  DialogueSet2 thanksDialogue;  // said as he steps out of the stall
  // The cold water used on him (or his stall): the plain refusal read as
  // "water is wrong here", and the stall is just where it goes later.
  DialogueSet2 waterRefusedDialogue;
  // Said once the man in the helmet has gone into the stall behind him: he
  // slipped in without a word and a player never saw who was in there.
  DialogueSet2 bartenderInDialogue;
  rt::Ref<rt::GameObject> panicBubbleObj;
  rt::Ref<FieldSpBubbleJump> fieldSpBubbleJump;
  rt::Ref<FieldSpBubbleDdd> fieldSpBubbleDdd;
  rt::Ref<ItemInformation> tissueItem;
  rt::Ref<rt::GameObject> tissueTrf;
  rt::Ref<rt::GameObject> tissueHeightTrf;
  rt::Ref<rt::SpriteRenderer> tissueRen;
  rt::Ref<rt::GameObject> scaredFaceObj;
  rt::Ref<rt::GameObject> toiletManHeightTrf;
  rt::Ref<HumanNpc> humanNpc;
  rt::Ref<EventActionToiletDoor> eventActionToiletDoor;
  rt::Ref<EventActionBartenderWait> eventActionBartenderWait;
  std::string lockStr = "tissueThrowLock";
  rt::AudioClipRef getItemClip;

  void StartEventAction() override;
  void SetActive(bool b);
  void SaveDatasSet();
  // The cold water the sleeper will need, as held now (false without the story's parts).
  bool HoldsColdWater();

 private:
  rt::Routine TissueRoutine();
};

class EventActionBartenderWait : public EventAction {
  RT_COMPONENT(EventActionBartenderWait)
 public:
  rt::Ref<HumanNpc> humanNpc;
  DialogueSet2 wannaInDialougeSet;
  Dir4 afterDir = Dir4::Down;
  rt::Ref<EventActionToiletMan> eventActionToiletMan;
  rt::RoutineHandle cor;
  bool isMoving = false;
  rt::Ref<rt::GameObject> myBlock;

  void StartEventAction() override;
  void SetActive(bool b);
  rt::RoutineHandle PlayToiletInAnimation();

 private:
  rt::Routine WalkInRoutine();
};

class EventActionBartenderToilet : public EventAction {
  RT_COMPONENT(EventActionBartenderToilet)
 public:
  rt::Ref<StageClub> stageClub;
  rt::Ref<HumanNpc> humanNpc;
  bool isSleep = true;
  rt::Ref<ItemInformation> waterTongFillItem;
  DialogueSet2 dddDialougeSet;
  DialogueSet2 zZZDialougeSet;
  rt::RoutineHandle sleepCor;
  bool isSleepTrying = false;
  rt::Ref<rt::GameObject> waterTrf;
  rt::Ref<rt::GameObject> waterHeightTrf;
  rt::Ref<FieldSpBubbleJump> fieldSpBubbleJump;
  rt::Ref<rt::GameObject> toiletManHeightTrf;
  rt::Ref<EventActionToiletDoor> eventActionToiletDoor;
  rt::Ref<rt::GameObject> supriseFace;
  rt::Ref<rt::Animator> waterBallAnim;
  rt::Ref<rt::SpriteRenderer> waterFlash;
  rt::AudioClipRef waterJumpClip;
  rt::AudioClipRef waterHitClip;
  std::string lockStr = "waterThrowLock";
  // Said as the water hits him, the splash's own answer (a line only once he
  // had gone came after any tap made meanwhile, the helmet's first).
  DialogueSet2 splashDialogue;
  // Said once he has gone: where he went, and the helmet he left.
  DialogueSet2 wokenDialogue;

  void StartEventAction() override;
  void SetActive(bool b);
  void SaveDatasSet();
  void PlaySleepTry();

 private:
  rt::Routine SleepTryRoutine();
  rt::Routine WaterRoutine();
};

class EventActionToiletDoorCenter : public EventAction {
  RT_COMPONENT(EventActionToiletDoorCenter)
 public:
  rt::Ref<StageClub> stageClub;
  DialogueSet2 peopleInDialouge;
  // Said instead while the bartender sleeps in there (when set): "Occupied!"
  // from a sleeper never suggested waking him, nor the water that would.
  DialogueSet2 sleeperInDialogue;

  void StartEventAction() override;
};
