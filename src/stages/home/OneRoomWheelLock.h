#pragma once
// A padlock with number wheels in a close-up: each wheel steps on a tap, and
// the right numbers open the padlock (a PopEventLocker, whose events tell the
// rest of the close-up). The answer can be published as a text variable so a
// clue can print the code drawn in a speed run.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}
class PopEventLocker;

class OneRoomWheelLock : public InputArrayPassword {
  RT_COMPONENT(OneRoomWheelLock)
 public:
  std::vector<rt::Ref<rt::SpriteRenderer>> digitRens;  // one per wheel, left to right
  std::vector<rt::SpritePtr> digitSprites;              // the picture of each value
  rt::Ref<PopEventLocker> targetLocker;
  rt::AudioClipRef solveClip;
  // Text variable set to the answer ("4 1 8"), and one per wheel (codeVariable + index); none when empty.
  std::string codeVariable;

  void DoInit() override;
  void SolveAction(bool withAnimation) override;
  void ClickDigit(int index);
  void Renewal();
  std::string AnswerText();
};
