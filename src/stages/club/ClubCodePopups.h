#pragma once
// The club's code close-ups: the two speaker circles that together open the
// speaker door (each hole shows a number of rings; the plates on the side
// tables tell how many).
#include <string>
#include <vector>

#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}
class CabinetDoor;
class PoolingManagerBase;
class PopEvent;

class PopEventSpeakerCircle : public InputArrayPassword {
  RT_COMPONENT(PopEventSpeakerCircle)
 public:
  struct SpeakerHole {
    std::vector<rt::Ref<rt::GameObject>> circleObjs;
    rt::Ref<rt::SpriteRenderer> fieldRen;
    void SetGrpahic(int number);
    static void RtReflect(rt::TypeBuilder<SpeakerHole>& b);
  };

  rt::Ref<PopEventSpeakerCircle> anotherSpeakerCircle;
  std::vector<SpeakerHole> speakerHoles;
  rt::Ref<PoolingManagerBase> dishPoolManager;
  rt::SpritePtr dishBigSprite;
  rt::SpritePtr dishSmallSprite;
  rt::Ref<CabinetDoor> speakerDoor;
  // A circle set right lights up (and clicks) and stays lit while it is right:
  // with two circles to match, the player must see which half is done.
  std::vector<rt::Ref<rt::GameObject>> rightGlowObjs;
  rt::AudioClipRef rightClip;
  // The close-up that holds the door: the door opening is shown there, with a line.
  rt::Ref<PopEvent> doorPopEvent;
  DialogueSet2 doorOpenDialogue;
  // Said before the switch when the door is in the other speaker's close-up:
  // swapped without a word, the player at this speaker took it for this one.
  DialogueSet2 otherDoorDialogue;
  std::string revealLockStr = "speakerDoorReveal";
  // Said the first time either circle's close-up opens in a play while it is
  // unsolved: bare dials counting 0 to 3 said nothing of what they count.
  DialogueSet2 firstOpenDialogue;
  bool saidFirstOpen = false;

  // What a press did, for the cue it gets.
  enum class PressResult { Ignored, Changed, TurnedRight, BothRight };

  void DoInit() override;
  void ResetCustom() override;
  void MakeDishHint();
  void ClickButton(int targetIndex);
  PressResult Press(int targetIndex);
  void ShowRightGlow();
  void SayFirstOpen();
  void SolveAction(bool) override {}
  void CheckSpeakerPuzzleClear();
  bool BothRight();
};
