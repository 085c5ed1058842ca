#include "stage/touch/ButtonObject.h"

#include "core/SoundExtensions.h"
#include "engine/render/sprite_renderer.h"

RT_REGISTER(ButtonObject) {
  b.Field("myRen", &ButtonObject::myRen)
      .Field("upSprite", &ButtonObject::upSprite)
      .Field("downSprite", &ButtonObject::downSprite)
      .Field("inTrf", &ButtonObject::inTrf)
      .Field("originPosition", &ButtonObject::originPosition)
      .Field("downValue", &ButtonObject::downValue)
      .Field("clickEvent", &ButtonObject::clickEvent)
      .Field("clickSoundClip", &ButtonObject::clickSoundClip)
      .Field("clickOnlyByBoundary", &ButtonObject::clickOnlyByBoundary)
      .Method("DoClick", &ButtonObject::DoClick);
}

void ButtonObject::Press() {
  isDown = true;
  if (myRen && downSprite) myRen->sprite = downSprite;
  if (inTrf) inTrf->transform.SetLocalPosition(originPosition + downValue);
}

void ButtonObject::Release() {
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
