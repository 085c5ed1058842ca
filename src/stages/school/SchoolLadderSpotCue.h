#pragma once
// While the ladder is being placed, the one tile it reaches the roof from
// shows a pulsing gold frame: the field's grass swallows build mode's thin
// markers, and of all the free tiles only this one leads anywhere.
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
}
class SchoolRooftopPlusBuild;

class SchoolLadderSpotCue : public rt::Component {
  RT_COMPONENT(SchoolLadderSpotCue)
 public:
  rt::Ref<SchoolRooftopPlusBuild> schoolRooftopPlusBuild;
  // The pool the placed ladders come from: a build object under it is a ladder.
  rt::Ref<rt::GameObject> ladderPool;
  rt::Ref<rt::SpriteRenderer> frameRenderer;
  float pulseSeconds = 1;   // one fade out and back
  float lowAlpha = 0.6f;    // the faintest the frame gets

  void Update() override;
  bool IsShown() const { return shown_; }
  // Build mode is on for a ladder.
  bool PlacingLadder() const;

 private:
  bool shown_ = false;
  float clock_ = 0;
};
