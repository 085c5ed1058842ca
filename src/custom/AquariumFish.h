#pragma once
// One fish of the aquarium: swims in steps of a random direction, each step
// flattened to half height, inside its swimming area (local units).
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class AquariumFish : public rt::Component {
  RT_COMPONENT(AquariumFish)
 public:
  float leftEndPosi = -4;
  float rightEndPosi = 40;
  float downEndPosi = -3;
  float upEndPosi = 21;
  rt::Ref<rt::GameObject> myTrf;
  float moveSpeed = 10;

  // One swim step in progress.
  struct SwimStep {
    rt::Vec2 target;
    rt::Vec2 direction;
    float speed = 0;
    int xSign = 0;
    int ySign = 0;
  };

  void OnEnable() override;
  void FixedUpdate() override;

  void SetRot(bool seeLeft);
  bool CheckOutOfArea(rt::Vec2 position) const;
  // Sets up a step by offset `o` over `duration` seconds from the fish's place.
  SwimStep BeginStep(rt::Vec2 o, float duration);
  // Moves one physics step of `dt`; true when the step has ended.
  bool Advance(SwimStep& step, float dt);
  // A random step's offset: a unit direction, flattened to half height.
  rt::Vec2 RandomOffset();

  rt::Vec2 LocalPosition() const;
  bool IsFacingLeft() const { return facingLeft; }
  bool IsStepping() const { return stepping; }
  const SwimStep& CurrentStep() const { return step; }

 private:
  rt::GameObject* Node() const { return myTrf ? myTrf.Get() : gameObject(); }
  SwimStep step;
  bool stepping = false;
  bool facingLeft = true;
};
