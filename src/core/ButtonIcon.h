#pragma once
// A button's icon that drops a little while the button is held down.
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class ButtonIcon : public rt::Component {
  RT_COMPONENT(ButtonIcon)
 public:
  rt::Ref<rt::GameObject> myTrf;  // the icon (its own object when not set)
  float downValue = 2;
  rt::Vec2 originPosition;  // run time

  void SetDownPosition();
  void SetUpPosition();
  void Awake() override;

 private:
  rt::Vec2 GetPos() const;
  void SetPos(rt::Vec2 p);
};
