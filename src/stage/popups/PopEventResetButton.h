#pragma once
// A press button with pressed and released pictures; clicks on release.
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class SpriteRenderer;
class Collider2D;
}  // namespace rt

class PopEventResetButton : public rt::Component, public rt::IPointerDownHandler, public rt::IPointerUpHandler {
  RT_COMPONENT(PopEventResetButton)
 public:
  rt::Ref<rt::SpriteRenderer> myRen;  // its own sprite when unset
  rt::SpritePtr upSprite;
  rt::SpritePtr downSprite;
  rt::Ref<rt::Collider2D> myCol;
  rt::SceneAction clickEvent;
  bool isDown = false;
  bool isActive = true;

  void SetActive(bool b);
  void DoFadeOut(bool withAnimation);
  void Press();
  void Release();
  void DoClick();
  void OnPointerDown(rt::PointerEventData& e) override;
  void OnPointerUp(rt::PointerEventData& e) override;

 private:
  rt::SpriteRenderer* Ren();
};
