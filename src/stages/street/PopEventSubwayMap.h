#pragma once
// The torn route map: each square is turned until the map is whole; the
// squares then close up, the backdrop fades, a panel slides down and frees
// the scissors. The close-up cannot be closed from the solving tap until
// the panel starts to slide, and the clear runs once however many turns
// end after the solving tap.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
class Collider2D;
}  // namespace rt
class PopEventSubwayMapPiece;

class PopEventSubwayMap : public InputArrayPassword {
  RT_COMPONENT(PopEventSubwayMap)
 public:
  struct SubwayMapPasswordInformation {
    rt::Vec3 targetRot{0, 0, 0};
    static void RtReflect(rt::TypeBuilder<SubwayMapPasswordInformation>& b);
  };

  std::vector<SubwayMapPasswordInformation> subwayMapPasswordInformations;
  std::vector<rt::Ref<PopEventSubwayMapPiece>> popEventSubwayMapPieces;
  rt::Ref<rt::SpriteRenderer> blackGround;
  rt::Ref<rt::GameObject> downPanelTrf;
  rt::Vec3 downPosition{0, -95, 0};
  std::string lockStr = "subwayMapClearAnimationLock";
  rt::AudioClipRef clearClip;
  rt::AudioClipRef downClip;
  rt::Ref<rt::Collider2D> scissorsCol;
  rt::Ref<rt::GameObject> fieldOpenObj;
  rt::Ref<rt::GameObject> fieldCloseObj;
  bool isClearPlaying = false;  // run time: the clear has started

  void DoInit() override;
  void SolveAction(bool withAnimation) override;
  void SetClear(bool b);
  void SetFieldOpen(bool b);
  const SubwayMapPasswordInformation* Turn(int value) const;

 private:
  rt::Routine PanelDownAnimation();
};
