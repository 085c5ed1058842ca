#pragma once
// One reward icon of the clear panel; a tap offers to jump to the screen
// where the reward is used.
#include "core/PoolingObjectUIBase.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class CanvasGroup;
class Image;
}  // namespace rt

class StageClearPanel;
struct RewardGoodsInformation;
struct RandomBoxSprites;

class RewardSlot : public PoolingObjectUIBase, public rt::IPointerDownHandler {
  RT_COMPONENT(RewardSlot)
 public:
  rt::Ref<StageClearPanel> stageClearPanel;
  rt::Ref<rt::CanvasGroup> myCg;
  rt::Ref<rt::Image> myIcon;
  int myIndex = 0;

  void Renewal();
  // The picture of a reward: its goods' icon, or the random box of its kind.
  static rt::SpritePtr IconFor(const RewardGoodsInformation& record, const RandomBoxSprites* boxes);
  RewardGoodsInformation* GetMyRewardGoodsInfo();
  void OnPointerDown(rt::PointerEventData& e) override;
  // The pointer-down handling (also bound in scenes and used by walkthroughs).
  void ClickThis();
};
