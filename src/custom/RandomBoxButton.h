#pragma once
// The random-box button shown in both editors of the title.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/ease.h"

namespace rt {
class RectTransform;
class Text;
}  // namespace rt

class RandomBoxButton : public rt::Component {
  RT_COMPONENT(RandomBoxButton)
 public:
  bool isOn = false;  // run time
  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::RectTransform> myTrf;
  rt::Ref<rt::Text> numText;

  void OnThis(float moveTime, float delay, rt::EaseSpec ease);
  // Shows the box count of the title's mode.
  void Renewal();
  void OffThis(float moveTime, float delay, rt::EaseSpec ease);
};
