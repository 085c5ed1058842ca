#pragma once
// A shelf that sells one kind of goods for the stage's money: the buy
// question names the goods; each unit of stock shows as one set of pictures.
#include <vector>

#include "core/IntStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"
#include "stages/street/StageStoreUI.h"

class ItemInformation;

class StageStoreBuyButton : public rt::Component, public InitFace {
  RT_COMPONENT(StageStoreBuyButton)
 public:
  struct ObjectSet {
    std::vector<rt::Ref<rt::GameObject>> objects;
    void SetActive(bool b);
    static void RtReflect(rt::TypeBuilder<ObjectSet>& b);
  };

  rt::Ref<StageStoreUI> stageStoreUI;
  rt::Ref<ItemInformation> targetItem;
  int price = 50;
  IntStageSaver goodsCountSaver{"GoodsCountSaver.???", 1};
  std::vector<ObjectSet> shelfGoods;
  rt::Ref<rt::GameObject> soldOutObj;
  rt::Ref<rt::GameObject> buttonObj;  // what hides when sold out; none: this object
  rt::AudioClipRef buyClip;

  // The buy question's drawing order: below the interface hub and the
  // stage's money counter, still above the room and the close-ups.
  static constexpr int kQuestionOrder = -2;

  void DoInit() override;
  void Renewal();
  void ClickBuyButton();
  void DoBuy();
  int GetStock();
  StageStoreUI::StoreItemInformation* GetSii();
  void CheckHintPassThis();
};
