/*
 * Registers the effect with its PoolObjectBase base, rotTrf and during. PlayZ is empty, and both
 * routines return a default Routine.
 */
#include "stage/SleepZEffect.h"

RT_REGISTER(SleepZEffect) {
  b.Base<PoolObjectBase>("PoolObjectBase")
      .Field("rotTrf", &SleepZEffect::rotTrf)
      .Field("during", &SleepZEffect::during);
}

void SleepZEffect::PlayZ(rt::Vec2 /*start*/, rt::Vec2 /*end*/, float /*dur*/) {}
rt::Routine SleepZEffect::SwayRoutine() { return {}; }
rt::Routine SleepZEffect::FadeRoutine(float /*dur*/) { return {}; }
