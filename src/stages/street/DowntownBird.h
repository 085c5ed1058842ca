#pragma once
// The bird on the downtown pavement: once food is scattered it walks from
// grain to grain, eating. The next grain is drawn at random among those
// more than 9 units away; the draw is bounded, and when no far grain comes
// up the farthest grain is taken, so a bad layout cannot hang a frame.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
class Animator;
class Random;
}  // namespace rt
class DowntownBirdStep;

class DowntownBird : public rt::Component {
  RT_COMPONENT(DowntownBird)
 public:
  rt::Ref<DowntownBirdStep> downtownBirdStep;
  rt::Ref<rt::SpriteRenderer> myVisualRen;
  rt::Ref<rt::Animator> myAnim;
  rt::Ref<rt::SpriteRenderer> shadowRen;
  rt::Ref<rt::GameObject> myTrf;
  rt::Ref<rt::GameObject> visualTrf;
  std::string letterOnStr = "letterOn";
  rt::Vec3 seeLeftPlusPosition{6, 3, 0};
  rt::Vec3 seeRightPlusPosition{-6, 3, 0};
  bool isSeeLeft = false;

  static constexpr float kMinGrainDistance = 9;
  static constexpr int kMaxGrainDraws = 32;

  void PlayEatAnimation();
  void SetSeeLeft(bool b);
  // Shake and grain index of the next grain to walk to ({-1, -1} when none).
  static std::pair<int, int> ChooseGrain(const std::vector<std::vector<rt::Vec2>>& shakes, rt::Vec2 bird,
                                         rt::Random& random);

 private:
  rt::Routine EatWalk();
  rt::RoutineHandle eatCor_;
  rt::GameObject* Node() { return myTrf ? myTrf.Get() : gameObject(); }
};
