#pragma once
// Overlap queries and the physics step.
//
// Result order (every query): nearest the camera first, that is by the
// collider object's world z ascending (a thing laid on a table at z -1 comes
// before the table at z 0), then by collider creation order. So "the first
// result" is stable from run to run and frame to frame.
//
// Queries see live colliders (enabled, on an active object) whose object's
// layer is in the mask, triggers included unless `queriesHitTriggers` is off.
// Point queries include the boundary; box and circle queries need a shared
// area (touching edges do not count).
//
// Triggers: each physics step (FramePhase::FixedStep, after FixedUpdate) moves
// the bodies, then compares every pair of live colliders where at least one is
// a trigger and at least one has a Rigidbody2D (colliders of the same body or
// object are never a pair) with the pairs that overlapped at the last step:
// new pairs get OnTriggerEnter2D, gone pairs OnTriggerExit2D, on both sides
// (exits first, then enters, each in pair creation order). Comparing states,
// not sweeps, is what makes teleports, moved triggers and shape changes work.
// A collider that is disabled, hidden or destroyed sends its exits at once.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace rt {

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

class Physics2D {
 public:
  static inline bool queriesHitTriggers = true;

  static Collider2D* OverlapPoint(Vec2 point, uint32_t mask = kAllLayers);
  // Writes up to results.size() colliders in query order and returns how many;
  // slots after the count are set to null.
  static int OverlapPointAll(Vec2 point, std::span<Collider2D*> results, uint32_t mask = kAllLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t mask = kAllLayers);

  // `size` is the full box size; `angle` turns the query box about z (degrees).
  static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle = 0, uint32_t mask = kAllLayers);
  static int OverlapBoxAll(Vec2 center, Vec2 size, float angle, std::span<Collider2D*> results,
                           uint32_t mask = kAllLayers);
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle = 0, uint32_t mask = kAllLayers);

  static Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t mask = kAllLayers);
  static int OverlapCircleAll(Vec2 center, float radius, std::span<Collider2D*> results, uint32_t mask = kAllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, uint32_t mask = kAllLayers);

  // Obstacle tests for grid scans (`rect` is lower-left x, y, width, height).
  // Triggers never block unless asked.
  static bool AnyOverlap(const Rect& rect, uint32_t mask, bool includeTriggers = false);
  static std::vector<Rect> ObstacleRects(uint32_t mask, bool includeTriggers = false);
  // A `bool blocked(const Rect&)` callback over the live colliders of `mask`.
  static std::function<bool(const Rect&)> BlockedQuery(uint32_t mask, bool includeTriggers = false);

  // One physics step: bodies move, then trigger pairs are compared. The world
  // runs this every fixed step; tests may call it directly.
  static void Step();
  // Colliders overlapping `c` in a trigger pair right now (as of the last step).
  static std::vector<Collider2D*> TriggerContacts(const Collider2D* c);

  // Installs the FixedStep system (once per world); colliders and bodies call it.
  static void EnsureSystem();
};

namespace physics_detail {
void AddCollider(Collider2D* c);
void RemoveCollider(Collider2D* c);
void DropPairs(Collider2D* c, bool notify);
void AddBody(Rigidbody2D* b);
void RemoveBody(Rigidbody2D* b);
uint64_t NextCreationIndex();
}  // namespace physics_detail

}  // namespace rt
