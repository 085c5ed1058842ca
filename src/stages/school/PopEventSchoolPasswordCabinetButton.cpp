/*
 * Passes a wheel's tap to its cabinet by index and redraws the digit from the cabinet's saved
 * input; the wheel keeps no value itself.
 */
#include "stages/school/PopEventSchoolPasswordCabinetButton.h"

#include <string>

#include "engine/render/sprite_text.h"
#include "stages/school/PopEventSchoolPasswordCabinet.h"

RT_REGISTER(PopEventSchoolPasswordCabinetButton) {
  RT_FIELD(popEventSchoolPasswordCabinet);
  RT_FIELD(myDigitText);
  RT_METHOD(ClickThis);
  RT_METHOD(RenewalText);
}

void PopEventSchoolPasswordCabinetButton::ClickThis() {
  if (PopEventSchoolPasswordCabinet* c = popEventSchoolPasswordCabinet.Get()) c->ClickButton(myIndex);
}

void PopEventSchoolPasswordCabinetButton::RenewalText() {
  PopEventSchoolPasswordCabinet* c = popEventSchoolPasswordCabinet.Get();
  rt::SpriteText* t = myDigitText.Get();
  // The cabinet's DoInit numbers the wheels; an index with no saved input behind it leaves the old
  // text standing.
  if (!c || !t || myIndex < 0 || myIndex >= static_cast<int>(c->passwordSavers.size())) return;
  t->text = std::to_string(c->passwordSavers[myIndex].GetValue());
}
