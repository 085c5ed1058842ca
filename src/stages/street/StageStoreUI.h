#pragma once
// The money a street stage keeps of its own (won, apart from the game's
// coins): saved per stage, shown on its own counter, earned from pick-ups and
// spent at shelves. Other stages' shops read and pay through this holder.
#include <string>
#include <vector>

#include "core/IntStageSaver.h"
#include "engine/core/math.h"
#include "engine/loc/localized_string.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "stage/hero/InitFace.h"

namespace rt {
class Text;
}  // namespace rt
class CoinTextPanel;
class ItemInformation;
class PoolingManagerBase;

class StageStoreUI : public rt::Component, public InitFace {
  RT_COMPONENT(StageStoreUI)
 public:
  struct StoreItemInformation {
    rt::Ref<ItemInformation> itemInformation;
    int price = 0;
    static void RtReflect(rt::TypeBuilder<StoreItemInformation>& b);
  };

  rt::Ref<CoinTextPanel> coinTextPanel;
  rt::Ref<PoolingManagerBase> coinParitlcePoolManager;
  rt::Ref<PoolingManagerBase> lackTextPoolManager;
  rt::LocalizedString locale_lackMoney;  // the floating lack-of-money wording
  IntStageSaver haveWonValue{"HaveWonValue", 0};
  std::vector<StoreItemInformation> iiToSii;  // price table, item to entry
  std::vector<rt::SpritePtr> numberSprites;   // digits 0 to 9
  float clearFadeTime = 0.8f;

  void DoInit() override;
  int GetValue() { return haveWonValue.GetValue(); }
  bool CanPay(int price) { return GetValue() >= price; }
  // Takes the price off and counts the counter down over 0.2 s.
  void Pay(int price);
  void MakePopUpText(float fadeTime);
  void MakeCoinFly(rt::Vec2 centerPosition, int coinCount, rt::Ref<rt::GameObject> targetTrf,
                   std::vector<rt::Ref<rt::Text>> targetText, int startValue, int EndValue);
  rt::Routine MakeCoinFlyCor(rt::Vec2 centerPosition, int coinCount, rt::Ref<rt::GameObject> targetTrf,
                             std::vector<rt::Ref<rt::Text>> targetText, float startValue, float EndValue);
  // The entry for an item in the price table, or null.
  StoreItemInformation* FindSii(const ItemInformation* item);
  rt::SpritePtr NumberSprite(int digit) const;

  // The count-up start and length for the coins' arrival times (any order):
  // from the first arrival to the last, at least 0.2 s.
  static void CountWindow(std::vector<float> arrivals, float& start, float& duration);

  // The holder of the live stage, or null.
  static StageStoreUI* Find();

 private:
  void SetTexts(const std::vector<rt::Ref<rt::Text>>& texts, int value);
  rt::TweenHandle countTween_;
};
