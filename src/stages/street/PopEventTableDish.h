#pragma once
// The covered dish on the store's table: four screws hold its cover; under it
// the present customer's wish and the slot (water, hot dog) or the two piles
// (rice balls). What the customers paid lies on it. Serving starts here: the
// next state is saved at once, then a short wait before the eating.
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
class Collider2D;
}  // namespace rt
class PopEvent;
class PopEventItemSetter;
class ItemInformation;
class StageStoreCustomers;
class PopEventDishScrew;
class PopEventStoreSamgimStack;

class PopEventTableDish : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventTableDish)
 public:
  rt::Ref<PopEvent> myPopEvent;
  rt::Ref<StageStoreCustomers> stageStoreCustomers;
  rt::Ref<ItemInformation> screwDriverItemInfo;
  std::vector<rt::Ref<PopEventDishScrew>> dishScrews;
  BoolStageSaver isDishCoverOpen{"isDishCoverOpen", false};
  BoolStageSaver isWon500isOn{"isWon500isOn", false};
  BoolStageSaver isWon30000isOn{"isWon30000isOn", false};
  rt::Ref<PopEventItemSetter> popEventItemSetter;
  rt::Ref<PopEventStoreSamgimStack> popEventStoreSamgimStack;
  rt::Ref<rt::GameObject> touchLockerObj;
  rt::Ref<rt::Collider2D> dishCol;
  rt::Ref<rt::GameObject> won500EventObj;
  rt::Ref<rt::GameObject> won500FieldObj;
  rt::Ref<rt::GameObject> won30000EventObj;
  rt::Ref<rt::GameObject> won30000FieldObj;
  rt::AudioClipRef dishCoverOpenClip;
  rt::AudioClipRef dishCoverShakeClip;
  DialogueSet2 screwedDialogue;  // said with the shake: why the cover stays on
  rt::Ref<rt::GameObject> dishCoverTrf;
  rt::Ref<rt::SpriteRenderer> dishCoverRen;
  rt::Vec3 dishClosePosition{0, -2, 0};
  rt::Vec3 dishShakePosition{0, -1, 0};
  rt::Vec3 dishOpenPosition{-63, 34, 0};
  rt::Ref<rt::GameObject> fieldDishCoverTrf;
  rt::Ref<rt::SpriteRenderer> fieldDishCoverRen;
  rt::Vec3 fieldDishClosePosition{17, 6, 0};
  rt::Vec3 fieldDishOpenPosition{4, 14, 0};
  // Added to the covers' drawing orders (closed above the dish, open under it): the
  // close-up and the room draw in bands of their own.
  int dishCoverOrderBase = 0;
  int fieldDishCoverOrderBase = 0;
  rt::Ref<ItemInformation> cupInWaterItem;
  rt::Ref<ItemInformation> hotHotdogItem;
  rt::Ref<rt::GameObject> hintWater;
  rt::Ref<rt::GameObject> hintStack;
  rt::Ref<rt::GameObject> hintHotDog;
  rt::Ref<rt::GameObject> itemSetter;
  rt::Ref<rt::GameObject> itemStacker;
  rt::Ref<rt::GameObject> fieldItemStacker;
  rt::RoutineHandle waitAndPlayCor;  // run time
  bool isWaitForClear = false;       // run time
  std::string waitClearLockStr = "waitClearLock";
  float waitClearTime = 1.2f;

  void DoInit() override;
  void TouchLockerRenewal();
  void TryPlayWaitAndClearAnimation();
  rt::Routine WaitAndClearAnimation();
  void CloseAction();
  void RestoreAndPlayClearAnimation();
  void RestoreBeforeState();
  void ClickDishCover();
  bool CheckAllScrewOff();
  rt::Routine DishShake();
  void SetDishCoverOpen(bool b);
  void SetWaterMode();
  void SetSamgimMode();
  void SetHotDogMode();
  void HintCheckPassWaterCupOn();
  void HintCheckPassHotHotDogOn();

  // The item lying in the dish slot, or null.
  ItemInformation* SlotItem();
};
