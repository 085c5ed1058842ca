/*
 * Walks the character from point to point in an endless loop. Each target is worked out when its
 * leg begins, so moving the patrol object shifts the later legs.
 */
#include "stage/npc/NpcPatrol.h"

#include "stage/npc/HumanNpc.h"

RT_REGISTER(NpcPatrol) {
  RT_FIELD(npc);
  RT_FIELD(points);
  RT_FIELD(speed);
  RT_FIELD(restTime);
}

void NpcPatrol::OnEnable() {
  if (npc && !points.empty()) StartRoutine(PatrolRoutine());
}

rt::Routine NpcPatrol::PatrolRoutine() {
  size_t i = 0;
  while (npc && !points.empty()) {
    rt::Vec3 base = transform().Position();
    rt::Vec2 target{base.x + points[i].x, base.y + points[i].y};
    co_await npc->PlayMove(target, speed, true);
    co_await rt::Seconds(restTime);
    i = (i + 1) % points.size();
  }
}
