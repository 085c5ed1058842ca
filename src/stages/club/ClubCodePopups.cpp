/*
 * Runs a pair of linked ring-count locks. A press moves one hole's saved count on, redraws that
 * hole and compares the circle with its own answer; the door opens when both circles match at the
 * same moment. The two components point at each other through anotherSpeakerCircle, and either can
 * finish the pair, since Press writes the solved flags of both. The answer is shown to the player
 * as a stack of big and small plates. ClickButton turns the result of Press into a sound and, for
 * a finished pair, into a routine that locks the UI, changes close-ups where needed and opens the
 * door.
 */
#include "stages/club/ClubCodePopups.h"

#include "core/PoolObjectBase.h"
#include "core/SoundExtensions.h"
#include "engine/motion/motion.h"
#include "engine/routine/routine.h"
#include "core/PoolingManagerBase.h"
#include "engine/render/sprite_renderer.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hints/HintInformation.h"
#include "stage/hud/UIManager.h"
#include "stage/popups/PopEvent.h"
#include "stages/home/WaitForDialogueEnd.h"

void PopEventSpeakerCircle::SpeakerHole::RtReflect(rt::TypeBuilder<SpeakerHole>& b) {
  RT_FIELD(circleObjs);
  RT_FIELD(fieldRen);
}

// Lights the first `number` rings: with 2, indices 0 and 1 are on and the rest are off.
void PopEventSpeakerCircle::SpeakerHole::SetGrpahic(int number) {
  for (size_t i = 0; i < circleObjs.size(); ++i)
    if (circleObjs[i]) circleObjs[i]->SetActive(static_cast<int>(i) < number);
  if (!fieldRen) return;
  fieldRen->SetEnabled(number != 0);
  // One ring gives an alpha of 0.33, two give 0.67, and three or more give 1.
  fieldRen->color.a = std::clamp(number / 3.0f, 0.0f, 1.0f);
}

RT_REGISTER(PopEventSpeakerCircle) {
  b.Base<InputArrayPassword>();
  RT_FIELD(anotherSpeakerCircle);
  RT_FIELD(speakerHoles);
  RT_FIELD(dishPoolManager);
  RT_FIELD(dishBigSprite);
  RT_FIELD(dishSmallSprite);
  RT_FIELD(speakerDoor);
  RT_FIELD(rightGlowObjs);
  RT_FIELD(rightClip);
  RT_FIELD(doorPopEvent);
  RT_FIELD(doorOpenDialogue);
  RT_FIELD(otherDoorDialogue);
  RT_FIELD(firstOpenDialogue);
  RT_FIELD(revealLockStr);
  RT_METHOD(ClickButton);
  RT_METHOD(CheckSpeakerPuzzleClear);
}

void PopEventSpeakerCircle::DoInit() {
  // The base goes first: the plates, rings and glow below are drawn from the savers as it leaves
  // them.
  InputArrayPassword::DoInit();
  saidFirstOpen = false;
  if (PopEvent* pop = gameObject()->GetComponent<PopEvent>()) {
    // Taking this owner's handler off first keeps a repeated DoInit from playing the line twice on
    // one opening.
    pop->staticOpenAction.RemoveOwner(this);
    rt::Ref<PopEventSpeakerCircle> self(this);
    pop->staticOpenAction.Add([self] {
      if (self) self->SayFirstOpen();
    }, this);
  }
  MakeDishHint();
  for (size_t i = 0; i < speakerHoles.size() && i < passwordSavers.size(); ++i)
    speakerHoles[i].SetGrpahic(passwordSavers[i].GetValue());
  ShowRightGlow();
}

void PopEventSpeakerCircle::SayFirstOpen() {
  PopEventSpeakerCircle* twin = anotherSpeakerCircle.Get();
  // One line for the pair: the twin's close-up asks the same question.
  if (saidFirstOpen || (twin && twin->saidFirstOpen) || IsSolved() || firstOpenDialogue.dialougePieces.empty()) return;
  saidFirstOpen = true;
  DialougeStatic::PlayThis(firstOpenDialogue, nullptr, true);
}

void PopEventSpeakerCircle::ShowRightGlow() {
  // Worked out afresh on each call, so a press past the right count puts the glow out again.
  bool right = CheckPassword();
  for (auto& g : rightGlowObjs)
    if (g) g->SetActive(right);
}

void PopEventSpeakerCircle::ResetCustom() {
  PopEventSpeakerCircle* twin = anotherSpeakerCircle.Get();
  // A twin that has not drawn yet is not compared: only the second to start checks.
  if (!twin || twin->answerSavers.empty()) return;
  // Compared place by place: {2, 1} and {2, 1} are the same, {2, 1} and {1, 2} are not, and lists
  // of unequal length count as different.
  bool same = twin->answerSavers.size() == answerSavers.size();
  for (size_t i = 0; same && i < answerSavers.size(); ++i) same = answerSavers[i].GetValue() == twin->answerSavers[i].GetValue();
  if (same) canMake = false;
}

namespace {
constexpr float kDishStep = 2.0f;
}  // namespace

void PopEventSpeakerCircle::MakeDishHint() {
  PoolingManagerBase* pool = dishPoolManager.Get();
  if (!pool || answerSavers.size() < 2) return;
  pool->ClearPopList();
  // The first two answers are plate counts. With 2 and 1, big plates stand at heights 0 and 2 and
  // the small one at 4, with sorting orders 0, 1 and 2 so that each draws over the one below.
  int big = answerSavers[0].GetValue();
  int small = answerSavers[1].GetValue();
  auto place = [&](const rt::SpritePtr& sprite, float y, int order) {
    PoolObjectBase* dish = pool->PopObject();
    if (!dish) return;
    dish->gameObject()->SetActive(true);
    dish->transform().SetLocalPosition({0, y, 0});
    if (auto* r = dish->gameObject()->GetComponent<rt::SpriteRenderer>()) {
      r->sprite = sprite;
      r->sortingOrder = order;
    }
  };
  // Stacked, big ones at the bottom; two units apart so the top plate shows its
  // face and each one under it its edge and foot line to count by.
  for (int i = 0; i < big; ++i) place(dishBigSprite, kDishStep * i, i);
  for (int i = 0; i < small; ++i) place(dishSmallSprite, kDishStep * (big + i), big + i);
}

bool PopEventSpeakerCircle::BothRight() {
  PopEventSpeakerCircle* twin = anotherSpeakerCircle.Get();
  // Without a twin this is false, so a lone circle cannot open the door.
  return CheckPassword() && twin && twin->CheckPassword();
}

PopEventSpeakerCircle::PressResult PopEventSpeakerCircle::Press(int targetIndex) {
  if (IsSolved() || targetIndex < 0 || targetIndex >= static_cast<int>(passwordSavers.size())) return PressResult::Ignored;
  // Read before the count moves, because the cue belongs to the step from wrong to right.
  bool wasRight = CheckPassword();
  int v = PlusSaverOneValue(targetIndex);
  if (targetIndex < static_cast<int>(speakerHoles.size())) speakerHoles[static_cast<size_t>(targetIndex)].SetGrpahic(v);
  ShowRightGlow();
  if (BothRight()) {
    solveSaver.SetValue(true);
    // Both are marked, whichever circle took the last press, so the pair is finished as one.
    anotherSpeakerCircle->solveSaver.SetValue(true);
    // Saved open at once: a quit during the show below still finds the door open.
    if (speakerDoor) speakerDoor->isOpenSaver.SetValue(true);
    return PressResult::BothRight;
  }
  // If the answer is {2, 1}, a press that takes {1, 1} to it gives TurnedRight; the press that
  // leaves it again gives Changed.
  return !wasRight && CheckPassword() ? PressResult::TurnedRight : PressResult::Changed;
}

namespace club_speaker_circle {
// Runs on the hub: the close-up it swaps away would stop a routine of its own.
rt::Routine RevealDoor(rt::Ref<PopEventSpeakerCircle> circle, rt::Ref<PopEvent> from, rt::Ref<PopEvent> to,
                       rt::Ref<CabinetDoor> door, DialogueSet2 line, DialogueSet2 before, std::string lock) {
  // The manager is looked up again after each wait rather than kept, as it may be gone by then.
  UIManager* ui = UIManager::Instance();
  if (ui) ui->AddAllLockReason(lock);
  co_await rt::Seconds(0.5f);  // the last ring and the glow read first
  // When the door is in this same close-up, or either one is missing, the switch is skipped and
  // the door opens straight away.
  if (from && to && from.Get() != to.Get()) {
    if (!before.dialougePieces.empty()) {
      // Read and closed here, so the swap that follows is expected.
      if ((ui = UIManager::Instance())) ui->RemoveAllLockReason(lock);
      DialougeStatic::PlayThis(before, nullptr, true);
      auto read = WaitForDialogueEnd::Wait();
      co_await read;
      if ((ui = UIManager::Instance())) ui->AddAllLockReason(lock);
    }
    // Tested again because the lock was off while the line was read, so the close-up may have been
    // shut meanwhile.
    if (from && from->isOn) from->PopOffNoSound();
    co_await rt::Seconds(0.25f);
    if (to && !to->isOn) to->PopOn();
    co_await rt::Seconds(0.4f);
  }
  if (door) door->OpenWithSound();
  co_await rt::Seconds(0.3f);
  if ((ui = UIManager::Instance())) ui->RemoveAllLockReason(lock);
  if (circle && !line.dialougePieces.empty()) DialougeStatic::PlayThis(line, nullptr, true);
}
}  // namespace club_speaker_circle

void PopEventSpeakerCircle::ClickButton(int targetIndex) {
  PressResult r = Press(targetIndex);
  if (r == PressResult::TurnedRight || r == PressResult::BothRight)
    if (rightClip) SoundExtensions::FilterPlay(rightClip);
  if (r != PressResult::BothRight) return;
  rt::Component* host = UIManager::Instance();
  // With no active hub the routine runs on this component instead, and then depends on it staying
  // active.
  if (!host || !host->IsActiveAndEnabled()) host = this;
  PopEvent* mine = gameObject()->GetComponent<PopEvent>();
  host->StartRoutine(club_speaker_circle::RevealDoor(rt::Ref<PopEventSpeakerCircle>(this), rt::Ref<PopEvent>(mine),
                                                     doorPopEvent, speakerDoor, doorOpenDialogue, otherDoorDialogue,
                                                     revealLockStr));
}

// Answers from the rings as they stand now, not from the saved solved flag.
void PopEventSpeakerCircle::CheckSpeakerPuzzleClear() { HintInformation::HintTriggerInformation::Answer(BothRight()); }
