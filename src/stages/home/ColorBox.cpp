/*
 * Runs a colour code in which each button holds one digit. Set-up numbers the colours by list
 * position, lets the base class prepare the answer and the current input, then paints the garments
 * from the answer and the buttons from the input. A tap steps one input value, repaints that
 * button and hands over to the base class's check, and SolveAction opens the door.
 */
#include "stages/home/ColorBox.h"

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/touch/ButtonObject.h"

RT_REGISTER(ColorBox) {
  b.Base<InputArrayPassword>();
  RT_FIELD(colorBoxButtonInformations);
  RT_FIELD(clothesEventRen);
  RT_FIELD(clothesGroundRen);
  RT_FIELD(myButtonObjects);
  RT_FIELD(lockDoor);
  RT_METHOD(ClickButton);
}

void ColorBox::ColorBoxButtonInformation::RtReflect(rt::TypeBuilder<ColorBoxButtonInformation>& b) {
  RT_FIELD(upSprite);
  RT_FIELD(downSprite);
  RT_FIELD(clothSprite);
  RT_FIELD(groundClothSprite);
}

const ColorBox::ColorBoxButtonInformation* ColorBox::Colour(int color) const {
  if (color < 0 || color >= static_cast<int>(colorBoxButtonInformations.size())) return nullptr;
  return &colorBoxButtonInformations[static_cast<size_t>(color)];
}

void ColorBox::DoInit() {
  // A colour's value is its place in the list, so reordering the list changes what saved inputs
  // and answers mean.
  for (size_t i = 0; i < colorBoxButtonInformations.size(); ++i) colorBoxButtonInformations[i].myIndex = static_cast<int>(i);
  // A colour value past the list would read no pictures: refuse such data
  // before the base draws an answer from it.
  if (passwordKindsLength > static_cast<int>(colorBoxButtonInformations.size()))
    rt::LogError("ColorBox '{}': passwordKindsLength {} but only {} colours listed", saveId, passwordKindsLength,
                 colorBoxButtonInformations.size());
  // A mismatch is only logged and set-up goes on; the loops below test each index, so slots
  // without a renderer stay unpainted.
  if (passwordLength > static_cast<int>(myButtonObjects.size()) || passwordLength > static_cast<int>(clothesEventRen.size()) ||
      passwordLength > static_cast<int>(clothesGroundRen.size()))
    rt::LogError("ColorBox '{}': passwordLength {} needs as many buttons and garments (buttons {}, garments {} and {})", saveId,
                 passwordLength, myButtonObjects.size(), clothesEventRen.size(), clothesGroundRen.size());
  // The base must run before the painting, which reads answerSavers and passwordSavers.
  InputArrayPassword::DoInit();
  for (size_t j = 0; j < answerSavers.size(); ++j) {
    const ColorBoxButtonInformation* c = Colour(answerSavers[j].GetValue());
    if (!c) continue;
    if (j < clothesEventRen.size() && clothesEventRen[j]) clothesEventRen[j]->sprite = c->clothSprite;
    if (j < clothesGroundRen.size() && clothesGroundRen[j]) clothesGroundRen[j]->sprite = c->groundClothSprite;
  }
  for (size_t j = 0; j < passwordSavers.size(); ++j) SetButtonColor(static_cast<int>(j), passwordSavers[j].GetValue());
}

void ColorBox::ClickButton(int index) {
  if (IsSolved()) return;
  if (index < 0 || index >= static_cast<int>(passwordSavers.size())) return;
  // At least one kind is assumed, so the wrap below lands on 0. With three kinds, a button at 2
  // steps to 3 and wraps to 0.
  int kinds = std::max(passwordKindsLength, 1);
  int v = passwordSavers[static_cast<size_t>(index)].GetValue() + 1;
  if (v >= kinds) v = 0;
  passwordSavers[static_cast<size_t>(index)].SetValue(v);
  SetButtonColor(index, v);
  CheckAndSolveAndReward(true);
}

void ColorBox::SetButtonColor(int index, int color) {
  if (index < 0 || index >= static_cast<int>(myButtonObjects.size())) return;
  ButtonObject* button = myButtonObjects[static_cast<size_t>(index)].Get();
  const ColorBoxButtonInformation* c = Colour(color);
  if (!button || !c) return;
  button->upSprite = c->upSprite;
  button->downSprite = c->downSprite;
  // The renderer is set as well as the stored pictures, so the new colour shows straight away.
  if (button->myRen) button->myRen->sprite = c->upSprite;
}

void ColorBox::SolveAction(bool withAnimation) {
  CabinetDoor* door = lockDoor.Get();
  if (!door) return;
  if (withAnimation)
    door->PlayOpenDelay(0.1f);
  else
    door->SetOpen();
}
