/*
 * Keeps a row of pooled tiles sliding sideways across a box. Init lays the tiles out from the
 * leading edge backwards; Step then moves them by the frame time and recycles a tile once it no
 * longer overlaps the box. The order of the pool's popList matters to both: Step takes its back as
 * the tail of the row and places the recycled tile behind it.
 */
#include "stages/street/LooperController.h"

#include <cmath>

#include "core/PoolingManagerBase.h"
#include "engine/scene/world.h"
#include "stages/street/LooperPoolObject.h"

RT_REGISTER(LooperPoolObject) {
  b.Base<PoolObjectBase>();
  RT_FIELD(myBoxInformation);
}

RT_REGISTER(LooperController) {
  RT_FIELD(myTrf);
  RT_FIELD(looperPoolingManager);
  RT_FIELD(loopBoxInformation);
  RT_FIELD(isHorizon);
  RT_FIELD(isMoveToRight);
  RT_FIELD(moveSpeed);
  RT_FIELD(isOn);
  RT_METHOD(Init);
}

namespace {
rt::GameObject* LooperTileNode(LooperPoolObject* t) { return t->myTrf ? t->myTrf.Get() : t->gameObject(); }
}  // namespace

// Measured on the pool's template object, before a tile is popped. No pool, or a template of
// another type, gives 0, which Init takes as nothing to lay out.
float LooperController::TileWidth() const {
  PoolingManagerBase* pool = looperPoolingManager.Get();
  auto* tmpl = pool ? dynamic_cast<LooperPoolObject*>(pool->poolObject.Get()) : nullptr;
  return tmpl ? tmpl->myBoxInformation.size.x : 0;
}

// The first tile sits inside the box, flush with its leading edge. For a box 100 wide centred on 0
// and tiles 20 wide, that is x = 40 when moving right and x = -40 when moving left.
rt::Vec2 LooperController::GetFirstPosition() const {
  float w = TileWidth(), W = loopBoxInformation.size.x;
  float dx = isMoveToRight ? (W / 2 - w / 2) : (w / 2 - W / 2);
  return {loopBoxInformation.center.x + dx, loopBoxInformation.center.y};
}

void LooperController::Start() {
  if (!inited_) Init();
}

void LooperController::Init() {
  // Set before the checks, so Start does not run Init again even when it returned early.
  inited_ = true;
  PoolingManagerBase* pool = looperPoolingManager.Get();
  float w = TileWidth();
  if (!pool || w <= 0) return;
  // One more tile than the box holds. A box that is not a whole number of
  // tiles wide shows a strip at its trailing edge: keep boxes whole.
  int count = static_cast<int>(std::trunc(loopBoxInformation.size.x / w)) + 1;
  // With that same box and motion to the right, 6 tiles go to 40, 20, 0, -20, -40 and -60; the
  // sixth waits just outside the trailing edge.
  rt::Vec2 first = GetFirstPosition();
  float back = isMoveToRight ? -w : w;  // against the motion
  for (int k = 0; k < count; ++k) {
    auto* tile = pool->PopObject<LooperPoolObject>();
    if (!tile) continue;
    rt::GameObject* node = LooperTileNode(tile);
    // The parent comes first, because the position set below is local to Node().
    if (node->Parent() != Node()) node->SetParent(Node(), false);
    float z = node->transform.LocalPosition().z;
    node->transform.SetLocalPosition({first.x + back * static_cast<float>(k), first.y, z});
    tile->Obj()->SetActive(true);
  }
}

void LooperController::Update() { Step(rt::Time::deltaTime()); }

void LooperController::Step(float dt) {
  PoolingManagerBase* pool = looperPoolingManager.Get();
  if (!isOn || !pool) return;
  // Recycling pushes and pops while the loop runs, which changes popList, so the loop walks a
  // snapshot.
  copyList.clear();
  for (auto& r : pool->popList)
    if (auto* t = dynamic_cast<LooperPoolObject*>(r.Get())) copyList.emplace_back(t);
  float d = isMoveToRight ? 1.f : -1.f;
  float move = d * moveSpeed * dt;
  rt::Vec3 boxAt = Node()->transform.Position();
  for (auto& ref : copyList) {
    LooperPoolObject* tile = ref.Get();
    if (!tile) continue;
    rt::GameObject* node = LooperTileNode(tile);
    node->transform.SetLocalPosition(node->transform.LocalPosition() + rt::Vec3{move, 0, 0});
    rt::Vec3 p = node->transform.Position();
    if (BoxInformation::GetIsOverlap({p.x, p.y}, tile->myBoxInformation, {boxAt.x, boxAt.y}, loopBoxInformation))
      continue;
    // P is the last tile's place, which has not moved yet this frame: the
    // recycled tile lands one width behind it, moved by this frame's step.
    LooperPoolObject* last =
        pool->popList.empty() ? nullptr : dynamic_cast<LooperPoolObject*>(pool->popList.back().Get());
    rt::Vec3 P = last ? LooperTileNode(last)->transform.Position() : p;
    pool->PushObject(tile);
    auto* again = pool->PopObject<LooperPoolObject>();
    if (!again) continue;
    rt::GameObject* an = LooperTileNode(again);
    if (an->Parent() != Node()) an->SetParent(Node(), false);
    float w = again->myBoxInformation.size.x;
    // Moving right with the tail at -60, width 20 and a step of 0.3, the tile lands at -79.7; once
    // the tail makes its own step to -59.7 they are 20 apart.
    an->transform.SetPosition({P.x - d * w + move, P.y, an->transform.Position().z});
    again->Obj()->SetActive(true);
  }
}
