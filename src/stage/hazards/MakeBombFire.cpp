/*
 * Tests once for the player layer around the blast point and, on a hit, runs the hero's death and
 * revival as a routine, hiding the replacement bomb until that ends.
 */
#include "stage/hazards/MakeBombFire.h"

#include <cmath>

#include "core/MyExtensions.h"
#include "core/UnitManager.h"
#include "engine/core/random.h"
#include "engine/physics/physics2d.h"
#include "engine/scene/world.h"
#include "stage/hazards/TimerBomb.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"

RT_REGISTER(MakeBombFire) { RT_FIELD(radius); }

MakeBombFire* MakeBombFire::Find(MakeBombFire* named) {
  if (named && named->gameObject()->ActiveInHierarchy()) return named;
  return rt::World::Get().FindFirstOfType<MakeBombFire>();
}

rt::RoutineHandle MakeBombFire::BoomCheck(rt::Vec2 at, bool fieldBomb, TimerBomb* replacement) {
  return StartRoutine(BoomRoutine(at, fieldBomb, rt::Ref<TimerBomb>(replacement)));
}

rt::Routine MakeBombFire::BoomRoutine(rt::Vec2 at, bool fieldBomb, rt::Ref<TimerBomb> replacement) {
  UnitManager* um = UnitManager::Instance();
  // An absent manager or an empty mask falls back to the layer named Player.
  uint32_t player = um && um->playerLayer.value ? um->playerLayer.value : rt::Layers::Mask({"Player"});
  // Leaving before the bomb is hidden keeps it visible when the blast misses.
  if (!rt::Physics2D::OverlapCircle(at, radius, player)) co_return;
  CharacterMoveController* mover = Hero::GetMover();
  if (!mover) co_return;
  if (TimerBomb* r = replacement.Get()) r->SetVisualActive(false);
  rt::Vec2 body = mover->BodyPosition();
  rt::Vec2i tile = MyExtensions::GetTilePosition(body);
  rt::Vec2 v;
  if (fieldBomb) {
    rt::Vec2 d{body.x - at.x, body.y - at.y};
    float len = std::hypot(d.x, d.y);
    // Unit vector away from the blast: an offset of (3, 4) has length 5 and gives (0.6, 0.8). A
    // zero offset stays zero, avoiding a division by zero.
    v = len > 0 ? rt::Vec2{d.x / len, d.y / len} : rt::Vec2{0, 0};
  } else {
    v = rt::Random::Global().InsideUnitCircle();
  }
  co_await mover->DeadAndRevive(v, Dir4::Down, tile);
  // Fetched again because the bomb may have gone during the wait.
  if (TimerBomb* r = replacement.Get()) r->SetVisualActive(true);
}
