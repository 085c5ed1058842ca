/*
 * Runs the letter's locker from one saved phase number. A tap reads the phase, stores the next one
 * and redraws, so the saver holds the only state and both sprites follow from it. At phase 2 the
 * tap goes to letterPopEventOnner instead and the phase stays as it is. The hint check reads the
 * same number.
 */
#include "stages/school/PopEventSchoolShoesCabinetLoveLetter.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "stage/hints/HintInformation.h"
#include "stage/popups/PopEventOnner.h"

RT_REGISTER(PopEventSchoolShoesCabinetLoveLetter) {
  RT_FIELD(loveLetterPhaseSaver);
  RT_FIELD(letterPopEventOnner);
  RT_FIELD(myRen);
  RT_FIELD(fullLockSprite);
  RT_FIELD(halfLockSprite);
  RT_FIELD(unLockSprite);
  RT_FIELD(fieldRen);
  RT_FIELD(fieldFullLockSprite);
  RT_FIELD(fieldHalfLockSprite);
  RT_FIELD(fieldUnLockSprite);
  RT_METHOD(ClickLetter);
  RT_METHOD(SetVisual);
  RT_METHOD(SetNowPhase);
  RT_METHOD(CheckPassLetterOpen);
}

void PopEventSchoolShoesCabinetLoveLetter::DoInit() {
  if (saver_support::IsResetRequested()) loveLetterPhaseSaver.SetDefault();
  SetVisual();
}

int PopEventSchoolShoesCabinetLoveLetter::GetNowPhase() {
  int p = loveLetterPhaseSaver.GetValue();
  // The range is tested on reading because SetNowPhase stores any number unchecked. A saved 7 is
  // logged and comes back as 0, and the next tap stores 1 over it.
  if (p >= 0 && p <= static_cast<int>(LoveLetterPhase::UnLock)) return p;
  rt::LogWarning("PopEventSchoolShoesCabinetLoveLetter: saved phase {} names no phase; reading it as locked", p);
  return static_cast<int>(LoveLetterPhase::FullLock);
}

void PopEventSchoolShoesCabinetLoveLetter::SetNowPhase(int phase) { loveLetterPhaseSaver.SetValue(phase); }

void PopEventSchoolShoesCabinetLoveLetter::SetVisual() {
  rt::SpritePtr pop, field;
  switch (static_cast<LoveLetterPhase>(GetNowPhase())) {
    case LoveLetterPhase::FullLock: pop = fullLockSprite; field = fieldFullLockSprite; break;
    case LoveLetterPhase::HalfLock: pop = halfLockSprite; field = fieldHalfLockSprite; break;
    case LoveLetterPhase::UnLock: pop = unLockSprite; field = fieldUnLockSprite; break;
  }
  // GetNowPhase yields only 0, 1 or 2, so one case has run by now. Either renderer may be unset
  // without holding up the other.
  if (rt::SpriteRenderer* r = myRen.Get()) r->sprite = pop;
  if (rt::SpriteRenderer* r = fieldRen.Get()) r->sprite = field;
}

void PopEventSchoolShoesCabinetLoveLetter::ClickLetter() {
  switch (static_cast<LoveLetterPhase>(GetNowPhase())) {
    case LoveLetterPhase::FullLock:
      // Store before redrawing: SetVisual reads the phase back from the saver and would otherwise
      // draw the old lock.
      SetNowPhase(static_cast<int>(LoveLetterPhase::HalfLock));
      SetVisual();
      SoundExtensions::PlayCommon(&SoundManager::tapClip);
      break;
    case LoveLetterPhase::HalfLock:
      SetNowPhase(static_cast<int>(LoveLetterPhase::UnLock));
      SetVisual();
      SoundExtensions::PlayCommon(&SoundManager::tapClip);
      break;
    case LoveLetterPhase::UnLock:
      if (PopEventOnner* o = letterPopEventOnner.Get()) o->ClickThis();
      break;
  }
}

void PopEventSchoolShoesCabinetLoveLetter::CheckPassLetterOpen() {
  // This turns true as soon as the second latch is open, before the letter itself has been tapped.
  HintInformation::HintTriggerInformation::Answer(GetNowPhase() == static_cast<int>(LoveLetterPhase::UnLock));
}
