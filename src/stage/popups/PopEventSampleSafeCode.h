#pragma once
// The sample stage's safe: a three-digit code lock in a pop-up. Each digit is
// a button that steps its value; the right code unlocks the room's safe and
// opens it.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}
class CabinetDoor;
class PopEvent;

class PopEventSampleSafeCode : public InputArrayPassword {
  RT_COMPONENT(PopEventSampleSafeCode)
 public:
  std::vector<rt::Ref<rt::SpriteRenderer>> digitRens;  // one per digit, left to right
  std::vector<rt::SpritePtr> digitSprites;              // the picture of each value
  // Where the answer is written for the player (the code on a box's side):
  // drawn from the answer at start, so a speed run's fresh code shows too.
  std::vector<rt::Ref<rt::SpriteRenderer>> writtenRens;
  std::vector<rt::SpritePtr> writtenSprites;  // handwriting for them; none: the digit pictures
  const std::vector<rt::SpritePtr>& WrittenSprites() const {
    return writtenSprites.empty() ? digitSprites : writtenSprites;
  }
  rt::Ref<CabinetDoor> targetCabinetDoor;
  rt::Ref<PopEvent> myPopEvent;
  float openDelay = 0.1f;
  rt::AudioClipRef solveClip;

  void DoInit() override;
  void SolveAction(bool withAnimation) override;
  // A digit button: steps digit `index`, shows it and checks the code.
  void ClickDigit(int index);
  void Renewal();
};
