#include "stage/popups/PopSoundLoopOnOffer.h"

#include "core/AudioSourcePool.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "stage/popups/PopEvent.h"

void PopSoundLoopOnOffer::RtReflect(rt::TypeBuilder<PopSoundLoopOnOffer>& b) {
  RT_FIELD(loopClip);
}

// Opening an open pop-up runs its open actions again: keep the source already
// playing instead of taking a second one and losing the first.
void PopSoundLoopOnOffer::LoopSoundOn() {
  if (loopPool && loopPool->isActive) return;
  loopPool = SoundExtensions::PopLoopPlay(loopClip);
}

void PopSoundLoopOnOffer::LoopSoundOff() {
  if (SoundManager* sm = SoundManager::Instance()) {
    sm->TryDisableObject(loopPool);
  } else {
    if (loopPool) loopPool->DisableObject();
    loopPool = nullptr;
  }
}

void PopSoundLoopOnOffer::AddStaticAction(PopEvent* popEvent, std::function<bool()> condition) {
  if (!popEvent) return;
  popEvent->staticOpenAction.Add(
      [this, condition] {
        if (!condition || condition()) LoopSoundOn();
      },
      this);
  popEvent->staticCloseAction.Add(
      [this, condition] {
        if (!condition || condition()) LoopSoundOff();
      },
      this);
}
