/*
 * Flies an object between random points of a circle around the place where it started.
 * RandomMoveLoop picks a target and waits for GoTo to fly there frame by frame, then picks the
 * next. Start must record centerPosition first, since both the targets and the rim test are
 * measured from it.
 */
#include "stages/school/SchoolFlowerButterfly.h"

#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "engine/render/sprite_renderer.h"

RT_REGISTER(SchoolFlowerButterfly) {
  RT_FIELD(myMoveTrf);
  RT_FIELD(myTrf);
  RT_FIELD(myRen);
  RT_FIELD(radius);
  RT_FIELD(moveSpeed);
}

namespace school_butterfly {
rt::Random* g_flightRandom = nullptr;
// The generator is only pointed to, so whoever sets one must set null before destroying it.
rt::Random& FlightRandom() { return g_flightRandom ? *g_flightRandom : rt::Random::Global(); }
rt::Vec2 Local2(rt::GameObject* go) {
  rt::Vec3 p = go->transform.LocalPosition();
  return {p.x, p.y};
}
void SetLocal2(rt::GameObject* go, rt::Vec2 v) {
  rt::Vec3 p = go->transform.LocalPosition();
  go->transform.SetLocalPosition({v.x, v.y, p.z});
}
}  // namespace school_butterfly

void SchoolFlowerButterfly::SetFlightRandom(rt::Random* random) { school_butterfly::g_flightRandom = random; }

void SchoolFlowerButterfly::Start() {
  centerPosition = school_butterfly::Local2(Trf());
  // Until this is set OnEnable starts nothing, so an enable before Start cannot leave two loops
  // running.
  centred_ = true;
  StartRoutine(RandomMoveLoop());
}

// Shown again after a hide: the flight goes on around the same centre.
void SchoolFlowerButterfly::OnEnable() {
  if (centred_) StartRoutine(RandomMoveLoop());
}

rt::Routine SchoolFlowerButterfly::RandomMoveLoop() {
  for (;;) {
    rt::Vec2 target = centerPosition + school_butterfly::FlightRandom().InsideUnitCircle() * radius;
    rt::Vec2 start = school_butterfly::Local2(Trf());
    if (rt::Vec2::Distance(start, target) < 1e-4f || moveSpeed <= 0) {
      // Nothing to fly: wait a frame rather than spin within this one.
      ++skipped_;
      co_await rt::Frames(1);
      continue;
    }
    ++steps_;
    co_await GoTo(start, target);
  }
}

rt::Routine SchoolFlowerButterfly::GoTo(rt::Vec2 start, rt::Vec2 target) {
  rt::Vec2 dir = (target - start).Normalized();
  float length = rt::Vec2::Distance(start, target);
  rt::GameObject* t = Trf();
  for (;;) {
    co_await rt::Frames(1);
    rt::Vec2 now = school_butterfly::Local2(t) + dir * (moveSpeed * rt::Time::deltaTime());
    // Distance is measured from the start, so a long frame that overshoots still ends exactly on
    // the target.
    if (rt::Vec2::Distance(now, start) >= length) {
      school_butterfly::SetLocal2(t, target);
      co_return;
    }
    rt::Vec2 fromCentre = now - centerPosition;
    // At the rim the step ends early, and the loop picks a new target from there.
    if (fromCentre.Length() >= radius) {
      school_butterfly::SetLocal2(t, centerPosition + fromCentre.Normalized() * radius);
      co_return;
    }
    school_butterfly::SetLocal2(t, now);
  }
}
