/*
 * Links one wheel to the puzzle: a tap passes myIndex up, and the puzzle calls SetIcon once the
 * saver has changed.
 */
#include "stages/school/PopEventSchoolShoesCabinetWeatherPuzzleButton.h"

#include "engine/render/sprite_renderer.h"
#include "stages/school/PopEventSchoolShoesCabinetWeatherPuzzle.h"

RT_REGISTER(PopEventSchoolShoesCabinetWeatherPuzzleButton) {
  RT_FIELD(schoolShoesCabinetWeatherPuzzle);
  RT_FIELD(myIconRen);
  RT_METHOD(ClickThis);
  RT_METHOD(SetIcon);
}

void PopEventSchoolShoesCabinetWeatherPuzzleButton::ClickThis() {
  if (auto* p = schoolShoesCabinetWeatherPuzzle.Get()) p->ClickButton(myIndex);
}

void PopEventSchoolShoesCabinetWeatherPuzzleButton::SetIcon() {
  auto* p = schoolShoesCabinetWeatherPuzzle.Get();
  rt::SpriteRenderer* r = myIconRen.Get();
  // myIndex comes from the button's place in the puzzle's list; a button beyond the last saver
  // keeps the icon it has.
  if (!p || !r || myIndex < 0 || myIndex >= static_cast<int>(p->passwordSavers.size())) return;
  if (auto* info = p->InfoAt(p->passwordSavers[myIndex].GetValue())) r->sprite = info->weatherIconSprite;
}
