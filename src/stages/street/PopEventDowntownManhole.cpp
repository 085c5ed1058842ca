/*
 * Runs a colour lock in which every digit is a row number in passwordInformations. DoInit paints
 * the lanterns from the answer digits and hands each button its index and owner. A button click
 * steps one entered digit, redraws the button and asks the base class to check the code;
 * SolveAction then opens the cover, at once or through a short routine.
 */
#include "stages/street/PopEventDowntownManhole.h"

#include "core/SoundExtensions.h"
#include "engine/render/lighting.h"
#include "engine/render/sprite_renderer.h"
#include "stage/hints/HintInformation.h"
#include "stage/popitems/PopEventItem.h"
#include "stage/touch/ButtonObject.h"
#include "stages/street/StageStoreGetMoney.h"
#include "stages/street/StreetHeldLock.h"

RT_REGISTER(PopEventDowntownManhole) {
  b.Base<InputArrayPassword>();
  RT_FIELD(popEventDowntownManholeButtons);
  RT_FIELD(passwordInformations);
  RT_FIELD(downtownLights);
  RT_FIELD(contentsObj);
  RT_FIELD(maholeCoverTrf);
  RT_FIELD(coverOpenPosition);
  RT_FIELD(coverOpenFieldPosition);
  RT_FIELD(fieldCoverTrf);
  RT_FIELD(openClip);
  RT_FIELD(lockReason);
  RT_FIELD(maholeMoney);
  RT_FIELD(maholeLetterItem);
  RT_METHOD(HintTriggerPassCheckGetMoneyAndLetter);
}

void PopEventDowntownManhole::PasswordInformation::RtReflect(rt::TypeBuilder<PasswordInformation>& b) {
  RT_FIELD(upSprite);
  RT_FIELD(downSprite);
  RT_FIELD(lightColor);
  RT_FIELD(lightSprite);
}

void PopEventDowntownManhole::DowntownLight::RtReflect(rt::TypeBuilder<DowntownLight>& b) {
  RT_FIELD(lightRen);
  RT_FIELD(lightSprite);
}

RT_REGISTER(PopEventDowntownManholeButton) {
  RT_FIELD(buttonObject);
  RT_FIELD(popEventDowntownManhole);
  RT_METHOD(ClickThis);
}

// Sprite and light colour come from the same row, so a lantern's picture and its glow agree.
void PopEventDowntownManhole::DowntownLight::SetGraphic(const PasswordInformation& row) {
  if (lightRen) lightRen->sprite = row.lightSprite;
  if (lightSprite) lightSprite->SetColor(row.lightColor);
}

// Null for a digit with no row: with 4 rows, 0 to 3 are valid, while -1 and 4 give null. Callers
// then leave the graphic as it is.
const PopEventDowntownManhole::PasswordInformation* PopEventDowntownManhole::Row(int digit) const {
  if (digit < 0 || digit >= static_cast<int>(passwordInformations.size())) return nullptr;
  return &passwordInformations[static_cast<size_t>(digit)];
}

void PopEventDowntownManhole::DoInit() {
  InputArrayPassword::DoInit();
  // Stops at the shorter of the two lists, so surplus lanterns or surplus digits are ignored.
  for (size_t i = 0; i < downtownLights.size() && i < answerSavers.size(); ++i)
    if (const PasswordInformation* row = Row(answerSavers[i].GetValue())) downtownLights[i].SetGraphic(*row);
  for (size_t i = 0; i < popEventDowntownManholeButtons.size(); ++i)
    if (PopEventDowntownManholeButton* b = popEventDowntownManholeButtons[i].Get()) {
      // Index and owner must be set before Init, which uses both to find the digit to draw.
      b->myIndex = static_cast<int>(i);
      b->popEventDowntownManhole = this;
      b->Init();
    }
}

// Writes fixed local positions, not offsets, so calling it again does not push the covers further.
void PopEventDowntownManhole::PlaceOpen() {
  if (fieldCoverTrf) fieldCoverTrf->transform.SetLocalPosition(coverOpenFieldPosition);
  if (maholeCoverTrf) maholeCoverTrf->transform.SetLocalPosition(coverOpenPosition);
  if (contentsObj) contentsObj->SetActive(true);
}

void PopEventDowntownManhole::SolveAction(bool withAnimation) {
  if (!withAnimation) {
    PlaceOpen();
    return;
  }
  StreetHeldLock::Host(this)->StartRoutine(OpenRoutine());
}

rt::Routine PopEventDowntownManhole::OpenRoutine() {
  rt::Ref<PopEventDowntownManhole> self(this);
  {
    // The inner braces end the lock's life right after the wait and before the test of self, so it
    // does not depend on this component still being there.
    StreetHeldLock lock(lockReason);
    co_await rt::Seconds(0.1f);
  }
  if (!self) co_return;
  PlaceOpen();
  SoundExtensions::FilterPlay(openClip);
}

// A reference that is not set counts as not collected, so both must be set for this to become
// true.
bool PopEventDowntownManhole::IsMoneyAndLetterGot() {
  bool money = maholeMoney && maholeMoney->IsGot();
  bool letter = maholeLetterItem && maholeLetterItem->getItemSaver.GetValue();
  return money && letter;
}

void PopEventDowntownManhole::HintTriggerPassCheckGetMoneyAndLetter() {
  HintInformation::HintTriggerInformation::Answer(IsMoneyAndLetterGot());
}

void PopEventDowntownManholeButton::ClickThis() {
  PopEventDowntownManhole* m = popEventDowntownManhole.Get();
  if (!m || m->IsSolved()) return;
  // The digit is stepped first, so the redraw and the check below both see the new value.
  m->PlusSaverOneValue(myIndex);
  RenewalButton();
  m->CheckAndSolveAndReward(true);
}

void PopEventDowntownManholeButton::RenewalButton() {
  PopEventDowntownManhole* m = popEventDowntownManhole.Get();
  ButtonObject* b = buttonObject.Get();
  // The index must fall inside passwordSavers; a button beyond its end keeps its old sprites.
  if (!m || !b || myIndex < 0 || myIndex >= static_cast<int>(m->passwordSavers.size())) return;
  const PopEventDowntownManhole::PasswordInformation* row = m->Row(m->passwordSavers[static_cast<size_t>(myIndex)].GetValue());
  if (!row) return;
  b->upSprite = row->upSprite;
  b->downSprite = row->downSprite;
  // The renderer is written directly as well, so the new colour is on screen without a further
  // press.
  if (b->myRen) b->myRen->sprite = row->upSprite;
}
