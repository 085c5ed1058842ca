#pragma once
// One star of a stage door: twinkling when earned, off otherwise.
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class Animator;
class Image;
}  // namespace rt

class StageListStar : public rt::Component {
  RT_COMPONENT(StageListStar)
 public:
  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::Image> myImg;
  rt::Ref<rt::Animator> myAnimator;
  bool isTwinkle = false;
  std::string twinkleStr = "Twinkle";
  std::string offStr = "Off";

  void PlayTwinkle();
  void PlayOff();

  void OnEnable() override;

 private:
  void PlayState(const std::string& state);
};
