#pragma once
// The ramen shelf: cups with push caps; pushing them in the order of the
// note's colours opens the last one. The entry is lost whenever the
// close-up closes.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}  // namespace rt
class PopEvent;
class PopEventRamen;

class PopEventRamenBook : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(PopEventRamenBook)
 public:
  rt::Ref<PopEventRamen> popEventRamen;
  int myIndex = 0;
  rt::Ref<rt::SpriteRenderer> ramenCapRen;
  rt::SpritePtr pushSprite;
  rt::SpritePtr closeSprite;
  rt::AudioClipRef pushClip;
  rt::Ref<rt::SpriteRenderer> fieldRamenRen;
  rt::SpritePtr fieldOpenSprite;
  rt::Ref<rt::GameObject> closeObj;
  rt::Ref<rt::GameObject> openObj;
  bool isOpen = false;  // run time

  void ClickThis();
  void SetOpen();
  rt::Routine ramenCapShake();
  void OnPointerDown(rt::PointerEventData& e) override;
};

class PopEventRamen : public InputArrayPassword {
  RT_COMPONENT(PopEventRamen)
 public:
  rt::Ref<PopEvent> myPopEvent;
  std::vector<rt::Ref<PopEventRamenBook>> popEventRamenBooks;
  std::vector<rt::Color> ramenColors;
  std::vector<rt::Ref<rt::SpriteRenderer>> fieldHintRens;
  std::vector<rt::Ref<rt::SpriteRenderer>> popEventHintRens;
  rt::AudioClipRef openSoundClip;

  void DoInit() override;
  void SetInputPasswordAllNull();
  void PushPassword(int pushValue);
  void ResetCustom() override;
  void SolveAction(bool withAnimation) override;

  // The draw rule: at least two digits 0 and two not 0, an equal neighbour
  // pair and two unequal ones.
  static bool AcceptAnswer(const std::vector<int>& answer);
};
