/*
 * Turns pointer events into a pressed state, a click and a look for the target image. The handlers
 * keep down and inside flags for one pointer id, then call ApplyLook, which picks tint and sprite
 * from those flags and the interactable state. Pointer clicks and direct calls both go through
 * Click, which checks that the button may act before it invokes onClick.
 */
#include "engine/ui/button.h"

#include "engine/render/sprite_atlas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace rt {

RT_REGISTER(Button) {
  RT_FIELD(interactable);
  RT_FIELD(transition);
  RT_FIELD(targetGraphic);
  RT_FIELD(normalColor);
  RT_FIELD(pressedColor);
  RT_FIELD(disabledColor);
  RT_FIELD(pressedSprite);
  RT_FIELD(disabledSprite);
  RT_FIELD(onClick);
  RT_METHOD(Click);
  RT_METHOD(SetInteractable);
}

bool Button::IsInteractable() const { return interactable && GroupStateOf(gameObject()).interactable; }

Image* Button::Target() const {
  if (Image* t = targetGraphic.Get()) return t;
  return gameObject()->GetComponent<Image>();
}

void Button::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData& e) {
  pointerDown_ = true;
  pointerInside_ = true;
  // The latest press takes the button over; the release of an earlier finger is then ignored.
  pointerId_ = e.pointerId;
  ApplyLook();
}

void Button::OnPointerUp(PointerEventData& e) {
  if (e.pointerId != pointerId_) return;
  pointerDown_ = false;
  pointerId_ = -1;
  ApplyLook();
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::OnPointerEnter(PointerEventData& e) {
  // pointerDown_ survives leaving the button, so sliding off shows the normal look and sliding
  // back the pressed one.
  if (e.pointerId == pointerId_) pointerInside_ = true;
  ApplyLook();
}

void Button::OnPointerExit(PointerEventData& e) {
  if (e.pointerId == pointerId_) pointerInside_ = false;
  ApplyLook();
}

void Button::Awake() { ApplyLook(); }
void Button::OnEnable() { ApplyLook(); }

void Button::OnDisable() {
  // Forgets the press, so a button disabled while held does not come back looking pressed.
  pointerDown_ = pointerInside_ = false;
  pointerId_ = -1;
  if (Image* img = Target()) {
    img->tint = Color::White();
    img->overrideSprite = nullptr;
  }
}

// Interactability can change through groups at any time; keep the look in step.
void Button::LateUpdate() { ApplyLook(); }

void Button::ApplyLook() {
  Image* img = Target();
  if (!img) return;
  bool on = IsInteractable();
  bool pressed = on && IsPressed();
  switch (transition) {
    case Transition::None:
      img->tint = Color::White();
      img->overrideSprite = nullptr;
      break;
    case Transition::ColorTint:
      img->tint = !on ? disabledColor : pressed ? pressedColor : normalColor;
      img->overrideSprite = nullptr;
      break;
    case Transition::SpriteSwap:
      img->tint = Color::White();
      img->overrideSprite = !on ? disabledSprite : pressed ? pressedSprite : nullptr;
      break;
  }
}

}  // namespace rt
