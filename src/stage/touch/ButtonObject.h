/*
 * Holds the scene-set looks, offsets and click event of a button, and routes pointer down, up and
 * click into Press, Release and Click.
 */
#pragma once
// A press button whose inner part sinks while pressed.
#include <memory>

#include "engine/core/math.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class SpriteRenderer;
}

class ButtonObject : public rt::Component,
                     public rt::IPointerDownHandler,
                     public rt::IPointerUpHandler,
                     public rt::IPointerClickHandler {
  RT_COMPONENT(ButtonObject)
 public:
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::SpritePtr upSprite;
  rt::SpritePtr downSprite;
  rt::Ref<rt::GameObject> inTrf;
  rt::Vec3 originPosition{1.5f, 2.5f, 0};
  // Added to originPosition, not to the current place: with these defaults y goes from 2.5 to
  // -0.5, and a repeated press sinks it no further.
  rt::Vec3 downValue{0, -3, 0};
  rt::SceneAction clickEvent;
  rt::AudioClipRef clickSoundClip;
  // True leaves clicking to OnPointerClick; false clicks on the release that follows a press.
  bool clickOnlyByBoundary = false;
  bool isDown = false;

  void Press();
  void Release();
  void Click();
  void DoClick();
  void OnPointerDown(rt::PointerEventData& e) override;
  void OnPointerUp(rt::PointerEventData& e) override;
  void OnPointerClick(rt::PointerEventData& e) override;
};
