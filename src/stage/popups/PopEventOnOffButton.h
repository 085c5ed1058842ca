#pragma once
// A saved toggle button inside a pop-up.
#include <memory>

#include "core/BoolStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
}

class PopEventOnOffButton : public rt::Component, public InitFace, public rt::IPointerDownHandler {
  RT_COMPONENT(PopEventOnOffButton)
 public:
  BoolStageSaver isOnOffSaver{"ButtonIsOnOffSaver", false};
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::SpritePtr upSprite;
  rt::SpritePtr downSprite;
  rt::SceneAction upEvent;
  rt::SceneAction downEvent;
  rt::AudioClipRef touchClip;

  void DoInit() override;
  void ClickThis();  // the press
  void SetUp();
  void SetDown();
  void OnPointerDown(rt::PointerEventData& e) override;
  // Authoring: the saver name a newly added button takes from its object.
  void NameSaverAfterObject();
};
