/*
 * Turns a press and its release into one click. Press arms the button through isDown, and Release
 * clicks only when it is armed. isActive is tested at both ends, so a button switched off while
 * held down does not click.
 */
#include "stage/popups/PopEventResetButton.h"

#include "core/SoundManager.h"
#include "engine/motion/motion_fx.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "stage/hud/UIManager.h"

RT_REGISTER(PopEventResetButton) {
  RT_FIELD(myRen);
  RT_FIELD(upSprite);
  RT_FIELD(downSprite);
  RT_FIELD(myCol);
  RT_FIELD(clickEvent);
  RT_FIELD(isActive);
  RT_METHOD(SetActive);
  RT_METHOD(DoFadeOut);
  RT_METHOD(DoClick);
}

rt::SpriteRenderer* PopEventResetButton::Ren() {
  // Looked up on first use and kept; the result can still be null, so callers test it.
  if (!myRen) myRen = gameObject()->GetComponent<rt::SpriteRenderer>();
  return myRen.Get();
}

void PopEventResetButton::SetActive(bool b) {
  isActive = b;
  if (rt::SpriteRenderer* r = Ren()) r->color.a = b ? 1.0f : 0.5f;
}

void PopEventResetButton::Press() {
  if (!isActive) return;
  isDown = true;
  if (rt::SpriteRenderer* r = Ren(); r && downSprite) r->sprite = downSprite;
}

void PopEventResetButton::Release() {
  if (isDown) DoClick();
  isDown = false;
  // Runs even when no click was armed, so the button cannot stay in its pressed picture.
  if (rt::SpriteRenderer* r = Ren(); r && upSprite) r->sprite = upSprite;
}

void PopEventResetButton::DoClick() {
  if (!isActive) return;
  clickEvent.Invoke();
  UIManager::PlayCommonSound(&SoundManager::pushButtonClip);
}

void PopEventResetButton::DoFadeOut(bool withAnimation) {
  if (!withAnimation) {
    gameObject()->SetActive(false);
    return;
  }
  // The collider goes off at once rather than after the half-second fade. Unlike the path above,
  // the object stays active, at alpha 0.
  if (myCol) myCol->SetEnabled(false);
  if (rt::SpriteRenderer* r = Ren()) rt::DOFade(r, 0, 0.5f).SetEase(rt::Ease::Linear);
}

void PopEventResetButton::OnPointerDown(rt::PointerEventData&) { Press(); }
void PopEventResetButton::OnPointerUp(rt::PointerEventData&) { Release(); }
