/*
 * Makes an object wander inside a rectangle of local coordinates. FixedUpdate draws a random
 * offset, BeginStep turns it into a target, direction and speed, and Advance moves along it on
 * each fixed tick. When either axis reaches its target the step ends, and the next tick draws a
 * new one.
 */
#include "custom/AquariumFish.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/world.h"

RT_REGISTER(AquariumFish) {
  RT_FIELD(leftEndPosi);
  RT_FIELD(rightEndPosi);
  RT_FIELD(downEndPosi);
  RT_FIELD(upEndPosi);
  RT_FIELD(myTrf);
  RT_FIELD(moveSpeed);
}

// Enabled again, it starts over with a fresh step.
void AquariumFish::OnEnable() { stepping = false; }

void AquariumFish::FixedUpdate() {
  if (!stepping) {
    step = BeginStep(RandomOffset(), 1.0f);
    stepping = true;
  }
  if (Advance(step, rt::Time::fixedDeltaTime())) stepping = false;
}

rt::Vec2 AquariumFish::RandomOffset() {
  rt::Vec2 d{0, 0};
  // A zero draw has no direction, and a step without one would never end.
  for (int i = 0; i < 8 && d.x == 0 && d.y == 0; ++i) d = rt::Random::Global().InsideUnitCircle();
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  d = len > 0 ? rt::Vec2{d.x / len, d.y / len} : rt::Vec2{1, 0};
  // Vertical movement is halved: direction (0.6, 0.8) with moveSpeed 2 gives (1.2, 0.8).
  return {d.x * moveSpeed, d.y * 0.5f * moveSpeed};
}

rt::Vec2 AquariumFish::LocalPosition() const {
  rt::Vec3 p = Node()->transform.LocalPosition();
  return {p.x, p.y};
}

void AquariumFish::SetRot(bool seeLeft) {
  facingLeft = seeLeft;
  Node()->transform.SetLocalEulerAngles({0, seeLeft ? 0.0f : 180.0f, 0});
}

bool AquariumFish::CheckOutOfArea(rt::Vec2 p) const {
  return p.x < leftEndPosi || p.x > rightEndPosi || p.y > upEndPosi || p.y < downEndPosi;
}

AquariumFish::SwimStep AquariumFish::BeginStep(rt::Vec2 o, float duration) {
  SwimStep s;
  rt::Vec2 from = LocalPosition();
  // Only the target is clamped; the speed below uses the full offset. From x = 4 with offset 2 and
  // a right end of 5, the target is 5 and is reached in half the duration.
  s.target = {std::clamp(from.x + o.x, leftEndPosi, rightEndPosi), std::clamp(from.y + o.y, downEndPosi, upEndPosi)};
  float len = std::sqrt(o.x * o.x + o.y * o.y);
  s.direction = len > 0 ? rt::Vec2{o.x / len, o.y / len} : rt::Vec2{0, 0};
  s.speed = duration > 0 ? std::fabs(len / duration) : 0;
  s.xSign = o.x > 0 ? 1 : (o.x < 0 ? -1 : 0);
  s.ySign = o.y > 0 ? 1 : (o.y < 0 ? -1 : 0);
  // A purely vertical step keeps the current facing.
  if (o.x != 0) SetRot(o.x < 0);
  return s;
}

bool AquariumFish::Advance(SwimStep& s, float dt) {
  rt::Vec2 p = LocalPosition();
  float x = std::clamp(p.x + s.direction.x * s.speed * dt, leftEndPosi, rightEndPosi);
  float y = std::clamp(p.y + s.direction.y * s.speed * dt, downEndPosi, upEndPosi);
  Node()->transform.SetLocalPosition({x, y, 0});
  // Multiplying by the sign lets one comparison serve both directions: moving left to -3, x = -3.1
  // gives 3.1 >= 3.
  if (s.xSign != 0 && x * static_cast<float>(s.xSign) >= s.target.x * static_cast<float>(s.xSign)) return true;
  if (s.ySign != 0 && y * static_cast<float>(s.ySign) >= s.target.y * static_cast<float>(s.ySign)) return true;
  return false;
}
