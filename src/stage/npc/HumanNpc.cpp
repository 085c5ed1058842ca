/*
 * Drives a character's facing, walking, carried item and jumps by moving scene objects and setting
 * animator parameters. Facing requests given as a vector, point or object are all reduced to a
 * Dir4 and end in SetDir(Dir4). Moves and jumps run as routines, with one handle for each kind, so
 * a new move replaces the old move and a new jump the old jump. Both finish by placing the
 * character exactly on the target with z 0.
 */
#include "stage/npc/HumanNpc.h"

#include <cmath>

#include "core/DataDictionary.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"

RT_REGISTER(HumanNpc) {
  RT_FIELD(myTrf);
  RT_FIELD(heightTrf);
  RT_FIELD(visualRen);
  RT_FIELD(visualAnim);
  RT_FIELD(nowDir);
  RT_FIELD(rotTrf);
  RT_FIELD(itemObj);
  RT_FIELD(itemRen);
  RT_FIELD(itemLocalTrf);
  RT_FIELD(orderGroup);
  RT_FIELD(shadowObj);
  // SetDir is overloaded, so a separately named member is bound under that name.
  b.Method("SetDir", &HumanNpc::SetDirBound);
  RT_METHOD(SetMoveActive);
  RT_METHOD(SetItemOn);
  RT_METHOD(SetItemOff);
}

namespace {
rt::Vec2 DirVector(Dir4 d) {
  // A dictionary entry takes precedence; Dir4ToVector2 serves when the dictionary or the entry is
  // missing.
  if (DataDictionary* dd = DataDictionary::Instance())
    if (auto it = dd->dir4ToDirInfo.find(d); it != dd->dir4ToDirInfo.end()) return it->second.v2;
  return Dir4ToVector2(d);
}
int Sign(float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
}  // namespace

void HumanNpc::SetAnimFloat(const std::string& name, float v) {
  if (visualAnim) visualAnim->SetFloat(name, v);
}

rt::Vec2 HumanNpc::Position() const {
  rt::Vec3 p = Trf()->transform.Position();
  return {p.x, p.y};
}

void HumanNpc::SetDir(Dir4 dir) {
  nowDir = dir;
  // Right is drawn as a mirror image: rotTrf turns half way round the Y axis and the animator gets
  // x -1 instead of 1.
  if (dir == Dir4::Right) {
    if (rotTrf) rotTrf->transform.SetLocalEulerAngles({0, 180, 0});
    SetAnimFloat(seeXStr, -1);
    SetAnimFloat(seeYStr, 0);
    return;
  }
  // Undoes the half turn that an earlier Right may have left.
  if (rotTrf) rotTrf->transform.SetLocalEulerAngles({0, 0, 0});
  rt::Vec2 v = DirVector(dir);
  SetAnimFloat(seeXStr, v.x);
  SetAnimFloat(seeYStr, v.y);
}

void HumanNpc::SetDir(rt::Vec2 v) {
  Dir4 d = Dir4::Right;
  if (DataDictionary* dd = DataDictionary::Instance()) {
    // Without the dictionary the longer axis decides and ties go to the horizontal one, so (3, -3)
    // gives Right, as does a zero vector.
    d = dd->GetNearestDirByV2(v);
  } else if (std::fabs(v.x) >= std::fabs(v.y)) {
    d = v.x < 0 ? Dir4::Left : Dir4::Right;
  } else {
    d = v.y < 0 ? Dir4::Down : Dir4::Up;
  }
  SetDir(d);
}

void HumanNpc::SetDirToPoint(rt::Vec2 point) {
  rt::Vec2 p = Position();
  SetDir(rt::Vec2{point.x - p.x, point.y - p.y});
}

void HumanNpc::SetDirToObject(rt::GameObject* target) {
  if (!target) return;
  rt::Vec3 p = target->transform.Position();
  SetDirToPoint({p.x, p.y});
}

void HumanNpc::SetMoveActive(bool b) {
  if (visualAnim) visualAnim->SetBool(isMoveStr, b);
}

void HumanNpc::SetItemOn() {
  isItemOn = true;
  if (itemObj) itemObj->SetActive(true);
  SetAnimFloat(moveStateStr, 1);
}

void HumanNpc::SetItemOff() {
  isItemOn = false;
  if (itemObj) itemObj->SetActive(false);
  SetAnimFloat(moveStateStr, 0);
}

rt::RoutineHandle HumanNpc::PlayMove(rt::Vec2 target, float speed, bool animate) {
  // Two running moves would both write the position, so the earlier one is stopped first.
  if (moveCor) moveCor.Stop();
  moveCor = StartRoutine(MoveRoutine(target, speed, animate));
  return moveCor;
}

rt::RoutineHandle HumanNpc::PlayMoveDur(rt::Vec2 target, float duration, bool animate) {
  rt::Vec2 p = Position();
  // Speed follows from the distance: 90 units in 2 seconds gives 45 units per second.
  float dist = std::hypot(target.x - p.x, target.y - p.y);
  // Zero time means "be there now": an infinite speed arrives on the first step.
  float speed = duration > 0 ? std::fabs(dist / duration) : INFINITY;
  return PlayMove(target, speed, animate);
}

rt::Routine HumanNpc::MoveRoutine(rt::Vec2 target, float speed, bool animate) {
  rt::GameObject* t = Trf();
  rt::Vec2 p = Position();
  rt::Vec2 delta{target.x - p.x, target.y - p.y};
  float len = std::hypot(delta.x, delta.y);
  int sx = Sign(delta.x), sy = Sign(delta.y);
  // Nothing to travel, or no speed to travel with: snap and end instead of
  // leaving a waiting script hanging on a move that can never arrive.
  if (len <= 0 || !(speed > 0)) {
    t->transform.SetPosition({target.x, target.y, 0});
    co_return;
  }
  rt::Vec2 d{delta.x / len, delta.y / len};
  if (animate) {
    SetDir(d);
    SetMoveActive(true);
  }
  while (true) {
    rt::Vec3 q = t->transform.Position();
    // Infinity times a zero direction component would give NaN, so an infinite speed becomes a
    // finite step of twice the distance, which is sure to pass the target.
    float step = std::isinf(speed) ? len * 2 : speed * rt::Time::deltaTime();
    q.x += d.x * step;
    q.y += d.y * step;
    q.z = 0;
    t->transform.SetPosition(q);
    // Signs are taken once at the start, so passing the target on either axis counts as arrival,
    // and an axis without travel is left out. From (0, 0) to (30, 40), a step of 10 adds (6, 8).
    bool arrived = (sx > 0 && q.x >= target.x) || (sx < 0 && q.x <= target.x) || (sy > 0 && q.y >= target.y) ||
                   (sy < 0 && q.y <= target.y);
    if (arrived) break;
    co_await rt::Frames(1);
  }
  // Removes whatever the last step overshot.
  t->transform.SetPosition({target.x, target.y, 0});
  if (animate) SetMoveActive(false);
}

rt::RoutineHandle HumanNpc::PlayJumpAnimation(rt::Vec2 target, float height, float duration) {
  if (cor) cor.Stop();
  cor = StartRoutine(JumpRoutine(target, height, duration));
  return cor;
}

rt::Routine HumanNpc::JumpRoutine(rt::Vec2 target, float height, float duration) {
  rt::GameObject* t = Trf();
  // With no time to jump, the height drops to zero and the character lands at once.
  if (!(duration > 0)) {
    if (heightTrf) heightTrf->transform.SetLocalPosition({heightTrf->transform.LocalPosition().x, 0, 0});
    t->transform.SetPosition({target.x, target.y, 0});
    co_return;
  }
  if (rt::GameObject* h = heightTrf.Get()) {
    // The callback runs later, when the object may be gone, so it keeps a Ref it can test instead
    // of the raw pointer.
    rt::Ref<rt::GameObject> hr(h);
    float half = duration / 2;
    // The fall starts when the rise completes, each taking half the time: a 1 second jump rises
    // for 0.5 and falls for 0.5 while the ground move below spans the whole second.
    rt::DOLocalMoveY(h, height, half).OnComplete([hr, half] {
      if (hr) rt::DOLocalMoveY(hr.Get(), 0, half).SetEase(rt::Ease::InQuad);
    });
  }
  co_await rt::DOMove(t, {target.x, target.y, 0}, duration).SetEase(rt::Ease::Linear);
  t->transform.SetPosition({target.x, target.y, 0});
}
