#pragma once
// The title's random-box button in room and dress modes: the box count of the
// mode's kind on the kind's picture; it opens the random-box panel.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/ease.h"

namespace rt {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace rt

class IntSaver;

class RandomBoxButton : public rt::Component {
  RT_COMPONENT(RandomBoxButton)
 public:
  rt::Ref<rt::GameObject> layoutGroup;
  rt::Ref<rt::Image> myImg;
  rt::Ref<rt::Button> myBtn;
  rt::Ref<rt::Text> myText;
  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::RectTransform> myTrf;
  rt::Ref<rt::CanvasGroup> myCg;

  void OnThis(float moveTime, float delay, rt::EaseSpec ease);
  // Shows the box count of the title's mode on that kind's picture.
  void Renewal();
  void OffThis(float moveTime, float delay, rt::EaseSpec ease);
  void SetActive(bool b);
  IntSaver* GetTargetSaver();
  bool IsOn() const { return isOn; }

 private:
  bool isOn = false;
};
