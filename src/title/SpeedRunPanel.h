#pragma once
// The speed-run look of the title's stage list: play mode, door colours, the
// dark area's colour and the drifting background labels.
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"

namespace rt {
class Image;
class SpriteRenderer;
class Tilemap;
}  // namespace rt

class SpeedRunPanel : public rt::Component {
  RT_COMPONENT(SpeedRunPanel)
 public:
  rt::Ref<rt::GameObject> myObj;
  bool isOn = false;
  rt::Color speedRunModeColor = rt::Color::White();
  rt::Ref<rt::Tilemap> blackUpTile;  // the room's dark tiles
  rt::Ref<rt::Image> blackUpImg;
  rt::Ref<rt::SpriteRenderer> nothingRen;  // colour source the tweens animate
  float targetFade = 0;
  float fadeTime = 0.3f;

  void Init();
  void PlayOnAnimation();
  void PlayOffAnimation();
  void SetNothingRen();

  // The colour the tweens animate (the renderer's, or a stand-in without one).
  rt::Color GetNothingColor() const;
  void SetNothingColor(rt::Color c);

 private:
  rt::Color EquippedBlackUpColor() const;
  rt::Color nothingColor_ = rt::Color::Black();
};
