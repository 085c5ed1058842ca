#pragma once
// The settings window's store page: random boxes bought for coins (opened later
// in the random-box panel) and the free-coin offer.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class Image;
class RectTransform;
class Text;
}  // namespace rt

class ADCoinPanel;
class IntSaver;
class PoolingManagerUIBase;
class StorePanel;

// One box type's row: the owned count and the buy button.
class StorePanelRandomBoxPanel : public rt::Component {
  RT_COMPONENT(StorePanelRandomBoxPanel)
 public:
  enum class RandomBoxType { Dress = 0, Furniture = 1 };

  rt::Ref<StorePanel> storePanel;
  RandomBoxType myBoxType = RandomBoxType::Dress;
  rt::Ref<rt::RectTransform> boxNumTrf;
  rt::Ref<rt::Text> boxNumText;
  rt::Ref<rt::GameObject> layoutGroup;

  void RenewalBoxNum();
  IntSaver* GetTargetSaver();
  int Price() const;
  // Buys one box, or shows the lack notice when the coins do not reach.
  void ClickRandomBoxButton();
};

class StorePanel : public rt::Component {
  RT_COMPONENT(StorePanel)
 public:
  rt::Ref<PoolingManagerUIBase> plusOnePoolManager;  // the "+1" over a bought kind's count
  rt::Ref<StorePanelRandomBoxPanel> randomBoxPanel_Furniture;
  rt::Ref<StorePanelRandomBoxPanel> randomBoxPanel_Dress;
  rt::Ref<ADCoinPanel> adCoinPanel;
  rt::Ref<rt::Image> whiteCoverImg;

  void Init();
};

RT_ENUM_NAMES(StorePanelRandomBoxPanel::RandomBoxType, "Dress", "Furniture")
