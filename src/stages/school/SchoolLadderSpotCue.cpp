/*
 * Decides each frame whether the marker shows, from build mode, the object being built and the
 * roof's isOnRooftop flag, and pulses its alpha while it does. The clock restarts whenever the
 * decision changes, so each showing begins at full alpha.
 */
#include "stages/school/SchoolLadderSpotCue.h"

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stage/build/BuildObject.h"
#include "stage/touch/TouchController.h"
#include "stages/school/SchoolRooftopPlusBuild.h"

RT_REGISTER(SchoolLadderSpotCue) {
  RT_FIELD(schoolRooftopPlusBuild);
  RT_FIELD(ladderPool);
  RT_FIELD(frameRenderer);
  RT_FIELD(pulseSeconds);
  RT_FIELD(lowAlpha);
}

bool SchoolLadderSpotCue::PlacingLadder() const {
  TouchController* tc = TouchController::Instance();
  if (!tc || !tc->isBuildModeOn || !ladderPool) return false;
  BuildObject* target = tc->targetBuildObject.Get();
  if (!target) return false;
  for (rt::GameObject* g = target->gameObject(); g; g = g->Parent())
    if (g == ladderPool.Get()) return true;
  return false;
}

void SchoolLadderSpotCue::Update() {
  SchoolRooftopPlusBuild* roof = schoolRooftopPlusBuild.Get();
  bool show = PlacingLadder() && !(roof && roof->isOnRooftop.GetValue());
  if (show != shown_) clock_ = 0;
  shown_ = show;
  rt::SpriteRenderer* r = frameRenderer.Get();
  if (!r) return;
  r->SetEnabled(show);
  if (!show) return;
  clock_ += rt::Time::deltaTime();
  // With a 1 s pulse and lowAlpha 0.6, a clock of 0.25 gives wave 0.5 and alpha 0.8, and 0.5 gives
  // the lowest, 0.6. A pulse of zero or less skips the division and holds full alpha.
  float phase = pulseSeconds > 0 ? std::fmod(clock_, pulseSeconds) / pulseSeconds : 0;
  float wave = 0.5f + 0.5f * std::cos(phase * 6.2831853f);  // 1 at the start, fading and back
  rt::Color c = r->color;
  c.a = lowAlpha + (1 - lowAlpha) * wave;
  r->color = c;
}
