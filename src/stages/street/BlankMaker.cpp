/*
 * Switches blankObj on and off in an endless routine tied to the component's enabled time.
 */
#include "stages/street/BlankMaker.h"

RT_REGISTER(BlankMaker) { RT_FIELD(blankObj); }

void BlankMaker::OnEnable() { blink_ = StartRoutine(Blink()); }

// Stopping leaves blankObj in its current phase; the next enable starts with it shown.
void BlankMaker::OnDisable() {
  StopRoutine(blink_);
  blink_ = {};
}

rt::Routine BlankMaker::Blink() {
  rt::Ref<BlankMaker> self(this);
  for (;;) {
    if (self && self->blankObj) self->blankObj->SetActive(true);
    co_await rt::Seconds(0.5f);
    if (!self) co_return;
    if (self->blankObj) self->blankObj->SetActive(false);
    co_await rt::Seconds(0.5f);
    if (!self) co_return;
  }
}
