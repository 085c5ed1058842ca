#pragma once
// The club's code close-ups: the two speaker circles that together open the
// speaker door (each hole shows a number of rings; the plates on the side
// tables tell how many).
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}
class CabinetDoor;
class PoolingManagerBase;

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

  void DoInit() override;
  void ResetCustom() override;
  void MakeDishHint();
  void ClickButton(int targetIndex);
  void SolveAction(bool) override {}
  void CheckSpeakerPuzzleClear();
  bool BothRight();
};
