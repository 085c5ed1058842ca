/*
 * Runs bubble emitters and the bubbles they release. Update hands the frame time to Tick, which
 * advances each emitter's timer; an emitter whose gap has passed draws a new gap and calls
 * ReleaseBubble, which takes a bubble from the pool and starts it. From then on the bubble moves
 * itself: Rise lifts the outer object while two alternating tweens sway the inner one. A bubble
 * ends at its top height or through ClearBubbles, and both paths kill the sway tween first.
 */
#include "custom/BuildObjectAquarium.h"

#include "core/PoolingManagerBase.h"
#include "engine/core/random.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stage/build/BuildObject.h"

RT_REGISTER(BubblePoolObject) {
  b.Base<PoolObjectBase>();
  RT_FIELD(bubbleSprites);
  RT_FIELD(bubbleRen);
  RT_FIELD(xTrf);
  RT_FIELD(bubbleLeftSidePosition);
  RT_FIELD(bubbleRightSidePosition);
  RT_FIELD(startPositionY);
  RT_FIELD(endPositionY);
  RT_FIELD(upSpeed);
  RT_FIELD(shakeDur);
  RT_FIELD(shakeValue);
}

void BuildObjectAquarium::BubblingTimerInformation::RtReflect(rt::TypeBuilder<BubblingTimerInformation>& b) {
  RT_FIELD(targetGap);
  RT_FIELD(timer);
  RT_FIELD(buildObjectAquarium);
}

RT_REGISTER(BuildObjectAquarium) {
  RT_FIELD(bubblePoolObject);
  RT_FIELD(myBuildObject);
  RT_FIELD(randomGap);
  RT_FIELD(bubblingTimerInformations);
  RT_METHOD(DoBubblingOn);
  RT_METHOD(ClearBubbles);
}

void BubblePoolObject::StartBubbling() {
  rt::Random& rnd = rt::Random::Global();
  if (bubbleRen && !bubbleSprites.empty())
    bubbleRen->sprite = bubbleSprites[static_cast<size_t>(rnd.Range(0, static_cast<int>(bubbleSprites.size())))];
  Obj()->SetActive(true);
  isBubbling = true;
  Trf()->transform.SetLocalPosition({rnd.Range(bubbleLeftSidePosition, bubbleRightSidePosition), startPositionY, 0});
  rt::GameObject* sway = xTrf.Get();
  if (!sway) return;
  // A reused bubble must not keep an older sway, or two chains would pull the inner object to
  // opposite sides.
  rt::KillTweensOf(sway);
  // Starting at one edge makes the first swing a full one: with shakeValue 2 it runs from 2 to -2.
  if (rnd.Value() < 0.5f) {
    sway->transform.SetLocalPosition({shakeValue, 0, 0});
    MoveLeft();
  } else {
    sway->transform.SetLocalPosition({-shakeValue, 0, 0});
    MoveRight();
  }
}

// Half of an endless sway: each finished move starts the opposite one, so it goes on until the
// tweens are killed or the inner object is gone.
void BubblePoolObject::MoveLeft() {
  rt::GameObject* sway = xTrf.Get();
  if (!sway) return;
  rt::Ref<BubblePoolObject> self(this);
  rt::DOLocalMoveX(sway, -shakeValue, shakeDur).OnComplete([self] {
    if (self) self->MoveRight();
  });
}

void BubblePoolObject::MoveRight() {
  rt::GameObject* sway = xTrf.Get();
  if (!sway) return;
  rt::Ref<BubblePoolObject> self(this);
  rt::DOLocalMoveX(sway, shakeValue, shakeDur).OnComplete([self] {
    if (self) self->MoveLeft();
  });
}

void BubblePoolObject::Update() {
  if (isBubbling) Rise(rt::Time::deltaTime());
}

// With the default values a bubble covers 32 units (-7 to 25) at 18 per second, so it lives about
// 1.8 seconds.
void BubblePoolObject::Rise(float dt) {
  rt::Vec3 p = Trf()->transform.LocalPosition();
  p.y += upSpeed * dt;
  Trf()->transform.SetLocalPosition(p);
  if (p.y < endPositionY) return;
  isBubbling = false;
  if (xTrf) rt::KillTweensOf(xTrf.Get());
  DisableObject();
}

// While targetGap is 0 the first call fires at once, since 0 > 0.016 is false. The timer restarts
// from 0, so time beyond the gap is dropped.
bool BuildObjectAquarium::BubblingTimerInformation::DoUpdate(float dt) {
  timer += dt;
  if (targetGap > timer) return false;
  SetTargetGap();
  if (BuildObjectAquarium* a = buildObjectAquarium.Get()) a->ReleaseBubble();
  return true;
}

void BuildObjectAquarium::BubblingTimerInformation::SetTargetGap() {
  timer = 0;
  BuildObjectAquarium* a = buildObjectAquarium.Get();
  rt::Vec2 gap = a ? a->randomGap : rt::Vec2{0.2f, 0.3f};
  targetGap = rt::Random::Global().Range(gap.x, gap.y);
}

void BuildObjectAquarium::Awake() {
  for (auto& e : bubblingTimerInformations)
    if (!e.buildObjectAquarium) e.buildObjectAquarium = this;
}

void BuildObjectAquarium::Update() {
  if (isBubblingOn) Tick(rt::Time::deltaTime());
}

int BuildObjectAquarium::Tick(float dt) {
  int released = 0;
  for (auto& e : bubblingTimerInformations) {
    // Repeats Awake's link for entries added later; without an owner an emitter releases nothing.
    if (!e.buildObjectAquarium) e.buildObjectAquarium = this;
    if (e.DoUpdate(dt)) ++released;
  }
  return released;
}

BubblePoolObject* BuildObjectAquarium::ReleaseBubble() {
  PoolingManagerBase* pool = bubblePoolObject.Get();
  BubblePoolObject* bubble = pool ? pool->PopObject<BubblePoolObject>() : nullptr;
  if (bubble) bubble->StartBubbling();
  return bubble;
}

void BuildObjectAquarium::DoBubblingOn() { isBubblingOn = true; }

void BuildObjectAquarium::ClearBubbles() {
  isBubblingOn = false;
  if (PoolingManagerBase* pool = bubblePoolObject.Get()) {
    // Runs before ClearPopList, while the list still names the bubbles; the cast skips null
    // entries and other pooled types.
    for (auto& ref : pool->popList)
      if (auto* b = dynamic_cast<BubblePoolObject*>(ref.Get())) {
        b->isBubbling = false;
        if (b->xTrf) rt::KillTweensOf(b->xTrf.Get());
      }
    pool->ClearPopList();
  }
}
