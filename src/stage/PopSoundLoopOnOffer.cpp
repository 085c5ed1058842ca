/*
 * Supplies an empty reflection function by hand, because there are no fields to publish; the sound
 * methods do nothing.
 */
#include "stage/PopSoundLoopOnOffer.h"

void PopSoundLoopOnOffer::RtReflect(rt::TypeBuilder<PopSoundLoopOnOffer>& b) { (void)b; }

void PopSoundLoopOnOffer::LoopSoundOn() {}
void PopSoundLoopOnOffer::LoopSoundOff() {}
void PopSoundLoopOnOffer::AddStaticAction(PopEvent* /*popEvent*/, std::function<bool()> /*condition*/) {}
