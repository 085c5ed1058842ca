/*
 * Swaps the closed picture for the shaken one for 0.05 seconds, with a push sound.
 */
#include "stages/school/CabinetDoorObjectShaker.h"

#include "core/SoundExtensions.h"

RT_REGISTER(CabinetDoorObjectShaker) {
  RT_FIELD(closeObject);
  RT_FIELD(shakeObject);
  RT_FIELD(pushClip);
  RT_METHOD(DoShake);
}

void CabinetDoorObjectShaker::DoShake() {
  // A repeated call stops the running swap first, so its restore cannot cut the new one short.
  cor_.Stop();
  cor_ = StartRoutine(ShakeRoutine());
}

rt::Routine CabinetDoorObjectShaker::ShakeRoutine() {
  SoundExtensions::FilterPlay(pushClip);
  if (shakeObject) shakeObject->SetActive(true);
  if (closeObject) closeObject->SetActive(false);
  co_await rt::Seconds(kShakeSeconds);
  if (shakeObject) shakeObject->SetActive(false);
  if (closeObject) closeObject->SetActive(true);
}
