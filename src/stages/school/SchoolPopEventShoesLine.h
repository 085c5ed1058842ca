#pragma once
// One drawn segment of the shoe's lace (pooled): grey and behind the shoe
// from a left eyelet, white and in front from a right one. Every segment is
// also drawn on the card (behind ones in their own, dashed picture), since the
// shoe shows only the stretch the presses have threaded.
#include "core/PoolObjectBase.h"
#include "engine/core/math.h"

namespace rt {
class Animator;
class SpriteRenderer;
}  // namespace rt
class SchoolPopEventShoesHoleButton;
class SchoolPopEventShoesPuzzle;

class SchoolPopEventShoesLine : public PoolObjectBase {
  RT_COMPONENT(SchoolPopEventShoesLine)
 public:
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::Ref<rt::Animator> myAnim;
  rt::Ref<SchoolPopEventShoesPuzzle> schoolPopEventShoesPuzzle;
  rt::Color downColor{0.5f, 0.5f, 0.5f, 1};
  rt::Color baseColor = rt::Color::White();  // run time: its colour while not yet followed

  void SetLine(SchoolPopEventShoesHoleButton* startButton, SchoolPopEventShoesHoleButton* endButton, int index);
  void SetMiniLine(int leftIndex, int rightIndex, bool behind = false);

 private:
  int miniBaseOrder_ = 0;
  bool miniBaseKnown_ = false;
};
