#pragma once
// The club's mouse chain: the mouse in the wall hole (it hides while the hero is
// near, eats the cheese and becomes the mouse-man), the mouse-man who walks to
// the DJ booth once he has the helmet, the dancing guests (who borrow the
// helmet and give it back) and the dancing mouse of the DJ phase.
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "core/Dir4.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

namespace rt {
class SpriteRenderer;
}
class EventActionDirButton;
class FieldSpBubbleDdd;
class FieldSpBubbleJump;
class HumanNpc;
class HumanNpc2Dir;
class ItemInformation;
class StageClub;

class EventActionMouseHole : public EventAction {
  RT_COMPONENT(EventActionMouseHole)
 public:
  rt::Ref<StageClub> stageClub;
  std::vector<rt::Vec2i> equipCheezePivots;
  std::vector<rt::Vec2i> notEquipCheezePivots;
  rt::Ref<ItemInformation> cheezeItem;
  rt::Ref<HumanNpc2Dir> mouseNpc;
  bool isHoleIn = false;
  rt::Vec2 holeInPosition{3, -6};
  rt::Vec2 holeOutPosition{0, -18};
  rt::RoutineHandle holeInCor;
  bool holeInAnimPlaying = false;
  rt::RoutineHandle holeOutCor;
  bool holeOutAnimPlayiing = false;
  float moveSpeed = 60;
  rt::AudioClipRef runClip;
  rt::AudioClipRef eatClip;
  rt::AudioClipRef evolutionClip;
  rt::AudioClipRef shiningClip;
  rt::Ref<rt::SpriteRenderer> CheezeRen;
  std::vector<rt::SpritePtr> cheezeSprites;
  rt::Vec2 mouseEatPosition{1, -14};
  int hitCount = 0;
  std::string eatLockReason = "cheezeEat";
  rt::Ref<FieldSpBubbleJump> fieldSpBubbleJump;
  bool isMouseHoleClear = false;  // set when the cheese is given; not saved
  rt::Ref<rt::SpriteRenderer> whiteRen;
  // Said when the hole is tapped without the cheese (every tap gets an answer).
  DialogueSet2 hungryDialogue;

  void Init();
  void ItemChangeAction();
  void StartEventAction() override;
  void SetHoleIn(bool holeIn);
  rt::RoutineHandle PlayHoleInAnimation();
  rt::RoutineHandle PlayHoleOutAnimation();
  // Animation events: a bite of "Eating".
  void EatHit();
  // The cheese picture after `bites` bites: -1 keeps the whole cheese.
  static int BitePicture(int bites) { return bites >= 2 ? bites / 2 - 1 : -1; }
  void OnDestroy() override;

 private:
  rt::Routine HoleInRoutine();
  rt::Routine HoleOutRoutine();
  rt::Routine EatRoutine();
  void StopMouseMoves();
  rt::GameObject* MouseTrf();
};

class MouseHallInOutArea : public rt::Component, public rt::TriggerListener {
  RT_COMPONENT(MouseHallInOutArea)
 public:
  rt::Ref<EventActionMouseHole> eventActionMouseHole;
  bool isEnter = false;

  void OnTriggerEnter2D(rt::Collider2D* other) override;
  void OnTriggerExit2D(rt::Collider2D* other) override;
};

class EventActionMouseMan : public EventAction {
  RT_COMPONENT(EventActionMouseMan)
 public:
  rt::Ref<StageClub> stageClub;
  rt::Ref<HumanNpc> myHumanNpc;
  Dir4 afterDir = Dir4::Down;
  DialogueSet2 toDoDialogue;
  rt::Vec2 originSgPosition{0, -7};
  rt::Vec2 originShadowPosition{0, -6};
  rt::Vec2 evolSgPosition{1, 2};
  rt::Vec2 evoloriginShadowPosition{1, 3};
  rt::Vec2 frontSgPosition{0, 0};
  rt::Vec2 frontShadowPosition{0, 1};
  rt::Ref<rt::SpriteRenderer> whiteCover;
  rt::Ref<ItemInformation> helmetItem;
  rt::Ref<rt::GameObject> blockObj;
  rt::Ref<FieldSpBubbleJump> bubbleJump;
  std::string lockStr = "GoAni";
  rt::Ref<EventActionDirButton> myDirButton;
  // Said once he is in the booth: he walked off the screen without a word.
  DialogueSet2 djDialogue;

  void Init() { SetFrontHolePosition(); }
  void SetFrontHolePosition();
  void SetEvolutionPosition();
  void SetTilePosition();
  void SetAcive(bool b);
  void StartEventAction() override;
  // Animation event of "Evolution": the white flash fades.
  void MouseManWhiteFlashFadeOut();
  // The walk-off path to the booth: two legs when the hero stands just left of him.
  static std::vector<rt::Vec2> WalkOffPath(rt::Vec2i mouseManTile, rt::Vec2i heroTile);

 private:
  rt::Routine WalkOffRoutine();
  void PlaceParts(rt::Vec2 sg, rt::Vec2 shadow);
};

class StageClubGuest : public EventAction {
  RT_COMPONENT(StageClubGuest)
 public:
  rt::Ref<StageClub> stageClub;
  rt::Ref<HumanNpc> humanNpc;
  Dir4 afterDir = Dir4::Down;
  DialogueSet2 groovingDialogueSet;
  DialogueSet2 jumpingDialogueSet;
  BoolStageSaver isHelmetOnSaver{"XXX.isHelmetOnSaver", false};
  rt::Vec2 jumpPosition{36, 18};
  rt::Ref<FieldSpBubbleDdd> qmBubble;
  // Said before a lent helmet is handed back: a silent give-back read as the
  // dancer snatching it away.
  DialogueSet2 helmetBackDialogue;
  // Said as he puts the lent helmet on: it went on with no word, and a
  // player did not see where the helmet had gone.
  DialogueSet2 helmetOnDialogue;
  // Said instead of the grooving line once this guest has tried the helmet
  // and handed it back, so a guest who asked for it does not ask again.
  // Empty: the grooving line as before.
  DialogueSet2 afterHelmetDialogueSet;
  BoolStageSaver triedHelmetSaver{"XXX.triedHelmetSaver", false};

  void Init();
  void SetHelmetOn(bool isOn);
  void StartEventAction() override;
  void AfterDialouge();

 private:
  bool IsDJ();
  void GiveHelmetBack();
};

class EventActionDancingMouse : public EventAction {
  RT_COMPONENT(EventActionDancingMouse)
 public:
  DialogueSet2 dancingMouseDialogue;
  void StartEventAction() override;
};
