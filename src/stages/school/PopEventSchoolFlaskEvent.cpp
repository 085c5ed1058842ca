/*
 * Treats the flask levels as an entered code, where each flask is a slot of the InputArrayPassword
 * base and its level is the value. DoInit settles the savers first, then draws the hints, the
 * flasks and the spoid from them. After that the flasks run the draws and pours and call back here
 * to queue taps, to start the next one and to open the cabinet once the levels match.
 */
#include "stages/school/PopEventSchoolFlaskEvent.h"

#include <algorithm>

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hud/UIManager.h"
#include "stage/popups/PopEvent.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/items/ItemInformation.h"
#include "stages/school/PopEventSchoolFlask.h"
#include "stages/school/PopEventSchoolSpoid.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(PopEventSchoolFlaskEvent) {
  b.Base<InputArrayPassword>();
  // The flask count must equal the slots, because a flask's index picks its saver, while the
  // height list may be longer than needed but not shorter. Empty lists pass. With
  // passwordKindsLength at 5, levels 0 to 4 are accepted and a 5 fails with its reason in why.
  b.Check([](const PopEventSchoolFlaskEvent& p, std::string& why) {
    if (!p.popEventSchoolFlasks.empty() && static_cast<int>(p.popEventSchoolFlasks.size()) != p.passwordLength) {
      why = "popEventSchoolFlasks: one flask per input slot (" + std::to_string(p.passwordLength) + "), has " +
            std::to_string(p.popEventSchoolFlasks.size());
      return false;
    }
    if (!p.fieldFlaskLevelHeights.empty() && static_cast<int>(p.fieldFlaskLevelHeights.size()) < p.passwordKindsLength) {
      why = "fieldFlaskLevelHeights: one height per level (" + std::to_string(p.passwordKindsLength) + "), has " +
            std::to_string(p.fieldFlaskLevelHeights.size());
      return false;
    }
    for (int v : p.staticPassword)
      if (v < 0 || v >= p.passwordKindsLength) {
        why = "staticPassword: level " + std::to_string(v) + " outside 0 to " + std::to_string(p.passwordKindsLength - 1);
        return false;
      }
    for (int v : p.defaultPassword)
      if (v < 0 || v >= p.passwordKindsLength) {
        why = "defaultPassword: level " + std::to_string(v) + " outside 0 to " + std::to_string(p.passwordKindsLength - 1);
        return false;
      }
    return true;
  });
  RT_FIELD(popEventSchoolFlasks);
  RT_FIELD(popEventSchoolSpoid);
  RT_FIELD(spoidItemInformation);
  RT_FIELD(isSpoidOnSaver);
  RT_FIELD(fieldFlaskLevelHeights);
  RT_FIELD(hintRens);
  RT_FIELD(fieldHintTrfs);
  RT_FIELD(cabinetDoor);
  RT_FIELD(openClip);
  RT_FIELD(noSpoidDialogueSet);
  RT_FIELD(solvedDialogueSet);
  RT_FIELD(benchDialogueSet);
  RT_FIELD(solvedClip);
  RT_METHOD(CompleteIfPlaying);
  RT_METHOD(ClickBench);
}

void PopEventSchoolFlaskEvent::DoInit() {
  PopEventSchoolSpoid* spoid = popEventSchoolSpoid.Get();
  if (saver_support::IsResetRequested()) {
    if (spoid) {
      spoid->isSpoidLiquidOn.SetDefault();
      spoid->targetFlaskIndexSaver.SetDefault();
    }
    isSpoidOnSaver.SetDefault();
  }
  InputArrayPassword::DoInit();
  for (size_t i = 0; i < answerSavers.size(); ++i) {
    float a = static_cast<float>(answerSavers[i].GetValue());
    // An answer of 3 gives a bar 12 wide and 3 * 23 = 69 high, and a y scale of 3 in the room; 0
    // gives no height at all. Answers beyond the end of a hint list are skipped.
    if (i < hintRens.size() && hintRens[i]) hintRens[i]->size = {12, a * 23};
    if (i < fieldHintTrfs.size() && fieldHintTrfs[i]) fieldHintTrfs[i]->transform.SetLocalScale({1, a, 1});
  }
  for (size_t i = 0; i < popEventSchoolFlasks.size(); ++i) {
    if (PopEventSchoolFlask* f = popEventSchoolFlasks[i].Get()) {
      // The index goes in before the height is drawn, because the flask finds its level through
      // it. Left at the default 0, each flask would show the first slot's level.
      f->myIndex = static_cast<int>(i);
      f->SetLiquidHeight();
    }
  }
  if (spoid) spoid->Init();
  SetSpoidOn(isSpoidOnSaver.GetValue());
}

// Draws and pours move liquid without adding any, so whenever the spoid is empty the flasks add up
// to this total.
int PopEventSchoolFlaskEvent::StartTotal() const {
  int total = 0;
  for (int v : defaultPassword) total += v;
  return total;
}

void PopEventSchoolFlaskEvent::ResetCustom() {
  int total = 0;
  bool sameAsStart = answerSavers.size() == defaultPassword.size();
  for (size_t i = 0; i < answerSavers.size(); ++i) {
    int v = answerSavers[i].GetValue();
    total += v;
    if (i < defaultPassword.size() && defaultPassword[i] != v) sameAsStart = false;
  }
  // Turns down an answer that cannot be reached with the spoid empty, or that is solved from the
  // start. From a start of 4, 2, 0 the total is 6: 1, 2, 3 passes, 4, 2, 1 fails with 7, and 4, 2,
  // 0 fails as the start itself. canMake is only ever cleared here, not set.
  if (total != StartTotal() || sameAsStart) canMake = false;
}

void PopEventSchoolFlaskEvent::SolveAction(bool withAnimation) {
  CabinetDoor* door = cabinetDoor.Get();
  if (!door) return;
  if (!withAnimation) {
    door->SetOpen();
  } else if (!door->IsOpen()) {
    door->OpenWithSound();
    // The cabinet opens below the close-up: the line names it, then the
    // close-up steps aside so the open cabinet is in view.
    SoundExtensions::PopPlay(solvedClip);
    rt::Ref<PopEvent> pop(gameObject()->GetComponent<PopEvent>());
    auto showCabinet = [pop] {
      // Tested again inside the callback, because the close-up may have been closed by the time
      // the line ends.
      if (pop && pop->isOn) pop->PopOff();
    };
    if (solvedDialogueSet.Count() > 0) DialougeStatic::PlayThis(solvedDialogueSet, showCabinet, false);
    else showCabinet();
  }
}

void PopEventSchoolFlaskEvent::SolveIfComplete() {
  if (!IsSolved()) return;
  CabinetDoor* door = cabinetDoor.Get();
  // The open door is the record that the solve has already played, so later calls stop here.
  if (door && door->IsOpen()) return;
  SolveAction(true);
}

bool PopEventSchoolFlaskEvent::AnyFillPlaying() const {
  return std::any_of(popEventSchoolFlasks.begin(), popEventSchoolFlasks.end(),
                     [](const rt::Ref<PopEventSchoolFlask>& f) { return f && f->isFillPlaying; });
}

bool PopEventSchoolFlaskEvent::QueueTap(int flaskIndex) {
  // A full queue returns false, and the tapped flask answers with a wobble.
  if (queuedFlaskTaps.size() >= kMaxQueuedTaps) return false;
  queuedFlaskTaps.push_back(flaskIndex);
  return true;
}

void PopEventSchoolFlaskEvent::PlayNextQueuedTap() {
  // A tap that is refused starts no fill, so the loop goes straight on to the next; one that
  // starts a fill ends the loop, and that fill's routine calls back here. This relies on
  // isFillPlaying being set by the time ClickThis returns.
  while (!queuedFlaskTaps.empty() && !AnyFillPlaying()) {
    int i = queuedFlaskTaps.front();
    // Taken off before the click, since RaiseSpoid reads a non-empty queue as another tap waiting.
    queuedFlaskTaps.pop_front();
    if (i < 0 || i >= static_cast<int>(popEventSchoolFlasks.size())) continue;
    if (PopEventSchoolFlask* f = popEventSchoolFlasks[i].Get()) {
      isPlayingQueuedTap = true;
      f->ClickThis();
      isPlayingQueuedTap = false;
    }
  }
}

void PopEventSchoolFlaskEvent::ClickBench() {
  UIManager* ui = UIManager::Instance();
  if (ui && ui->popEventCloseLockReason.IsLock()) return;
  // Needed besides the lock, because a draw releases the lock before the spoid has risen.
  if (AnyFillPlaying()) return;
  // With the spoid placed or in hand, the tool is no longer what is missing.
  bool hasTool = isSpoidOnSaver.GetValue() || school_pop::Holds(spoidItemInformation);
  DialogueSet2& line = hasTool ? benchDialogueSet : noSpoidDialogueSet;
  if (line.Count() > 0) DialougeStatic::PlayThis(line, nullptr, false);
}

void PopEventSchoolFlaskEvent::SetSpoidOn(bool b) {
  if (PopEventSchoolSpoid* spoid = popEventSchoolSpoid.Get()) spoid->Trf()->SetActive(b);
}

void PopEventSchoolFlaskEvent::CompleteIfPlaying() {
  for (auto& f : popEventSchoolFlasks)
    if (f) f->CompleteIfPlaying();
}

bool PopEventSchoolFlaskEvent::CheckIsLock() {
  return std::any_of(popEventSchoolFlasks.begin(), popEventSchoolFlasks.end(),
                     [](const rt::Ref<PopEventSchoolFlask>& f) { return f && f->isTouchLock; });
}

int PopEventSchoolFlaskEvent::SpoidFlaskIndex() {
  PopEventSchoolSpoid* spoid = popEventSchoolSpoid.Get();
  // With no flasks, last would be -1 and the clamp below would have its bounds reversed.
  if (!spoid || popEventSchoolFlasks.empty()) return 0;
  int stored = spoid->targetFlaskIndexSaver.GetValue();
  int last = static_cast<int>(popEventSchoolFlasks.size()) - 1;
  int clamped = std::clamp(stored, 0, last);
  if (clamped != stored) {
    rt::LogWarning("PopEventSchoolFlaskEvent '{}': stored spoid flask {} outside 0 to {}; using {}", saveId, stored, last,
                   clamped);
    // The corrected index is stored, so the same bad value is not warned about again. With three
    // flasks, a stored 7 becomes 2 and -1 becomes 0.
    spoid->targetFlaskIndexSaver.SetValue(clamped);
  }
  return clamped;
}
