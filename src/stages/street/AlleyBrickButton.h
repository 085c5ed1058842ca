/*
 * Holds a brick's two looks, resting and pushed, as a position and colour for the close-up and a
 * sprite for the room. The order of pushes is kept by AlleyBrickEvent, which knows the brick by
 * myIndex.
 */
#pragma once
// One loose brick of the alley wall, in the close-up: a tap pushes it in.
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class SpriteRenderer;
}
class AlleyBrickEvent;

class AlleyBrickButton : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(AlleyBrickButton)
 public:
  int myIndex = 0;  // set at stage start
  rt::Ref<AlleyBrickEvent> alleyBrickEvent;
  rt::Ref<rt::GameObject> brickTrf;
  rt::Vec2 defaultPosition{0, 0};
  rt::Vec2 pushPosition{12, 6};
  rt::Ref<rt::SpriteRenderer> birckRen;
  rt::Color defaultColor{1, 1, 1, 1};
  rt::Color darkColor{0.5f, 0.5f, 0.5f, 1};
  rt::AudioClipRef birckClip;
  rt::Ref<rt::SpriteRenderer> fieldRen;
  rt::SpritePtr fieldOnSprite;
  rt::SpritePtr fieldOffSprite;

  void ClickThis();
  void SetPush();
  void SetReset();
  void OnPointerDown(rt::PointerEventData& e) override;

 private:
  // Without a brickTrf the component's own object is the one that moves.
  rt::GameObject* Brick() { return brickTrf ? brickTrf.Get() : gameObject(); }
};
