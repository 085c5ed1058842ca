/*
 * Moves one cone between the rows of the puzzle's height table. The cone's row is the digit saved
 * in the puzzle under myIndex, so the puzzle must number the cone before calling Init. A tap
 * passes the hero's height to Push, which changes the digit, lets the puzzle check for the
 * solution and then moves the tappable part and the picture.
 */
#include "stages/street/DowntownRedCone.h"

#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "engine/motion/motion.h"
#include "stage/actions/EventObject.h"
#include "stage/hero/Hero.h"
#include "stages/street/DowntownRedConePuzzle.h"

RT_REGISTER(DowntownRedCone) {
  b.Base<EventAction>();
  RT_FIELD(downtownRedConePuzzle);
  RT_FIELD(eventTrf);
  RT_FIELD(visualTrf);
}

// Returns a pointer into the puzzle's vector, to be used at once and not kept. It is null without
// a puzzle or with an index outside the vector.
IntStageSaver* DowntownRedCone::GetMyPsSaver() const {
  DowntownRedConePuzzle* p = downtownRedConePuzzle.Get();
  if (!p || myIndex < 0 || myIndex >= static_cast<int>(p->passwordSavers.size())) return nullptr;
  return &p->passwordSavers[static_cast<size_t>(myIndex)];
}

int DowntownRedCone::GetMyRow() const {
  IntStageSaver* s = GetMyPsSaver();
  // A missing saver gives -1, which Row rejects, so callers need only their one null test.
  return s ? s->GetValue() : -1;
}

rt::Vec2 DowntownRedCone::GetMyPosition() const {
  DowntownRedConePuzzle* p = downtownRedConePuzzle.Get();
  const auto* row = p ? p->Row(GetMyRow()) : nullptr;
  rt::GameObject* e = eventTrf ? eventTrf.Get() : gameObject();
  // Only y comes from the table; x is the part's own, and without a valid row y also stays as it
  // is.
  return {e->transform.LocalPosition().x, row ? row->yPosition : e->transform.LocalPosition().y};
}

void DowntownRedCone::SetEvents() {
  DowntownRedConePuzzle* p = downtownRedConePuzzle.Get();
  const auto* row = p ? p->Row(GetMyRow()) : nullptr;
  if (EventObject* eo = eventObject.Get())
    if (row) eo->eventGetPivots = row->eventGetPivots;
}

void DowntownRedCone::Init() {
  rt::Vec2 at = GetMyPosition();
  for (rt::GameObject* go : {eventTrf.Get(), visualTrf.Get()}) {
    if (!go) continue;
    // A slide still running from a push would go on moving the object after it is placed here.
    rt::KillTweensOf(go);
    rt::Vec3 p = go->transform.LocalPosition();
    go->transform.SetLocalPosition({p.x, at.y, p.z});
  }
  SetEvents();
}

void DowntownRedCone::StartEventAction() {
  GameManager* gm = GameManager::Instance();
  Hero* hero = gm ? gm->hero.Get() : nullptr;
  if (!hero) return;
  Push(hero->BodyPosition().y);
}

bool DowntownRedCone::Push(float heroY) {
  DowntownRedConePuzzle* p = downtownRedConePuzzle.Get();
  IntStageSaver* s = GetMyPsSaver();
  if (!p || !s || p->IsSolved()) return false;
  // The cone is where its tappable part stands.
  rt::Vec3 before = (eventTrf ? eventTrf.Get() : gameObject())->transform.Position();
  // With the cone at y 50, a hero at 30 raises the digit by one and a hero at 70 lowers it. Equal
  // heights also lower it.
  int next = s->GetValue() + (before.y > heroY ? 1 : -1);
  // Past the first or last row there is no height to stand at: no push.
  if (!p->Row(next)) return false;
  s->SetValue(next);
  p->CheckAndSolve();
  if (p->IsSolved()) {
    // The place saved is the one read before this push moved the cone. It must be written before
    // SetFishingHookOn, which puts the hook at the saved point.
    p->keyPositionSaver.SetValue({before.x, before.y});
    p->SetEventTouchesActive(false);
    p->SetFishingHookOn();
  }
  SetEvents();
  float y = p->Row(next)->yPosition;
  // The tappable part jumps to the new row at once while the picture slides for half a second, so
  // another push already measures from the new place.
  if (rt::GameObject* e = eventTrf.Get()) {
    rt::Vec3 q = e->transform.LocalPosition();
    e->transform.SetLocalPosition({q.x, y, q.z});
  }
  if (rt::GameObject* v = visualTrf.Get()) {
    rt::Vec3 q = v->transform.LocalPosition();
    rt::DOLocalMove(v, {q.x, y, q.z}, 0.5f);
  }
  SoundExtensions::FilterPlay(p->coneMoveClip);
  return true;
}
