#pragma once
// One close-up window laid over the room. It opens and closes through the
// UIManager stack, is tinted with the current room's colours and follows the
// camera at its place in the stack.
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
}

class PopEvent : public rt::Component {
  RT_COMPONENT(PopEvent)
 public:
  rt::Ref<rt::GameObject> myObj;  // the window shown and hidden (own object when unset)
  bool isOn = false;              // run time: in the stack
  rt::Ref<rt::GameObject> closeButton;
  rt::Ref<rt::SpriteRenderer> closeButtonRen;
  rt::Ref<rt::SpriteRenderer> backgroundRen;
  bool isUseCustomBackGroundColor = false;
  bool isWall = true;
  rt::Event<> onceCloseAction;    // run once at the next close, then emptied
  rt::Event<> staticOpenAction;   // run at every opening
  rt::Event<> staticCloseAction;  // run at every close
  int myIndex = 0;                // place from the top: 0 for the top pop-up
  bool isCamFollow = true;

  void PopOn();
  void PopOff();
  void PopOffNoSound();
  void SetCamFollow(bool b);

  void LateUpdate() override;

  rt::GameObject* Obj() const { return myObj ? myObj.Get() : gameObject(); }
};
