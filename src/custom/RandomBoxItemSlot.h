#pragma once
// The slot that shows a won goods item over the opened box: it bobs until the
// next tap, then jumps in an arc to where the editor shows the item.
#include "core/PoolingObjectUIBase.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"

namespace rt {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace rt

class GoodsInformation;

class RandomBoxItemSlot : public PoolingObjectUIBase {
  RT_COMPONENT(RandomBoxItemSlot)
 public:
  rt::Ref<rt::RectTransform> myRtf;
  rt::Ref<rt::CanvasGroup> myCg;
  rt::Ref<rt::Image> myIcon;

  void SetIcon(GoodsInformation* goods);
  void Init(rt::Vec2 position);
  void PlayItemLoop(rt::Vec2 slotPosition, float jumpPosition);
  void StopItemLoop();
  // Jumps from where it is to `target` (play-area units, y down) with an arc of
  // `jumpPower`; marks the item new on arrival, then hides.
  void JumpStart(rt::Vec2 target, float jumpPower, float jumpDur);
  void DisableObject() override;

  GoodsInformation* Goods() const { return myGoodsInformation.Get(); }
  bool IsLooping() const { return loopOn; }
  bool HasLanded() const { return landed; }

 private:
  rt::Routine ItemLoop(rt::Vec2 slotPosition, float jumpPosition);
  void StopMotions();

  rt::Ref<GoodsInformation> myGoodsInformation;
  rt::RoutineHandle itemLoopAnimation;
  bool loopOn = false;
  bool landed = false;
};
