#include "stage/npc/NpcPatrol.h"

#include "stage/npc/HumanNpc.h"

RT_REGISTER(NpcPatrol) {
  b.Field("npc", &NpcPatrol::npc)
      .Field("points", &NpcPatrol::points)
      .Field("speed", &NpcPatrol::speed)
      .Field("restTime", &NpcPatrol::restTime);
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
