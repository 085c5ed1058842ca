#pragma once
// One written answer on the exam paper: the red pencil circles it or rubs
// the circle out.
#include "engine/audio/audio_clip.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class Animator;
class SpriteRenderer;
}  // namespace rt
class SchoolPopEventPaperPuzzle2;

class SchoolPopEventPaperEquation : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(SchoolPopEventPaperEquation)
 public:
  rt::Ref<SchoolPopEventPaperPuzzle2> schoolPopEventPaperPuzzle;
  int myIndex = 0;  // set at start
  rt::Ref<rt::SpriteRenderer> answerRen;
  rt::Ref<rt::Animator> answerAnim;
  rt::AudioClipRef drawClip, eraseClip;
  // The circle itself, shown while circled (for a scene without circle animations).
  rt::Ref<rt::GameObject> circleObj;

  void OnPointerDown(rt::PointerEventData& e) override;
  void ClickThis();
  void SetCircleOn(bool b);
  void SetCircleState();
  void DoInit() {}
  bool IsCircled();
};
