/*
 * Handles one square of the map: a tap advances its digit at once, and the picture follows with a
 * 0.3 second turn. The digit lives in the map's passwordSavers at myIndex, and the map's table
 * supplies the angle. The clear waits for the end of a turn, and then calls SetPosition to draw
 * the squares towards the centre.
 */
#include "stages/street/PopEventSubwayMapTile.h"

#include <cmath>

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/tween/ease.h"
#include "stage/hud/UIManager.h"
#include "stages/street/PopEventSubwayMap.h"

RT_REGISTER(PopEventSubwayMapPiece) {
  RT_FIELD(popEventSubwayMap);
  RT_FIELD(myTrf);
  RT_METHOD(ClickThis);
}

IntStageSaver* PopEventSubwayMapPiece::GetMyPasswordSaver() {
  PopEventSubwayMap* map = popEventSubwayMap.Get();
  if (!map || myIndex < 0 || myIndex >= static_cast<int>(map->passwordSavers.size())) return nullptr;
  return &map->passwordSavers[static_cast<size_t>(myIndex)];
}

rt::Vec3 PopEventSubwayMapPiece::GetMyTargetRot() {
  PopEventSubwayMap* map = popEventSubwayMap.Get();
  IntStageSaver* s = GetMyPasswordSaver();
  const auto* t = map && s ? map->Turn(s->GetValue()) : nullptr;
  return t ? t->targetRot : rt::Vec3{0, 0, 0};
}

void PopEventSubwayMapPiece::Renwal() { Node()->transform.SetLocalEulerAngles(GetMyTargetRot()); }

void PopEventSubwayMapPiece::ClickThis() {
  PopEventSubwayMap* map = popEventSubwayMap.Get();
  if (!map || map->IsSolved() || !GetMyPasswordSaver()) return;
  // The digit must change before GetMyTargetRot is read below, which then gives the new angle.
  map->PlusSaverOneValue(myIndex);
  map->CheckAndSolve();
  bool solved = map->IsSolved();
  if (solved)
    if (UIManager* ui = UIManager::Instance()) ui->popEventCloseLockReason.AddLockReason(map->lockStr);
  rt::GameObject* node = Node();
  rt::KillTweensOf(node, false);  // a turn cut short does not count as ended
  rt::Vec3 from = node->transform.LocalEulerAngles();
  float to = GetMyTargetRot().z;
  // The shortest way round to the new turn.
  float delta = std::fmod(to - from.z, 360.f);
  // fmod leaves the difference between -360 and 360, so one correction is enough. Going from 270
  // to 0 gives -270, which becomes 90: the square turns on to 360 instead of back.
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  rt::Ref<PopEventSubwayMap> owner(map);
  rt::DOLocalRotateZ(node, from.z + delta, 0.3f).OnComplete([owner, node = rt::Ref<rt::GameObject>(node), to] {
    if (node) {
      rt::Vec3 e = node->transform.LocalEulerAngles();
      // The tween may end on 360 where the table says 0, so the exact table angle is written back.
      node->transform.SetLocalEulerAngles({e.x, e.y, to});
    }
    if (PopEventSubwayMap* m = owner.Get())
      if (m->IsSolved()) m->SolveAction(true);
  });
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

void PopEventSubwayMapPiece::SetPosition(float dur) {
  PopEventSubwayMap* map = popEventSubwayMap.Get();
  // Entry 4 is taken as the centre, so at least five squares are needed; the centre itself stays
  // put.
  if (!map || map->popEventSubwayMapPieces.size() < 5) return;
  PopEventSubwayMapPiece* centre = map->popEventSubwayMapPieces[4].Get();
  if (!centre || centre == this) return;
  rt::Vec3 a = Node()->transform.Position(), b = centre->Node()->transform.Position();
  rt::Vec3 d{b.x - a.x, b.y - a.y, b.z - a.z};
  float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Two squares in the same spot have no direction, and the division below would fail.
  if (len <= 0) return;
  d = {d.x / len, d.y / len, d.z / len};
  // x and y move a full 2 units or not at all, so a direction of (0.7, -0.7, 0) shifts the square
  // by (2, -2, 0). The small threshold keeps rounding noise from moving an aligned square
  // sideways.
  auto sign = [](float v) { return v > 1e-4f ? 1.f : (v < -1e-4f ? -1.f : 0.f); };
  rt::Vec3 p = Node()->transform.LocalPosition();
  rt::DOLocalMove(Node(), {p.x + 2 * sign(d.x), p.y + 2 * sign(d.y), p.z + 2 * d.z}, dur).SetEase(rt::Ease::Linear);
}
