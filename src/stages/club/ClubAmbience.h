#pragma once
// The club's small ambience pieces: the mirror ball's colour walk, the DJ
// lamp's twinkle, the speaker that faces the room from the left wall, the
// light that takes its placed object's palette, and the plate marker of the
// speakers' dish hints.
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"

namespace rt {
class Light2D;
class SpriteRenderer;
}  // namespace rt
class BuildObjectSkinController;

class StageClubMirrorBall : public rt::Component {
  RT_COMPONENT(StageClubMirrorBall)
 public:
  rt::Ref<rt::Light2D> lightSprite2D;
  std::vector<rt::Color> colors{rt::Color::White()};
  rt::Ref<rt::SpriteRenderer> tmpRen;  // carries the tweened colour

  void OnEnable() override;
  void ColorSet();

 private:
  rt::Routine ColorRoutine();
};

class StageClubDJLedAnimation : public rt::Component {
  RT_COMPONENT(StageClubDJLedAnimation)
 public:
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::Color color1{1, 0, 0, 1};
  rt::Color color2{0, 0, 1, 1};
  float twinkleTime = 0.3f;

  void OnEnable() override;
  void ColorSwap();

 private:
  rt::Routine TwinkleRoutine();
};

// Speakers left of x = -9 turn round so their cone faces the dance floor.
class BuildObjectSpeaker : public rt::Component {
  RT_COMPONENT(BuildObjectSpeaker)
 public:
  rt::Ref<rt::GameObject> myTrf;
  rt::Ref<rt::GameObject> rotTrf;

  void Update() override;
  static bool IsMirrored(float worldX) { return worldX <= -9; }
};

class StageLightColorChangeEvent : public rt::Component {
  RT_COMPONENT(StageLightColorChangeEvent)
 public:
  rt::Ref<rt::Light2D> lightSprite2D;
  rt::Ref<BuildObjectSkinController> buildObjectSkinController;

  void AfterChangeColor();
  void LateUpdate() override;

 private:
  bool warned_ = false;
  // The third colour of a gradation, or null (logged once) when there is none.
  const rt::Color* ThirdColor(const BuildObjectSkinController* skin);
};

class DishHintPoolObject : public rt::Component {
  RT_COMPONENT(DishHintPoolObject)
};
