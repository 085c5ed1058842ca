#pragma once
// A one-way switch inside a pop-up: off until pressed, then on for good.
#include <memory>

#include "core/BoolStageSaver.h"
#include "core/ValueEvent.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
}

class PopEventSwitch : public rt::Component, public InitFace, public rt::IPointerDownHandler {
  RT_COMPONENT(PopEventSwitch)
 public:
  BoolStageSaver isSwitchOn{"PopEvent.isSwitchOn", false};
  MyBoolEvent onEvent;  // argument: switched by the player
  rt::SpritePtr onSprite;
  rt::SpritePtr offSprite;
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::AudioClipRef switchOnClip;

  void DoInit() override;
  void ClickThis();  // the press
  void OnPointerDown(rt::PointerEventData& e) override;
};
