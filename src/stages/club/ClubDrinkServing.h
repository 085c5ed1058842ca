#pragma once
// Serving at the bar: a mixed drink given to a guest's glass is poured while
// the camera zooms in; the guest drinks it (his "Drinking" animation calls
// back at its frames) and then smiles, leaves and leaves a key (the drink he
// wants) or spits it out (any other).
#include <string>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "core/Dir4.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "stage/actions/EventAction.h"
#include "stages/club/StageClub.h"

namespace rt {
class Animator;
class Collider2D;
class SpriteRenderer;
}  // namespace rt
class ClubDrinker;
class FieldSpBubbleDdd;
class FieldSpBubbleJump;
class HumanNpc;
class ItemInformation;

class ClubDrinkGlass : public EventAction {
  RT_COMPONENT(ClubDrinkGlass)
 public:
  rt::Ref<StageClub> stageClub;
  DialogueSet2 isDrink;
  // Said once the served guest has gone and the key lies on the counter: the
  // key appearing without a word was missed.
  DialogueSet2 clearDialogue;
  // Said after the guest spits out a wrong drink: what his drink lacks, so a
  // miss is not just a splash.
  DialogueSet2 failDialogue;
  rt::Ref<ItemInformation> myAnswerDrinkItem;
  rt::Ref<ClubDrinker> clubDrinker;
  BoolStageSaver isClearSaver{"isDrinkClearSaverKiwi", false};
  rt::Ref<rt::GameObject> clearKeyOnOffer;
  rt::Ref<rt::Collider2D> myTouchCol;
  StageClub::DrinkInformation lastDrinkInfo;
  rt::Ref<rt::GameObject> shakerTrf;
  rt::Ref<rt::Animator> waterFallAnim;
  rt::Ref<rt::SpriteRenderer> glassRen;
  std::string drinkingLockStr = "drinkingLock";
  rt::AudioClipRef pourClip;
  rt::AudioClipRef waterShotClip;
  rt::Ref<rt::GameObject> zoomTrf;
  rt::Vec3 beforePosition{};
  float zoomDur = 1;

  void DoInit();
  void SetClear(bool b);
  void StartEventAction() override;
  void PlayDrinkAnimation2();
  rt::TweenHandle ZoomIn();
  rt::TweenHandle ZoomOut();
  void CheckCanHintPass();
  bool CanHintPass();
  // True from the tap that pours until the guest's reaction has ended.
  bool IsServing() const { return serving_; }

 private:
  rt::Routine PourRoutine();
  rt::Routine ClearRoutine();
  rt::Routine FailRoutine();
  void Unlock();
  bool serving_ = false;
};

class ClubDrinker : public EventAction {
  RT_COMPONENT(ClubDrinker)
 public:
  rt::Ref<HumanNpc> humanNpc;
  Dir4 afterDir = Dir4::Down;
  DialogueSet2 wannaDrinkSet;
  // Said when he is offered something held that is not a mixed drink: the
  // request alone read as if the offer went unseen.
  DialogueSet2 notMixedSet;
  rt::Ref<ClubDrinkGlass> clubDrinkGlass;
  rt::Ref<FieldSpBubbleJump> fieldSpBubbleJump;
  rt::Ref<FieldSpBubbleDdd> fieldSpBubbleSmile;
  rt::Ref<FieldSpBubbleDdd> fieldSpBubbleFail;
  rt::Ref<rt::GameObject> waterBoom;
  rt::Ref<rt::SpriteRenderer> myHandsGlassRen;
  rt::AudioClipRef getCupClip;
  rt::AudioClipRef drinkingClip;

  void DoInit();
  void StartEventAction() override;
  // Called at the frames of his "Drinking" animation.
  void SwapGlass();
  void SetGlassSprite(int index);
  void PlayGetCupClip();
  void PlayDrinkingClip();
  void PlayDrinkPart2();
};
