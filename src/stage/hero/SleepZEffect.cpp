/*
 * Plays one Z by running three things side by side: a straight move, an endless sway and a late
 * fade. The move's completion ends the effect by disabling the object.
 */
#include "stage/hero/SleepZEffect.h"

#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/sprite_renderer.h"

RT_REGISTER(SleepZEffect) {
  b.Base<PoolObjectBase>();
  RT_FIELD(rotTrf);
  RT_FIELD(myRen);
  RT_FIELD(during);
}

void SleepZEffect::PlayZ(rt::Vec2 start, rt::Vec2 end, float dur) {
  // Tweens and routines from an earlier play are stopped first, so they cannot disturb a reused
  // object.
  if (myRen) rt::KillTweensOf(myRen.Get());
  if (rotTrf) rt::KillTweensOf(rotTrf.Get());
  rt::KillTweensOf(Trf());
  StopAllRoutines();
  Obj()->SetActive(true);
  Trf()->transform.SetPosition({start.x, start.y, 0});
  if (myRen) myRen->color.a = 1;
  rt::Ref<SleepZEffect> self(this);
  rt::DOMove(Trf(), {end.x, end.y, 0}, dur).SetEase(rt::Ease::Linear).OnComplete([self] {
    if (self) self->DisableObject();
  });
  during = dur;
  StartRoutine(SwayRoutine());
  StartRoutine(FadeRoutine(dur));
}

rt::Routine SleepZEffect::SwayRoutine() {
  if (!rotTrf) co_return;
  rotTrf->transform.SetLocalEulerAngles({0, 0, -30});
  while (rotTrf) {
    float z = rotTrf->transform.LocalEulerAngles().z;
    // Swings from -30 to -30 + 60 = 30 degrees, then back by 60, half a second each way.
    co_await rt::DOLocalRotateZ(rotTrf.Get(), z + 60, 0.5f);
    // The object may have gone during the wait, so it is checked again before use.
    z = rotTrf ? rotTrf->transform.LocalEulerAngles().z : 0;
    if (!rotTrf) break;
    co_await rt::DOLocalRotateZ(rotTrf.Get(), z - 60, 0.5f);
  }
}

rt::Routine SleepZEffect::FadeRoutine(float dur) {
  // With dur 2 the fade starts at 1.5 and ends at 2, together with the move.
  co_await rt::Seconds(dur - 0.5f);
  if (myRen) co_await rt::DOFade(myRen.Get(), 0, 0.5f).SetEase(rt::Ease::Linear);
}
