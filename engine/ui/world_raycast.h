#pragma once
// Pointer hits on world objects through their colliders: of the colliders
// under the point, the one whose object's renderer draws on top (sorting
// layer, then order, inside its sorting groups as drawing sorts them);
// objects without a renderer sort as "Default" order 0,
// and ties go to the physics query's order (nearest the camera first).
#include <cstdint>

#include "engine/core/math.h"

namespace rt {

class GameObject;

GameObject* PhysicsPointerHit(Vec2 worldPoint, uint32_t layerMask = 0xFFFFFFFFu);
// Makes the event system raycast the world with PhysicsPointerHit.
void UsePhysicsWorldRaycast(uint32_t layerMask = 0xFFFFFFFFu);

}  // namespace rt
