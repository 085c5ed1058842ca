/*
 * Links a letter lock's stored digits to letter pictures and takes the lids off once the lock is
 * solved. DoInit numbers the buttons, runs the base start, then draws the poster's hint from
 * answerSavers and refreshes the button texts. SolveAction either opens with a short routine or,
 * for a lock already solved, moves the lids at once; both ways end in SetLidsOff.
 */
#include "stages/street/AlleyTrashCanEvent.h"

#include "core/SoundExtensions.h"
#include "engine/render/sprite_renderer.h"
#include "stages/street/StreetHeldLock.h"
#include "stages/street/TrashCanButton.h"

RT_REGISTER(AlleyTrashCanEvent) {
  b.Base<InputArrayPassword>();
  RT_FIELD(trashCanPasswordInformations);
  RT_FIELD(trashCanButtons);
  RT_FIELD(justHintNumberRens);
  RT_FIELD(trashCanCoverObj);
  RT_FIELD(fieldCoverOnObj);
  RT_FIELD(coverOffClip);
  RT_FIELD(canEventOffPosition);
  RT_FIELD(canFieldOffPosition);
  RT_FIELD(rubberEventObject);
}

void AlleyTrashCanEvent::TrashCanPasswordInformation::RtReflect(rt::TypeBuilder<TrashCanPasswordInformation>& b) {
  RT_FIELD(posterAlphabetSprite);
  RT_FIELD(buttonAlphabetSprite);
}

// Maps a digit to its pair of sprites; with 5 entries, 0 to 4 are valid and -1 or 5 gives null,
// which callers must test.
const AlleyTrashCanEvent::TrashCanPasswordInformation* AlleyTrashCanEvent::Letter(int value) const {
  if (value < 0 || value >= static_cast<int>(trashCanPasswordInformations.size())) return nullptr;
  return &trashCanPasswordInformations[static_cast<size_t>(value)];
}

void AlleyTrashCanEvent::DoInit() {
  for (size_t i = 0; i < trashCanButtons.size(); ++i)
    if (TrashCanButton* b = trashCanButtons[i].Get()) b->index = static_cast<int>(i);
  // The base start runs SolveAction(false) for a solved lock.
  InputArrayPassword::DoInit();
  MakeHint();
  for (auto& b : trashCanButtons)
    if (b) b->SetText();
}

void AlleyTrashCanEvent::MakeHint() {
  // Stops at the shorter list, and a digit without a letter leaves that renderer's sprite as it
  // was.
  for (size_t i = 0; i < justHintNumberRens.size() && i < answerSavers.size(); ++i)
    if (const TrashCanPasswordInformation* l = Letter(answerSavers[i].GetValue()))
      if (justHintNumberRens[i]) justHintNumberRens[i]->sprite = l->posterAlphabetSprite;
}

void AlleyTrashCanEvent::SolveAction(bool withAnimation) {
  if (withAnimation) {
    StreetHeldLock::Host(this)->StartRoutine(OpenAnimation());
    return;
  }
  SetLidsOff();
}

// Sets fixed local positions and keeps z, so running it again changes nothing.
void AlleyTrashCanEvent::SetLidsOff() {
  if (rubberEventObject) rubberEventObject->SetActive(true);
  auto place = [](rt::GameObject* go, rt::Vec2 p) {
    if (go) go->transform.SetLocalPosition({p.x, p.y, go->transform.LocalPosition().z});
  };
  place(trashCanCoverObj.Get(), canEventOffPosition);
  place(fieldCoverOnObj.Get(), canFieldOffPosition);
}

rt::Routine AlleyTrashCanEvent::OpenAnimation() {
  rt::Ref<AlleyTrashCanEvent> self(this);
  {
    // The lock covers just the 0.1 second wait; it is released before the sound and the lids.
    StreetHeldLock lock("TrashCanOpen");
    co_await rt::Seconds(0.1f);
  }
  if (!self) co_return;
  SoundExtensions::FilterPlay(coverOffClip);
  SetLidsOff();
}
