/*
 * Steps one saved letter of the lock in AlleyTrashCanEvent, which owns the savers, and shows that
 * letter's sprite on the button.
 */
#include "stages/street/TrashCanButton.h"

#include "engine/render/sprite_renderer.h"
#include "stages/street/AlleyTrashCanEvent.h"

RT_REGISTER(TrashCanButton) {
  RT_FIELD(alleyTrashCan);
  RT_FIELD(numberRen);
  RT_METHOD(ClickThis);
}

// Points into the lock's own vector, so don't keep the result across a resize. A bad index gives
// null.
IntStageSaver* TrashCanButton::GetMySaver() {
  AlleyTrashCanEvent* lock = alleyTrashCan.Get();
  if (!lock || index < 0 || index >= static_cast<int>(lock->passwordSavers.size())) return nullptr;
  return &lock->passwordSavers[static_cast<size_t>(index)];
}

void TrashCanButton::ClickThis() {
  AlleyTrashCanEvent* lock = alleyTrashCan.Get();
  // A solved lock ignores taps, so its letters stay put.
  if (!lock || lock->IsSolved() || !GetMySaver()) return;
  lock->PlusSaverOneValue(index);
  lock->CheckAndSolveAndReward(true);
  SetText();
}

void TrashCanButton::SetText() {
  AlleyTrashCanEvent* lock = alleyTrashCan.Get();
  IntStageSaver* s = GetMySaver();
  if (!lock || !s || !numberRen) return;
  if (const auto* l = lock->Letter(s->GetValue())) numberRen->sprite = l->buttonAlphabetSprite;
}
