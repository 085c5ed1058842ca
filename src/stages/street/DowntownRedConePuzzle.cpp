/*
 * Holds the height table for the cones and carries out the solved state. DoInit places the hints
 * from the saved answer, then numbers and places the cones, whose pushes later look up rows here.
 * Solving switches off the cones' colliders and shows the fishing hook at a saved position, so a
 * solved puzzle can be rebuilt on a later start.
 */
#include "stages/street/DowntownRedConePuzzle.h"

#include "engine/physics/collider.h"
#include "stage/actions/EventObject.h"
#include "stage/touch/TouchThing.h"
#include "stages/street/DowntownRedCone.h"

RT_REGISTER(DowntownRedConePuzzle) {
  b.Base<InputArrayPassword>();
  RT_FIELD(downtownRedCones);
  RT_FIELD(redConePasswordInformations);
  RT_FIELD(hintTrfs);
  RT_FIELD(fieldHintTrfs);
  RT_FIELD(fishingHookOnOffer);
  RT_FIELD(keyPositionSaver);
  RT_FIELD(coneMoveClip);
}

void DowntownRedConePuzzle::RedConePasswordInformation::RtReflect(rt::TypeBuilder<RedConePasswordInformation>& b) {
  RT_FIELD(yPosition);
  RT_FIELD(hintYPosition);
  RT_FIELD(hintYFieldPosition);
  RT_FIELD(eventGetPivots);
}

// Turns a digit into its table row, or null when it lies outside the table. That null is also what
// stops a push beyond either end, so callers must test it.
const DowntownRedConePuzzle::RedConePasswordInformation* DowntownRedConePuzzle::Row(int digit) const {
  if (digit < 0 || digit >= static_cast<int>(redConePasswordInformations.size())) return nullptr;
  return &redConePasswordInformations[static_cast<size_t>(digit)];
}

namespace {
void DowntownConeSetLocalY(rt::GameObject* go, float y) {
  if (!go) return;
  rt::Vec3 p = go->transform.LocalPosition();
  go->transform.SetLocalPosition({p.x, y, p.z});
}
}  // namespace

void DowntownRedConePuzzle::DoInit() {
  // The base start comes first because the hints below read answerSavers.
  InputArrayPassword::DoInit();
  for (size_t i = 0; i < answerSavers.size(); ++i) {
    const RedConePasswordInformation* row = Row(answerSavers[i].GetValue());
    if (!row) continue;
    // Either hint list may be shorter than the answer; digits beyond its end simply have no hint
    // there.
    if (i < hintTrfs.size()) DowntownConeSetLocalY(hintTrfs[i].Get(), row->hintYPosition);
    if (i < fieldHintTrfs.size()) DowntownConeSetLocalY(fieldHintTrfs[i].Get(), row->hintYFieldPosition);
  }
  for (size_t i = 0; i < downtownRedCones.size(); ++i)
    if (DowntownRedCone* cone = downtownRedCones[i].Get()) {
      // The number has to be set before Init, which finds the cone's saved row through it.
      cone->myIndex = static_cast<int>(i);
      cone->Init();
    }
  // The base start ran SolveAction(false) before the cones were numbered:
  // switch their taps off again now they are set up.
  if (IsSolved()) SetEventTouchesActive(false);
}

void DowntownRedConePuzzle::SetEventTouchesActive(bool b) {
  for (auto& c : downtownRedCones) {
    DowntownRedCone* cone = c.Get();
    if (!cone) continue;
    rt::GameObject* go = cone->eventTrf ? cone->eventTrf.Get() : cone->gameObject();
    // Only the colliders are switched, so the cones stay visible. They sit on eventTrf, or on the
    // cone's own object when that is not set.
    for (rt::Collider2D* col : go->GetComponents<rt::Collider2D>()) col->SetEnabled(b);
  }
}

void DowntownRedConePuzzle::SetFishingHookOn() {
  rt::GameObject* hook = fishingHookOnOffer.Get();
  if (!hook) return;
  rt::Vec2 p = keyPositionSaver.GetValue();
  // The saver holds only x and y, so the hook keeps its own z.
  hook->transform.SetPosition({p.x, p.y, hook->transform.Position().z});
  hook->SetActive(true);
}

// Gives the same end state with or without animation. It uses no cone index, so it also works
// before DoInit has numbered the cones.
void DowntownRedConePuzzle::SolveAction(bool) {
  SetEventTouchesActive(false);
  SetFishingHookOn();
}
