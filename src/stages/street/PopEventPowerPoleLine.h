#pragma once
// One torn line in the power pole's close-up: a tap stretches it out or lets
// it hang (saved).
#include "core/BoolStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
}
class PopEventPowerPole;

class PopEventPowerPoleLine : public rt::Component, public rt::IPointerDownHandler, public InitFace {
  RT_COMPONENT(PopEventPowerPoleLine)
 public:
  rt::Ref<PopEventPowerPole> popEventPowerPole;
  BoolStageSaver powerpoleLineSpread{"PowerpoleLineDownSpread", false};
  rt::Ref<rt::GameObject> spreadObj;
  rt::Ref<rt::SpriteRenderer> spreadRen;
  rt::Ref<rt::GameObject> curvedObj;
  rt::Ref<rt::SpriteRenderer> curvedRen;
  rt::AudioClipRef wireShakeClip;

  void DoInit() override;
  void SetSpread(bool b);
  bool IsSpread() { return powerpoleLineSpread.GetValue(); }
  void ClickThis();
  void OnPointerDown(rt::PointerEventData& e) override;
};
