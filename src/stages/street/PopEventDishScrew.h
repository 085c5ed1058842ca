#pragma once
// One screw of the dish cover: the screwdriver takes it out; the last one
// out takes the screwdriver away.
#include "core/BoolStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"
#include "stage/hero/InitFace.h"

namespace rt {
class Animator;
class SpriteRenderer;
}  // namespace rt
class PopEventTableDish;

class PopEventDishScrew : public rt::Component, public InitFace, public rt::IPointerDownHandler {
  RT_COMPONENT(PopEventDishScrew)
 public:
  rt::Ref<PopEventTableDish> popEventTableDish;
  BoolStageSaver isScrewOffSaver{"isScrewOff", false};
  rt::Ref<rt::Animator> screwAnim;
  rt::Ref<rt::SpriteRenderer> screwRen;
  rt::Ref<rt::GameObject> screwTrf;
  rt::AudioClipRef screwSoundClip;

  void DoInit() override;
  void ClickThis();
  void OnPointerDown(rt::PointerEventData& e) override;
  bool IsOff() { return isScrewOffSaver.GetValue(); }
};
