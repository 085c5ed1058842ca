/*
 * Swaps a sprite and shifts an inner object while the button is held, then raises the click event
 * and its sound. clickOnlyByBoundary picks one of two routes to DoClick, the release or the click
 * event, so a single tap does not click twice.
 */
#include "stage/touch/ButtonObject.h"

#include "core/SoundExtensions.h"
#include "engine/render/sprite_renderer.h"

RT_REGISTER(ButtonObject) {
  RT_FIELD(myRen);
  RT_FIELD(upSprite);
  RT_FIELD(downSprite);
  RT_FIELD(inTrf);
  RT_FIELD(originPosition);
  RT_FIELD(downValue);
  RT_FIELD(clickEvent);
  RT_FIELD(clickSoundClip);
  RT_FIELD(clickOnlyByBoundary);
  RT_METHOD(DoClick);
}

void ButtonObject::Press() {
  isDown = true;
  if (myRen && downSprite) myRen->sprite = downSprite;
  if (inTrf) inTrf->transform.SetLocalPosition(originPosition + downValue);
}

void ButtonObject::Release() {
  // Runs before isDown is cleared and the sprite is restored, so clickEvent listeners still find
  // the button in its pressed state.
  if (!clickOnlyByBoundary && isDown) DoClick();
  isDown = false;
  if (myRen && upSprite) myRen->sprite = upSprite;
  if (inTrf) inTrf->transform.SetLocalPosition(originPosition);
}

void ButtonObject::Click() {
  if (clickOnlyByBoundary) DoClick();
}

void ButtonObject::DoClick() {
  clickEvent.Invoke();
  SoundExtensions::FilterPlay(clickSoundClip);
}

void ButtonObject::OnPointerDown(rt::PointerEventData&) { Press(); }
void ButtonObject::OnPointerUp(rt::PointerEventData&) { Release(); }
void ButtonObject::OnPointerClick(rt::PointerEventData&) { Click(); }
