#pragma once
// The bar's shaker close-up: ingredients on a tray (some only once handed
// over) pour into the shaker one by one, a row of icons lists what is in it,
// and the shake gives the drink of the first recipe whose set of ingredients
// equals the shaker's, else the failed drink. A reset empties the shaker; it
// takes back only a drink still being shaken, never one the player holds.
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "core/IntListStageSaver.h"
#include "core/PoolObjectBase.h"
#include "engine/anim/anim_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/loc/localized_string.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class Animator;
class Collider2D;
class SortingGroup;
class SpriteRenderer;
}  // namespace rt
class ButtonObject;
class ItemInformation;
class PopEvent;
class PopEventMakeDrink;
class PopEventMakeDrinkRecipeUI;
class PopEventResetButton;
class PoolingManagerBase;
class StageClubUI;

class PopEventMakeDrinkObject : public rt::Component {
  RT_COMPONENT(PopEventMakeDrinkObject)
 public:
  enum class AnimationType { Move = 0, MoveAnd180 = 1, Drink = 2 };

  int myIndex = 0;
  rt::Ref<PopEventMakeDrink> popEventMakeDrink;
  rt::Ref<rt::Collider2D> myTouchCol;
  rt::Ref<rt::GameObject> myTrf;
  rt::Ref<rt::GameObject> visualTrf;
  rt::Ref<rt::GameObject> particleTrf;
  rt::Ref<rt::SpriteRenderer> myVisualRen;
  rt::Ref<rt::SpriteRenderer> myShadowRen;
  rt::Ref<rt::GameObject> shadowTrf;
  rt::Ref<ItemInformation> myItemInformation;
  rt::SpritePtr myIcon;
  rt::SpritePtr particleSprite;
  bool isDrink = false;
  BoolStageSaver isOnSaver{".isObjectOn", false};
  rt::Ref<rt::GameObject> fieldObj;
  rt::RoutineHandle addAnimationCor;
  rt::Vec3 originPosition{};
  rt::Vec3 originVisualPosition{};
  rt::Vec3 targetMovePosition{-47, 8, 0};
  rt::Vec3 flyValue{0, 45, 0};
  rt::AnimControllerRef waterAnimCon;
  AnimationType myAnimationType = AnimationType::Move;
  // Floated over the shaker once it is in ("Ice: in the shaker!"): the flight
  // back to the tray alone read as the ingredient being refused.
  rt::LocalizedString pouredText;
  bool isAddAnimationPlaying = false;   // until its icon is in the row
  bool isAddAnimationPlaying2 = false;  // until it is back in its place
  bool isAddAnimationPlaying3 = false;  // until it starts flying back

  void Init();
  void ClickThis();
  // Appends it to the shaker's list and starts its pour.
  void StartPour();
  void PlayActiveAnimation();
  void SetActive(bool b);
  void PlayAddAnimation();
  void StopAddAnimation();
  void SetOrigin();
  bool AnyPhase() const { return isAddAnimationPlaying || isAddAnimationPlaying2 || isAddAnimationPlaying3; }

 private:
  rt::Routine AddRoutine();
  rt::GameObject* Root() { return myTrf ? myTrf.Get() : gameObject(); }
  void SetTouch(bool on);
  void SetFront(bool front);
  int restOrder_ = 0;  // the visual's drawing order at rest, read at start
};

class PopEventMakeDrinkRecipeUI : public rt::Component {
  RT_COMPONENT(PopEventMakeDrinkRecipeUI)
 public:
  rt::Ref<PopEventMakeDrink> popEventMakeDrink;
  rt::Ref<PoolingManagerBase> recipeIconPoolingManager;
  rt::Vec3 buttonGap{18, 0, 0};

  void Init() { SetIcons(); }
  void SetIcons();
  void AddIconAnimation();
};

class PopEventMakeDrinkRecipeIcon : public PoolObjectBase {
  RT_COMPONENT(PopEventMakeDrinkRecipeIcon)
 public:
  int myRecipeListIndex = 0;
  rt::Ref<PopEventMakeDrinkRecipeUI> popEventMakeDrinkRecipeUI;
  rt::Ref<rt::SpriteRenderer> myRen;

  PopEventMakeDrinkRecipeIcon* SetIcon(int recipeListIndex);
  PopEventMakeDrinkObject* GetMyObject();
  void PlayOnAnimation();
  rt::Vec3 GetMyPosition();
};

class PopEventMakeDrink : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventMakeDrink)
 public:
  struct ShakeRecipeInformation {
    rt::Ref<PopEventMakeDrink> popEventMakeDrink;
    rt::Ref<ItemInformation> AfterItem;
    std::vector<rt::Ref<PopEventMakeDrinkObject>> recipeItems;
    bool CheckCanMake();
    static void RtReflect(rt::TypeBuilder<ShakeRecipeInformation>& b);
  };

  rt::Ref<PopEvent> myPopEvent;
  std::vector<rt::Ref<PopEventMakeDrinkObject>> popEventMakeDrinkObjects;
  rt::Ref<StageClubUI> stageClubUI;
  BoolStageSaver isFieldFormChangeSaver{"isFieldFormChangeSaver", false};
  rt::Ref<rt::GameObject> form1;
  rt::Ref<rt::GameObject> form2;
  rt::Ref<PopEventResetButton> popEventResetButton;
  rt::AudioClipRef objectShakeClip;
  rt::AudioClipRef shakerShakeClip;
  rt::AudioClipRef waterFallClip;
  std::vector<ShakeRecipeInformation> shakeRecipeInformations;
  rt::Ref<ItemInformation> failShakeItem;
  rt::Ref<ButtonObject> shakeButton;
  rt::Ref<rt::Collider2D> buttonCol;
  bool isShakeButtonOn = false;
  float shakeButtonDur = 0.3f;
  rt::Ref<rt::SpriteRenderer> UIBaseRen;
  rt::Ref<rt::GameObject> UITrf;
  IntListStageSaver recipeElementListSaver{"recipeElementListSaver"};
  rt::Ref<PopEventMakeDrinkRecipeUI> popEventMakeDrinkRecipeUI;
  BoolStageSaver shakerTakeSaver{"shakerTakeActiveSaver", false};
  rt::Ref<rt::GameObject> shakerObj;
  rt::Ref<rt::GameObject> shakerTrf;
  rt::Ref<rt::GameObject> shakerRotTrf;
  rt::Ref<rt::GameObject> shakerVisualTrf;
  rt::Ref<rt::GameObject> shakerCoverTrf;
  rt::Ref<rt::GameObject> shakerShadowTrf;
  rt::Ref<rt::GameObject> shakerParticleTrf;
  rt::Ref<rt::SpriteRenderer> shakerParticleRen;
  rt::Ref<rt::SortingGroup> shakerSortingGroup;
  rt::Ref<rt::GameObject> shakerWaterFallTrf;
  rt::Ref<rt::Animator> shakerWaterFallAnim;
  rt::Vec2 coverUpPosition{0, 54};
  rt::Vec2 coverOnPosition{0, 22};
  rt::Vec3 originShakerPosition{};
  rt::Vec3 originShakerRotPosition{};
  rt::Vec3 originShakerVisualPosition{};
  rt::RoutineHandle shakeAnimCor;
  std::string shakeLockStr = "ShakeLock";
  rt::Ref<rt::GameObject> fieldShakerObj;
  // A line over the tray while the close-up is open and the tray is out
  // ("Tap an ingredient to pour it in"): bare pictures read as decoration.
  rt::Ref<rt::GameObject> trayLabelObj;
  // Said after the got-item line of a drink that matched no recipe: the tray
  // and the shaker go with every shake, and after a wrong one that read as
  // the close-up emptying itself for no reason.
  DialogueSet2 failShakeDialogue;
  // Said instead while the bartender, who shows the recipes, is not behind
  // the bar yet: the other line sends the player to him.
  DialogueSet2 failShakeAwayDialogue;
  // Said for every later failed shake: the long explanation again, box after
  // box, on each wrong mix cost more taps than the mix itself.
  DialogueSet2 failShakeAgainDialogue;
  // Said instead when every ingredient shaken belongs to one recipe that needs
  // more: the player is told the mix is short, not wrong.
  DialogueSet2 failShakeMissingDialogue;
  // True when the shaker's content is a part, not the whole, of some recipe.
  bool IsPartOfARecipe();

  void DoInit() override;
  void ClickShakeButton();
  void ClickResetButton();
  // The serve that finishes the bar takes every strange drink out of the bag:
  // with the reset gone nothing else would, and they held slots for good.
  // Returns how many went.
  int PourAwayFailDrinks();
  void ClickGlobal();
  // A tap on the shaker: an ingredient's item is handed over; any other item,
  // or an empty shaker with nothing held, gets a notice.
  void ClickShaker();
  bool CheckCanShake();
  bool CheckContainsDrink();
  ItemInformation* GetTargetRecipe();
  PopEventMakeDrinkObject* ItemInfoToDrinkObject(const ItemInformation* itemInformation);
  PopEventMakeDrinkObject* GetPlayingDrink();
  PopEventMakeDrinkObject* GetPlayingDrink2();
  PopEventMakeDrinkObject* GetPlayingDrink3();
  void ShakeButtonSetActive(bool b);
  void SourceUISetActive(bool b);
  void PlayShakeButtonSetActive(bool b);
  void PlaySourceUISetActive(bool b);
  void TryShakeButtonAppear();
  void SetShakerActive(bool b);
  void SetShakerOrigin();
  void DoFieldFormChange(bool b);
  void TryStopPlayingObject();
  void PlayShakeAnimation();
  void StopPlayShakeAnimation();
  // The ingredient listed at a place of the shaker list, or null.
  PopEventMakeDrinkObject* ListedObject(int listIndex);
  bool IsShaking() const { return shakeAnimCor.IsRunning(); }
  // Taps on the tray while another ingredient is still flying in are kept and
  // poured in their order, each once the one before is in.
  void QueuePour(int index);
  bool IsQueued(int index) const;
  bool HasQueuedPours() const { return !queuedPours_.empty(); }
  void StartNextQueuedPour();
  // A shake pressed while an ingredient is still pouring is kept and shaken
  // once the last pour lifts its hold (the press had looked ignored).
  bool HasKeptShake() const { return shakeKept_; }
  void TryKeptShake();
  // The notice naming what just went in.
  void SayPoured(PopEventMakeDrinkObject* o);

  // Editor tests on the saved list.
  void AddTest(int value) { recipeElementListSaver.AddValue(value); }
  void RemoveTest(int value) { recipeElementListSaver.RemoveValue(value); }
  void RemoveAtTest(int index);
  void ClearTest() { recipeElementListSaver.Clear(); }

 private:
  bool failExplained_ = false;
  bool failWasShort_ = false;  // the last failed shake was short of a recipe
  rt::Routine ShakeRoutine();
  rt::Routine SayFailedShake();
  // The drink of a shake still running: in the bag (saved) but not yet handed
  // over. Only this one may a reset take back.
  rt::Ref<ItemInformation> shakingDrink_;
  std::vector<int> queuedPours_;
  bool shakeKept_ = false;
  void PlaceShakeButton(float y, float alpha, bool touch);
  void PlaceTray(float y, float alpha);
  void KillButtonTweens();
  void KillTrayTweens();
};
