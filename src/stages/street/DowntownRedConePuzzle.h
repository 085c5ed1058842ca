#pragma once
// The downtown's red cones: each is pushed up or down a row at a time until
// every cone stands at the height a hint shows; a fishing hook then lies
// where the last pushed cone stood. A push past the first or last row of the
// height table does nothing.
#include <vector>

#include "core/Vector2StageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "stage/popups/InputArrayPassword.h"

class DowntownRedCone;

class DowntownRedConePuzzle : public InputArrayPassword {
  RT_COMPONENT(DowntownRedConePuzzle)
 public:
  struct RedConePasswordInformation {
    float yPosition = 0;
    float hintYPosition = 0;
    float hintYFieldPosition = 0;
    std::vector<rt::Vec2i> eventGetPivots{{0, 1}, {0, -1}};
    static void RtReflect(rt::TypeBuilder<RedConePasswordInformation>& b);
  };

  std::vector<rt::Ref<DowntownRedCone>> downtownRedCones;
  std::vector<RedConePasswordInformation> redConePasswordInformations;
  std::vector<rt::Ref<rt::GameObject>> hintTrfs;
  std::vector<rt::Ref<rt::GameObject>> fieldHintTrfs;
  rt::Ref<rt::GameObject> fishingHookOnOffer;
  Vector2StageSaver keyPositionSaver{"DowntownRedCone.keyPosition", {0, 0}};
  rt::AudioClipRef coneMoveClip;

  void DoInit() override;
  void SolveAction(bool withAnimation) override;
  void SetEventTouchesActive(bool b);
  void SetFishingHookOn();
  const RedConePasswordInformation* Row(int digit) const;
};
