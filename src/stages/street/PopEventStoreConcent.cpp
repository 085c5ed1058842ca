/*
 * Joins two steps: a symbol lock on the cover, then a plug that stays in. A direction button
 * raises its digit, redraws itself and asks for the check, and SolveAction opens the cover.
 * ClickPlug accepts a tap only once the lock is solved; it saves the plug state and passes the
 * power on to the water maker. DoInit restores a saved plug through the same SetPlugOn.
 */
#include "stages/street/PopEventStoreConcent.h"

#include "stage/items/ItemInformation.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "engine/render/sprite_renderer.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stages/street/PopEventWaterMaker.h"

RT_REGISTER(PopEventStoreConcentDirButton) {
  RT_FIELD(myIndex);
  RT_FIELD(popEventStoreConcent);
  RT_FIELD(myRen);
  RT_FIELD(clickClip);
  RT_METHOD(ClickThis);
}

void PopEventStoreConcentDirButton::Renewal() {
  PopEventStoreConcent* s = popEventStoreConcent.Get();
  // A bad index, or a digit with no entry, keeps the sprite as it was.
  if (!s || !myRen || myIndex < 0 || myIndex >= static_cast<int>(s->passwordSavers.size())) return;
  int v = s->passwordSavers[myIndex].GetValue();
  if (v >= 0 && v < static_cast<int>(s->concentButtonInformations.size()))
    myRen->sprite = s->concentButtonInformations[v].buttonSprite;
}

void PopEventStoreConcentDirButton::ClickThis() {
  PopEventStoreConcent* s = popEventStoreConcent.Get();
  if (!s) return;
  // A solved lock keeps its digits; the check below is still called.
  if (!s->IsSolved()) {
    s->PlusSaverOneValue(myIndex);
    Renewal();
    SoundExtensions::FilterPlay(clickClip);
  }
  s->CheckAndSolveAndReward(true);
}

void PopEventStoreConcentDirButton::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

void PopEventStoreConcent::ConcentButtonInformation::RtReflect(rt::TypeBuilder<ConcentButtonInformation>& b) {
  RT_FIELD(buttonSprite);
  RT_FIELD(hintSprite);
}

RT_REGISTER(PopEventStoreConcent) {
  b.Base<InputArrayPassword>();
  RT_FIELD(concentButtonInformations);
  RT_FIELD(popEventStoreConcentDirButtons);
  RT_FIELD(hintRens);
  RT_FIELD(openObj);
  RT_FIELD(closeObj);
  RT_FIELD(fieldConcentCoverRen);
  RT_FIELD(fieldConcentOpenSprite);
  RT_FIELD(fieldConcentCloseSprite);
  RT_FIELD(plugOnObj);
  RT_FIELD(plugOffObj);
  RT_FIELD(fieldPlugRen);
  RT_FIELD(fieldPlugOnSprite);
  RT_FIELD(fieldPlugOffSprite);
  RT_FIELD(popEventWaterMaker);
  RT_FIELD(isPlugOnSaver);
  RT_FIELD(concentClip);
  RT_FIELD(plugInDialogue);
  RT_FIELD(caseOpenClip);
  RT_METHOD(ClickPlug);
}

bool PopEventStoreConcent::AcceptAnswer(const std::vector<int>& a) {
  // Looks at digits 2 and 3 only, counted from 0: 1,2,0,0 is refused, 0,0,0,1 passes. Answers of
  // three digits or fewer always pass.
  return !(a.size() > 3 && a[2] == 0 && a[3] == 0);
}

void PopEventStoreConcent::DoInit() {
  for (size_t i = 0; i < popEventStoreConcentDirButtons.size(); ++i)
    if (popEventStoreConcentDirButtons[i]) popEventStoreConcentDirButtons[i]->myIndex = static_cast<int>(i);
  // Has to precede the base DoInit: if that runs SolveAction, a later call here would shut the
  // opened cover again.
  SetConcentOpen(false);
  InputArrayPassword::DoInit();
  for (size_t i = 0; i < hintRens.size() && i < answerSavers.size(); ++i) {
    int v = answerSavers[i].GetValue();
    if (hintRens[i] && v >= 0 && v < static_cast<int>(concentButtonInformations.size()))
      hintRens[i]->sprite = concentButtonInformations[v].hintSprite;
  }
  for (auto& b : popEventStoreConcentDirButtons)
    if (b) b->Renewal();
  // The plug saver is reset here, before its value is read for the scene.
  if (saver_support::IsResetRequested()) isPlugOnSaver.SetDefault();
  SetPlugOn(isPlugOnSaver.GetValue());
}

void PopEventStoreConcent::SetPlugOn(bool b) {
  if (plugOnObj) plugOnObj->SetActive(b);
  if (plugOffObj) plugOffObj->SetActive(!b);
  if (fieldPlugRen) fieldPlugRen->sprite = b ? fieldPlugOnSprite : fieldPlugOffSprite;
  if (PopEventWaterMaker* w = popEventWaterMaker.Get()) {
    // Set before TryFieldWaterOn, so the power object is already switched when the water maker
    // reacts.
    if (w->electricOnOffer) w->electricOnOffer->SetActive(b);
    w->TryFieldWaterOn();
  }
}

void PopEventStoreConcent::SetConcentOpen(bool b) {
  if (openObj) openObj->SetActive(b);
  if (closeObj) closeObj->SetActive(!b);
  if (fieldConcentCoverRen) fieldConcentCoverRen->sprite = b ? fieldConcentOpenSprite : fieldConcentCloseSprite;
}

void PopEventStoreConcent::ClickPlug() {
  if (!IsSolved()) return;
  if (isPlugOnSaver.GetValue()) {
    if (plugInDialogue.Count() > 0) DialougeStatic::PlayThis(plugInDialogue, nullptr, false);
    return;
  }
  // Saved first, so that IsPlugOn already answers true while the water maker is called.
  isPlugOnSaver.SetValue(true);
  SetPlugOn(true);
  // Called for the tap alone; restoring a saved plug in DoInit goes through SetPlugOn without it.
  if (PopEventWaterMaker* w = popEventWaterMaker.Get()) w->TryMakeCupWater();
  SoundExtensions::FilterPlay(concentClip);
}

void PopEventStoreConcent::SolveAction(bool withAnimation) {
  SetConcentOpen(true);
  if (withAnimation) SoundExtensions::FilterPlay(caseOpenClip);
}

void PopEventStoreConcent::ResetCustom() {
  std::vector<int> a;
  for (auto& s : answerSavers) a.push_back(s.GetValue());
  // Only ever clears the flag, so a draw refused earlier is not let through again here.
  if (!AcceptAnswer(a)) canMake = false;
}
