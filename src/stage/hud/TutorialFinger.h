#pragma once
// The tutorial's pointing finger. It belongs to the interface hub, so it lives
// across scenes, and is drawn above the bar and the pop-ups; its targets are
// world points (UI targets are mapped to world points by the caller). Never
// shown on the title screen.
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class Image;
class RectTransform;
class Animator;
}  // namespace rt

class TutorialFinger : public rt::Component {
  RT_COMPONENT(TutorialFinger)
 public:
  rt::Ref<rt::GameObject> myObj;      // its own object when not set
  rt::Ref<rt::RectTransform> myTrf;   // where it stands (own rect when not set)
  rt::Ref<rt::Image> myRen;           // the picture whose alpha fades in
  rt::Ref<rt::Animator> myAnim;       // the tap motion
  bool isOn = false;                  // run time
  rt::Vec3 lastPosition{};            // run time: the last target
  bool hasTarget = false;             // run time: placed at least once

  // How far below its target the finger's pivot stands (its tip touches the target).
  static constexpr float kBelow = 3;
  static constexpr float kFadeDelay = 0.1f;
  static constexpr float kFadeTime = 0.5f;

  void SetActive(bool b);
  void SetClickGroundPosition(rt::Vec3 targetPosition);
  void SetClickAnimActive(bool b);

  // The finger's alpha now (1 without a picture).
  float Alpha() const;
  // The world point the finger stands on.
  rt::Vec3 StandPosition() const;

 private:
  rt::RectTransform* Trf() const;
  rt::GameObject* Obj() const { return myObj ? myObj.Get() : gameObject(); }
};
