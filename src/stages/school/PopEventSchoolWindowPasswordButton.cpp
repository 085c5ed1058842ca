/*
 * Passes a tap on one digit to its window and shows the digit the window has stored. It keeps no
 * value itself: the window changes the digit, then calls SetText, so myIndex must be set first.
 */
#include "stages/school/PopEventSchoolWindowPasswordButton.h"

#include <string>

#include "engine/render/sprite_text.h"
#include "stages/school/PopEventSchoolWindowPassword.h"

RT_REGISTER(PopEventSchoolWindowPasswordButton) {
  RT_FIELD(popEventSchoolWindowPassword);
  RT_FIELD(myDigitText);
  RT_METHOD(ClickThis);
  RT_METHOD(SetText);
}

void PopEventSchoolWindowPasswordButton::ClickThis() {
  if (PopEventSchoolWindowPassword* w = popEventSchoolWindowPassword.Get()) w->ClickButton(myIndex);
}

void PopEventSchoolWindowPasswordButton::SetText() {
  PopEventSchoolWindowPassword* w = popEventSchoolWindowPassword.Get();
  rt::SpriteText* t = myDigitText.Get();
  // An index without a saver leaves the old text.
  if (!w || !t || myIndex < 0 || myIndex >= static_cast<int>(w->passwordSavers.size())) return;
  t->text = std::to_string(w->passwordSavers[myIndex].GetValue());
}
