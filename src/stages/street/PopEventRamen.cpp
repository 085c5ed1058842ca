/*
 * Runs a lock whose entry is a sliding window: a tapped cup pushes its index in at the end and the
 * oldest entry falls out, so wrong taps beforehand do no harm. The answer digits serve twice, as
 * indexes into ramenColors for the hints and, for the last one, as the index of the cup that
 * SolveAction opens. The cups and the colours must therefore be listed in the same order.
 */
#include "stages/street/PopEventRamen.h"

#include "core/SoundExtensions.h"
#include "engine/render/sprite_renderer.h"
#include "stage/popups/PopEvent.h"

RT_REGISTER(PopEventRamenBook) {
  RT_FIELD(popEventRamen);
  RT_FIELD(myIndex);
  RT_FIELD(ramenCapRen);
  RT_FIELD(pushSprite);
  RT_FIELD(closeSprite);
  RT_FIELD(pushClip);
  RT_FIELD(fieldRamenRen);
  RT_FIELD(fieldOpenSprite);
  RT_FIELD(closeObj);
  RT_FIELD(openObj);
  RT_METHOD(ClickThis);
}

void PopEventRamenBook::ClickThis() {
  PopEventRamen* lock = popEventRamen.Get();
  if (!lock || lock->IsSolved()) return;
  if (!isOpen) {
    // A quick second tap ends the running shake first, or its pending step would put the closed
    // sprite back too early.
    StopAllRoutines();
    StartRoutine(ramenCapShake());
  }
  lock->PushPassword(myIndex);
  lock->CheckAndSolveAndReward(true);
}

void PopEventRamenBook::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

rt::Routine PopEventRamenBook::ramenCapShake() {
  SoundExtensions::FilterPlay(pushClip);
  if (ramenCapRen) ramenCapRen->sprite = pushSprite;
  co_await rt::Seconds(0.1f);
  if (ramenCapRen) ramenCapRen->sprite = closeSprite;
}

void PopEventRamenBook::SetOpen() {
  isOpen = true;
  if (closeObj) closeObj->SetActive(false);
  if (openObj) openObj->SetActive(true);
  if (fieldRamenRen && fieldOpenSprite) fieldRamenRen->sprite = fieldOpenSprite;
}

RT_REGISTER(PopEventRamen) {
  b.Base<InputArrayPassword>();
  RT_FIELD(myPopEvent);
  RT_FIELD(popEventRamenBooks);
  RT_FIELD(ramenColors);
  RT_FIELD(fieldHintRens);
  RT_FIELD(popEventHintRens);
  RT_FIELD(openSoundClip);
  RT_METHOD(SetInputPasswordAllNull);
}

// Counts digits and neighbour pairs in one pass. 0,0,1,2 has two zeros, two others, one equal pair
// and two unequal ones and passes; 0,0,1,1 fails with only one unequal pair.
bool PopEventRamen::AcceptAnswer(const std::vector<int>& a) {
  int zeros = 0, nonZeros = 0, equalPairs = 0, unequalPairs = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    (a[i] == 0 ? zeros : nonZeros)++;
    if (i + 1 < a.size()) (a[i] == a[i + 1] ? equalPairs : unequalPairs)++;
  }
  return zeros >= 2 && nonZeros >= 2 && equalPairs >= 1 && unequalPairs >= 2;
}

void PopEventRamen::DoInit() {
  if (PopEvent* pop = myPopEvent.Get()) {
    rt::Ref<PopEventRamen> self(this);
    pop->staticCloseAction.Add(
        [self] {
          if (self) self->SetInputPasswordAllNull();
        },
        this);
  }
  for (size_t i = 0; i < popEventRamenBooks.size(); ++i)
    if (popEventRamenBooks[i]) popEventRamenBooks[i]->myIndex = static_cast<int>(i);
  InputArrayPassword::DoInit();
  for (size_t i = 0; i < answerSavers.size(); ++i) {
    int v = answerSavers[i].GetValue();
    if (v < 0 || v >= static_cast<int>(ramenColors.size())) continue;
    if (i < fieldHintRens.size() && fieldHintRens[i]) fieldHintRens[i]->color = ramenColors[v];
    if (i < popEventHintRens.size() && popEventHintRens[i]) popEventHintRens[i]->color = ramenColors[v];
  }
  SetInputPasswordAllNull();
}

void PopEventRamen::SetInputPasswordAllNull() {
  // -1 matches no cup index, so a cleared slot cannot stand for a tap.
  for (auto& s : passwordSavers) s.SetValue(-1);
}

void PopEventRamen::PushPassword(int pushValue) {
  if (passwordSavers.empty()) return;
  // Copies from front to back so that no value is overwritten before it has moved: -1,-1,0,2 with
  // 1 pushed becomes -1,0,2,1.
  for (size_t i = 0; i + 1 < passwordSavers.size(); ++i) passwordSavers[i].SetValue(passwordSavers[i + 1].GetValue());
  passwordSavers.back().SetValue(pushValue);
}

void PopEventRamen::ResetCustom() {
  std::vector<int> a;
  for (auto& s : answerSavers) a.push_back(s.GetValue());
  // A draw already turned down stays turned down.
  if (!AcceptAnswer(a)) canMake = false;
}

void PopEventRamen::SolveAction(bool withAnimation) {
  if (answerSavers.empty()) return;
  int last = answerSavers.back().GetValue();
  if (last >= 0 && last < static_cast<int>(popEventRamenBooks.size()) && popEventRamenBooks[last])
    popEventRamenBooks[last]->SetOpen();
  if (withAnimation) SoundExtensions::FilterPlay(openSoundClip);
}
