#pragma once
// The family house's dish: foods from the inventory stack on a plate; the code
// is their order. The right stack sends up a smell, closes the close-up and
// wakes the sleeper (see SleepNpcPuzzle). Each food on the plate is a pooled
// piece that drops onto the stack and can be taken back by a tap.
#include <vector>

#include "core/PoolObjectBase.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}
class ItemInformation;
class PoolingManagerBase;
class PopEvent;
class SleepNpcPuzzle;
class DishFoodStack;

class PopEventDish : public InputArrayPassword {
  RT_COMPONENT(PopEventDish)
 public:
  struct FoodStackInforamtion {
    int myIndex = 0;  // set at start
    rt::SpritePtr foodSprite;
    rt::Ref<ItemInformation> myFoodItem;
    float upGap = 0;
    rt::SpritePtr fieldFoodSprite;
    float upFieldGap = 0;
    static void RtReflect(rt::TypeBuilder<FoodStackInforamtion>& b);
  };

  rt::Ref<PopEvent> myPopEvent;
  std::vector<FoodStackInforamtion> foodStackInformations;
  std::vector<rt::Ref<DishFoodStack>> popEventFoods;  // run time, one per plate position
  std::vector<rt::Ref<rt::SpriteRenderer>> foodRens;  // the room dish, one per position
  rt::Ref<PoolingManagerBase> foodPoolManager;
  rt::Ref<rt::GameObject> smellObj;
  rt::Ref<SleepNpcPuzzle> sleepNpcPuzzle;
  float fallSpeed = 160;
  bool closeDoAwake = false;  // run time
  rt::RoutineHandle cor;      // run time

  void DoInit() override;
  void SolveAction(bool withAnimation) override;
  void ClickBlank();
  bool TryThrowFood();
  void PushFood(FoodStackInforamtion& entry);
  void StackRenewal();
  void SetFieldRens();
  void CheckSmellOn();
  void SetSmellActive(bool b);
  void FoodInit();
  FoodStackInforamtion* GetFoodInfoByItemInfo(ItemInformation* item);
  FoodStackInforamtion* FoodAt(int slot);  // the food on a plate position, or none
  void CloseAction();
  std::vector<int> Slots();

 private:
  rt::Routine CountdownRoutine();
  void TakeBack(DishFoodStack* piece);
  friend class DishFoodStack;
  bool hooked_ = false;
};

class DishFoodStack : public PoolObjectBase {
  RT_COMPONENT(DishFoodStack)
 public:
  rt::Ref<PopEventDish> myPuzzle;
  int myStackIndex = -1;
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::Vec2 fallStartPosition{0, 20};
  rt::Vec2 zeroIndexPosition{0, 2};

  void ClickThis();
  void SetTowel(int stackIndex, bool withAnimation);
  rt::Vec2 GetTargetPosition();
  PopEventDish::FoodStackInforamtion* GetMyInfo();
  void Update() override;
};
