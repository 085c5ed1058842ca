/*
 * Blinks a label by toggling its text every 0.7 s, while separate tweens fade its alpha.
 */
#include "title/TapToStart.h"

#include "engine/ui/text.h"
#include "ui/UiTween.h"

RT_REGISTER(TapToStart) { RT_FIELD(myText); }

rt::Text* TapToStart::TextOrOwn() const {
  return myText ? myText.Get() : gameObject()->GetComponent<rt::Text>();
}

void TapToStart::Start() { BlankOn(); }

// Stops the old loop first, as two loops would toggle the same text against each other.
void TapToStart::BlankOn() {
  if (blankRoutine) blankRoutine.Stop();
  blankRoutine = StartRoutine(BlankRoutine());
}

void TapToStart::BlankOff() {
  if (blankRoutine) blankRoutine.Stop();
}

rt::Routine TapToStart::BlankRoutine() {
  rt::Text* text = TextOrOwn();
  if (!text) co_return;
  text->SetEnabled(true);
  while (true) {
    co_await rt::Seconds(0.7f);
    text->SetEnabled(!text->Enabled());
  }
}

void TapToStart::FadeIn(float time, float delay) {
  BlankOn();
  rt::Text* text = TextOrOwn();
  UiTween::Kill(text);
  UiTween::Alpha(text, 1, time).SetDelay(delay).SetEase(rt::Ease::Linear);
}

// Only alpha changes; the blink loop keeps running until BlankOff.
void TapToStart::FadeOut(float time, float delay) {
  rt::Text* text = TextOrOwn();
  UiTween::Kill(text);
  UiTween::Alpha(text, 0, time).SetDelay(delay).SetEase(rt::Ease::Linear);
}
