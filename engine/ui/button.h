#pragma once
// A pressable element: pressed / disabled looks (tint or sprite swap) and an
// editor-bound click.
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {

class Image;

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
  RT_COMPONENT(Button)
 public:
  enum class Transition { None, ColorTint, SpriteSwap };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<Image> targetGraphic;  // defaults to the Image on the same object
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  SpritePtr pressedSprite;
  SpritePtr disabledSprite;
  SceneAction onClick;

  // Interactable here and in every canvas group above.
  bool IsInteractable() const;
  bool IsPressed() const { return pointerDown_ && pointerInside_; }
  // Runs the click as a tap would (when interactable).
  void Click();
  void SetInteractable(bool on) { interactable = on; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void ApplyLook();
  Image* Target() const;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  int pointerId_ = -1;
};

}  // namespace rt

RT_ENUM_NAMES(rt::Button::Transition, "None", "ColorTint", "SpriteSwap")
