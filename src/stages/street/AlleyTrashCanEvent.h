#pragma once
// The alley's trash can, shut with a letter lock: the letters must match the
// poster's title; the lid comes off and the gloves inside can be taken.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}
class TrashCanButton;

class AlleyTrashCanEvent : public InputArrayPassword {
  RT_COMPONENT(AlleyTrashCanEvent)
 public:
  struct TrashCanPasswordInformation {
    rt::SpritePtr posterAlphabetSprite;  // the letter as the poster prints it
    rt::SpritePtr buttonAlphabetSprite;  // the same letter stamped on a lock button
    static void RtReflect(rt::TypeBuilder<TrashCanPasswordInformation>& b);
  };

  std::vector<TrashCanPasswordInformation> trashCanPasswordInformations;  // by digit value
  std::vector<rt::Ref<TrashCanButton>> trashCanButtons;
  std::vector<rt::Ref<rt::SpriteRenderer>> justHintNumberRens;  // the poster's letters
  rt::Ref<rt::GameObject> trashCanCoverObj;
  rt::Ref<rt::GameObject> fieldCoverOnObj;
  rt::AudioClipRef coverOffClip;
  rt::Vec2 canEventOffPosition{0, 56};
  rt::Vec2 canFieldOffPosition{1, 10};
  rt::Ref<rt::GameObject> rubberEventObject;

  void DoInit() override;
  void SolveAction(bool withAnimation) override;
  void MakeHint();
  const TrashCanPasswordInformation* Letter(int value) const;

 private:
  void SetLidsOff();
  rt::Routine OpenAnimation();
};
