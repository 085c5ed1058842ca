#pragma once
// One eyelet of the laced shoe: a press pushes it down and records it.
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class SpriteRenderer;
}
class SchoolPopEventShoesPuzzle;

class SchoolPopEventShoesHoleButton : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(SchoolPopEventShoesHoleButton)
 public:
  rt::Ref<SchoolPopEventShoesPuzzle> shoolPopEventShoesPuzzle;
  int myIndex = 0;  // set at start
  rt::Ref<rt::GameObject> myTrf;
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::SpritePtr downSprite, upSprite;
  bool isDown = false;

  void OnPointerDown(rt::PointerEventData& e) override;
  void ClickThis();
  void SetDown();
  void SetUp();
  int GetMyLineIndex() const;
  bool GetIsRightButton() const;
  rt::GameObject* Trf() { return myTrf ? myTrf.Get() : gameObject(); }
};
