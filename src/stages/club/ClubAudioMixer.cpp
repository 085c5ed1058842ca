/*
 * Runs a fader puzzle in a pop-up: each switch edits one saved number, and the right set of
 * numbers releases a key. Taps and drags are turned into a notch by NotchAt and then walked there
 * one ClickThis at a time, so every change goes through the same check. ClickThis saves the value,
 * moves the knobs, calls CheckAndSolve and, once the knob has arrived, starts SolveAction if the
 * puzzle is solved. DoInit must run before the switches are used, since it gives them the index
 * that links them to their savers.
 */
#include "stages/club/ClubAudioMixer.h"

#include <algorithm>
#include <cmath>

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/popups/PopEvent.h"

RT_REGISTER(PopEventAudioMixerSwitchesSwitch) {
  RT_FIELD(popEventAudioMixerSwitches);
  RT_FIELD(myTrf);
  RT_FIELD(fieldTrf);
  RT_METHOD(ClickThis);
}

// Null when the pop-up is unset or myIndex lies outside passwordSavers; callers treat that as a
// switch that cannot be used.
IntStageSaver* PopEventAudioMixerSwitchesSwitch::GetMySaver() {
  PopEventAudioMixerSwitches* m = popEventAudioMixerSwitches.Get();
  if (!m || myIndex < 0 || myIndex >= static_cast<int>(m->passwordSavers.size())) return nullptr;
  return &m->passwordSavers[static_cast<size_t>(myIndex)];
}

// Local place of the knob for the saved value. With zeroPosition 4 and upPosition 10, value 2
// gives y = 24.
rt::Vec3 PopEventAudioMixerSwitchesSwitch::GetMyPosition() {
  PopEventAudioMixerSwitches* m = popEventAudioMixerSwitches.Get();
  IntStageSaver* s = GetMySaver();
  if (!m || !s) return {0, 0, 0};
  return {0, m->zeroPosition + m->upPosition * static_cast<float>(s->GetValue()), 0};
}

rt::Vec3 PopEventAudioMixerSwitchesSwitch::GetFieldPosition() {
  PopEventAudioMixerSwitches* m = popEventAudioMixerSwitches.Get();
  IntStageSaver* s = GetMySaver();
  if (!m || !s) return {0, 0, 0};
  return {0, m->fieldUpPosition * static_cast<float>(s->GetValue()), 0};
}

void PopEventAudioMixerSwitchesSwitch::Init() {
  // After a reset the first press on the same notch moves up, unless the knob is already at the
  // top.
  targetIsDown = false;
  if (myTrf) myTrf->transform.SetLocalPosition(GetMyPosition());
  if (fieldTrf) {
    rt::Vec3 p = fieldTrf->transform.LocalPosition();
    fieldTrf->transform.SetLocalPosition({p.x, GetFieldPosition().y, p.z});
  }
}

// Moves one notch and turns round at the ends, keeping the direction in down. With length 4,
// repeated presses from 0 give 1, 2, 3, 2, 1, 0, 1.
int PopEventAudioMixerSwitchesSwitch::NextValue(int value, int length, bool& down) {
  if (down) {
    if (value <= 0) {
      down = false;
      return value + 1;
    }
    return value - 1;
  }
  if (value >= length - 1) {
    down = true;
    return value - 1;
  }
  return value + 1;
}

void PopEventAudioMixerSwitchesSwitch::ClickThis() {
  PopEventAudioMixerSwitches* m = popEventAudioMixerSwitches.Get();
  IntStageSaver* s = GetMySaver();
  if (!m || !s || m->IsSolved()) return;
  int v = s->GetValue();
  int next = NextValue(v, m->passwordLength, targetIsDown);
  // The saver is changed by a difference, so going from 3 to 2 adds -1. This comes before the
  // position calls below, which read the saved value.
  s->PlusValue(next - v);
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
  if (fieldTrf) {
    rt::Vec3 p = fieldTrf->transform.LocalPosition();
    fieldTrf->transform.SetLocalPosition({p.x, GetFieldPosition().y, p.z});
  }
  m->CheckAndSolve();
  rt::Ref<PopEventAudioMixerSwitches> owner(m);
  // Waits for the knob to finish its 0.2 s slide before the key appears. The owner is held as a
  // Ref and tested, because the pop-up may be gone by then.
  auto afterMove = [owner] {
    if (owner && owner->IsSolved()) owner->SolveAction(true);
  };
  if (myTrf)
    rt::DOLocalMove(myTrf.Get(), GetMyPosition(), 0.2f).OnComplete(afterMove);
  else
    afterMove();
}

// Nearest notch to a height, clamped to the ends. With zero 4, up 10 and length 4, y = 27 gives
// 2.3 and so notch 2, while y = 60 rounds to 6 and becomes 3. The early return avoids dividing by
// zero and a clamp with an upper bound below its lower one.
int PopEventAudioMixerSwitchesSwitch::NotchAt(float y, float zero, float up, int length) {
  if (up == 0 || length <= 0) return 0;
  int v = static_cast<int>(std::lround((y - zero) / up));
  return std::clamp(v, 0, length - 1);
}

namespace club_mixer {
float LocalTapY(rt::GameObject* fader, const rt::PointerEventData& e) {
  // A plain difference in world units. NotchAt compares it with local heights, so the two match
  // only while the fader is neither scaled nor rotated.
  return e.worldPosition.y - fader->transform.Position().y;
}
}  // namespace club_mixer

int PopEventAudioMixerSwitchesSwitch::TapResult(int value, int tapped, int length, bool& down) {
  if (tapped != value) {
    down = tapped < value;
    return tapped;
  }
  return NextValue(value, length, down);
}

void PopEventAudioMixerSwitchesSwitch::TapAt(float localY) {
  PopEventAudioMixerSwitches* m = popEventAudioMixerSwitches.Get();
  IntStageSaver* s = GetMySaver();
  if (!m || !s || m->IsSolved()) return;
  int tapped = NotchAt(localY, m->zeroPosition, m->upPosition, m->passwordLength);
  if (tapped == s->GetValue()) {
    ClickThis();
    return;
  }
  // The farthest notch is passwordLength - 1 steps away, so the loop always suffices; once the
  // target is reached the remaining calls return at once. If a step on the way solves the puzzle,
  // the knob stops there.
  for (int i = 0; i < m->passwordLength; ++i) StepTowards(tapped);
}

void PopEventAudioMixerSwitchesSwitch::StepTowards(int target) {
  PopEventAudioMixerSwitches* m = popEventAudioMixerSwitches.Get();
  IntStageSaver* s = GetMySaver();
  if (!m || !s || m->IsSolved()) return;
  int v = s->GetValue();
  if (target == v) return;
  // Each notch is a press of its own, so the puzzle sees the same steps a tap makes.
  targetIsDown = target < v;
  ClickThis();
}

void PopEventAudioMixerSwitchesSwitch::OnPointerDown(rt::PointerEventData&) { isDragging = false; }

void PopEventAudioMixerSwitchesSwitch::OnPointerUp(rt::PointerEventData& e) {
  // A drag has already set its notch, so its release must not count as a tap as well.
  if (isDragging) {
    isDragging = false;
    return;
  }
  TapAt(club_mixer::LocalTapY(gameObject(), e));
}

void PopEventAudioMixerSwitchesSwitch::OnBeginDrag(rt::PointerEventData& e) {
  isDragging = true;
  OnDrag(e);
}

void PopEventAudioMixerSwitchesSwitch::OnDrag(rt::PointerEventData& e) {
  PopEventAudioMixerSwitches* m = popEventAudioMixerSwitches.Get();
  if (!m) return;
  int target = NotchAt(club_mixer::LocalTapY(gameObject(), e), m->zeroPosition, m->upPosition, m->passwordLength);
  // Walks all the way to the finger within one event, so a fast drag that skips notches still
  // passes through each of them.
  for (int i = 0; i < m->passwordLength; ++i) StepTowards(target);
}

RT_REGISTER(PopEventAudioMixerSwitches) {
  b.Base<InputArrayPassword>();
  RT_FIELD(switches);
  RT_FIELD(zeroPosition);
  RT_FIELD(upPosition);
  RT_FIELD(fieldUpPosition);
  RT_FIELD(hintTrf);
  RT_FIELD(heights);
  RT_FIELD(keyOnOffer);
  RT_FIELD(fieldKeyOnOffer);
  RT_FIELD(keyVisualTrf);
  RT_FIELD(keyOnClip);
  RT_FIELD(firstOpenDialogue);
}

void PopEventAudioMixerSwitches::SayFirstOpen() {
  // The flag is set only when the line really plays. DoInit clears it, so the line can be heard
  // once after each initialisation.
  if (saidFirstOpen || IsSolved() || firstOpenDialogue.dialougePieces.empty()) return;
  saidFirstOpen = true;
  DialougeStatic::PlayThis(firstOpenDialogue, nullptr, true);
}

void PopEventAudioMixerSwitches::DoInit() {
  InputArrayPassword::DoInit();
  saidFirstOpen = false;
  if (PopEvent* pop = gameObject()->GetComponent<PopEvent>()) {
    // Drops the hook of an earlier DoInit, which would otherwise call SayFirstOpen twice per
    // opening.
    pop->staticOpenAction.RemoveOwner(this);
    rt::Ref<PopEventAudioMixerSwitches> self(this);
    pop->staticOpenAction.Add([self] {
      if (self) self->SayFirstOpen();
    }, this);
  }
  for (size_t i = 0; i < hintTrf.size() && i < answerSavers.size(); ++i) {
    int v = answerSavers[i].GetValue();
    // The answer picks an entry of heights for its hint: answer 2 uses the third one. An answer
    // outside the list puts the hint at height 0.
    float h = v >= 0 && v < static_cast<int>(heights.size()) ? heights[static_cast<size_t>(v)] : 0.0f;
    if (hintTrf[i]) hintTrf[i]->transform.SetLocalPosition({0, h, 0});
  }
  for (size_t i = 0; i < switches.size(); ++i) {
    if (!switches[i]) continue;
    // Set before Init, which finds the saver through this index to place the knobs.
    switches[i]->myIndex = static_cast<int>(i);
    switches[i]->Init();
  }
}

void PopEventAudioMixerSwitches::SolveAction(bool withAnimation) {
  // Without animation both keys are simply shown, with no sound and without touching isPlayingAni.
  if (!withAnimation) {
    if (keyOnOffer) keyOnOffer->SetActive(true);
    if (fieldKeyOnOffer) fieldKeyOnOffer->SetActive(true);
    return;
  }
  // Two knobs may finish after the solving press: the key falls once.
  if (isPlayingAni) return;
  isPlayingAni = true;
  if (keyOnOffer) keyOnOffer->SetActive(true);
  if (keyOnClip) SoundExtensions::FilterPlay(keyOnClip);
  rt::GameObject* v = keyVisualTrf.Get();
  // With no picture to animate, the booth's key appears at once instead of after the fall.
  if (!v) {
    if (fieldKeyOnOffer) fieldKeyOnOffer->SetActive(true);
    return;
  }
  v->transform.SetLocalEulerAngles({0, 0, -180});
  // The turn takes 0.5 s but the fall from y = 20 only 0.3 s, so the booth's key appears while the
  // picture is still turning.
  rt::DOLocalRotateZ(v, 0, 0.5f);
  v->transform.SetLocalPosition({0, 20, 0});
  rt::Ref<PopEventAudioMixerSwitches> self(this);
  // A key taken while it still falls (its picture hidden) leaves no copy on the booth.
  rt::DOLocalMoveY(v, 0, 0.3f).OnComplete([self] {
    if (!self || !self->fieldKeyOnOffer) return;
    if (self->keyVisualTrf && !self->keyVisualTrf->ActiveSelf()) return;
    self->fieldKeyOnOffer->SetActive(true);
  });
}
