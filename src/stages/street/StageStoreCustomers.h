/*
 * Holds what the loop's steps share: the saved customer number and door flag, the run-time flags,
 * and the scene objects, clips and positions filled in through reflection. DoInit rebuilds the
 * room from the saved number. A tapped customer asks CheckClear and, on a yes, calls
 * PlayClearAnimation, whose meal starters write the savers and then hand over to the routines.
 */
#pragma once
// The store's customer loop: who is in the store (saved), what each wants on
// the dish, and the timed scenes between: the first customer bursting in, the
// eating, the paying and the change of customers.
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/IntStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
}  // namespace rt
class EventActionLockDoor;
class FieldSpBubbleDdd;
class FieldSpBubbleJump;
class ItemStackElement;
class PopEventTableDish;
class StageStoreCustomerEventAction;

class StageStoreCustomers : public rt::Component, public InitFace {
  RT_COMPONENT(StageStoreCustomers)
 public:
  // These numbers are what customerStateSaver stores, and the code compares them as plain ints,
  // with greater-than in the hint checks, so neither the values nor their order can change freely.
  enum class StageStoreCustomerState { None = 0, Water = 1, Samgim = 2, Hotdog = 3, Clear = 4 };

  rt::Ref<PopEventTableDish> popEventTableDish;
  IntStageSaver customerStateSaver{"customerState", 0};
  BoolStageSaver doorUnlockedSaver{"doorUnlocked", false};
  rt::Ref<StageStoreCustomerEventAction> waterCustomer;
  rt::Ref<StageStoreCustomerEventAction> samgimCustomer;
  rt::Ref<StageStoreCustomerEventAction> hotDogCustomer;
  rt::Ref<FieldSpBubbleDdd> fieldSpBubble;
  rt::Ref<FieldSpBubbleJump> fieldSpBubbleJump;
  rt::Ref<FieldSpBubbleDdd> fieldSpBubbleSmile;
  // Supplies x and y only; each customer keeps its own z.
  rt::Vec2 customerWaitPosition{216, -36};
  rt::Ref<EventActionLockDoor> lastDoor;
  float ordinaryMoveSpeed = 54;
  float toDoorSpeed = 27;
  rt::RoutineHandle lookCor;  // run time
  rt::AudioClipRef hitClip;
  rt::AudioClipRef takeOutClip;
  rt::AudioClipRef drinkClip;
  rt::AudioClipRef dropClip;
  rt::AudioClipRef samgimTouchClip;
  rt::AudioClipRef eatClip;
  rt::AudioClipRef moneyDownClip;
  // Key of the interface lock. Adding and removing both read this field, so it must not change
  // while the lock is held.
  std::string customerAnimionPlayingStr = "customerAnimionPlayingStr";
  rt::Vec2 dishMoneyPosition{197, -31};
  rt::Ref<rt::GameObject> waterCupObj;
  bool playedWaterMukbang = false;  // run time: once per load each
  bool playedSamgim = false;
  bool isPlayedHotDog = false;
  rt::Ref<rt::GameObject> zoomTrf;
  rt::Vec3 beforePosition{};  // run time
  float zoomDur = 1;
  std::vector<rt::Ref<ItemStackElement>> itemStackElements;  // run time: pieces left to eat
  rt::Ref<rt::SpriteRenderer> samgimRen;
  rt::Ref<rt::GameObject> fieldHotDogObj;

  void DoInit() override;
  int GetNowCustomerState() { return customerStateSaver.GetValue(); }
  // Writes the number as given. One outside 0 to 4 falls into the default branches, which show no
  // customer and accept no wish.
  void SetNowCustomerState(int targetState) { customerStateSaver.SetValue(targetState); }
  // Judges the dish by the saved state alone, not by which customer was tapped. States 0 and 4, or
  // an unset dish, give false.
  bool CheckClear();
  void SetNextState();
  void PlayClearAnimation();
  void PlayWaterMukbangAnimation();
  void PlaySamgimMukbangAnimation();
  void PlayHotDogMukbangAnimation();
  // This and the next two write saved values only: the next state, plus the dish's slot index or
  // money flags. Pictures and dish mode are left to the caller.
  void SetSamgimStateSavers();
  void SetHotDogStateSavers();
  void SetClearStateSavers();
  void OnCustomerInit(StageStoreCustomerEventAction* targetCustomer);
  void SetLastDoorClear();
  void SetDoorUnlocekd();
  void PlayWaterCustomerOnAnimation();
  // Whether the eating start of a state already ran in this load.
  bool PlayedEating(int state) const;

  // ---- the timed scenes ----
  rt::Routine WaterCustomerAnimation();
  rt::Routine WaterMukBangAnimation();
  rt::Routine SamgimMukbangAnimation();
  rt::Routine HotdogMukbangAnimation();
  void PlayWaterMukbangAnimation2();
  void PlayHotDogMukbangAnimation2();
  rt::Routine WaterMukBangAnimation2();
  rt::Routine SamgimMukbangAnimation2();
  rt::Routine HotDogMukbangAnimation2();
  // Both Refs are taken by value, so the coroutine keeps its own copies across its waits; a
  // reference parameter could outlive the caller's argument.
  rt::Routine ChangeCustomerAnimation(rt::Ref<StageStoreCustomerEventAction> outCustomer,
                                      rt::Ref<StageStoreCustomerEventAction> inCustomer);
  // Has to run before the first DestroyOneSamgim, which finds nothing to hide in an empty list.
  void MakeSamgimList();
  void DestroyOneSamgim();
  void CheckSamgimEmptyAndPlayMukbang();
  rt::TweenHandle ZoomIn();
  rt::TweenHandle ZoomOut();
  void LookCorOn(rt::GameObject* target);
  rt::Routine HeroLookLoop(rt::Ref<rt::GameObject> target);
  void LookCorOff();
  bool CheckHeroUnderTheCustomer();
  // The appear column of the first customer for the hero's column.
  static float AppearX(int heroColumn) { return heroColumn == 6 ? 108.0f : 126.0f; }
  void PlayTakeOutClip();
  void PlayDrinkClip();
  void PlaySamgimTouchClip();
  void PlayEatingClip();

 private:
  rt::Routine EatingFirstHalf(rt::Ref<StageStoreCustomerEventAction> customer, bool riceBalls);
  rt::Routine ThrowMoney(rt::Ref<StageStoreCustomerEventAction> customer, rt::AudioClipRef landClip);
  rt::Routine Walk(rt::Ref<StageStoreCustomerEventAction> customer, rt::Vec2 to, float speed);
  void AddCustomerLock();
  void RemoveCustomerLock();
};
