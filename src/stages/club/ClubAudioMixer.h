#pragma once
// The DJ booth's audio mixer: four faders that must stand at the heights the
// EQ card shows; solving it drops the mixer key into the close-up.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"
#include "stage/popups/InputArrayPassword.h"

class PopEventAudioMixerSwitches;

// A fader takes its own pointer: a tap on the knob is one press (one notch on,
// turning at the ends); a tap on the track above or below the knob moves it one
// notch that way, so a tap below never lifts it; a drag follows the finger notch
// by notch.
class PopEventAudioMixerSwitchesSwitch : public rt::Component,
                                         public rt::IPointerDownHandler,
                                         public rt::IPointerUpHandler,
                                         public rt::IBeginDragHandler,
                                         public rt::IDragHandler {
  RT_COMPONENT(PopEventAudioMixerSwitchesSwitch)
 public:
  int myIndex = 0;  // numbered at start by its place in the mixer
  rt::Ref<PopEventAudioMixerSwitches> popEventAudioMixerSwitches;
  rt::Ref<rt::GameObject> myTrf;     // the knob in the close-up
  rt::Ref<rt::GameObject> fieldTrf;  // its copy on the booth
  bool targetIsDown = false;         // turning direction; upward after every load
  float knobHalfHeight = 3;          // the drawn knob, in units: a tap within it is a press
  bool isDragging = false;           // run time: the press became a drag

  void Init();
  IntStageSaver* GetMySaver();
  rt::Vec3 GetMyPosition();
  rt::Vec3 GetFieldPosition();
  void ClickThis();
  // The value a press moves to from `value` (bouncing at 0 and length - 1); turns `down`.
  static int NextValue(int value, int length, bool& down);
  // What a tap at local height `tapY` on the fader does: -1 one notch down, +1 one
  // up, 0 a press on the knob (NextValue), 2 nothing (the knob already at that end).
  static int TapEffect(float tapY, float knobY, float knobHalf, int value, int length);
  // The notch nearest to local height `y` (clamped to the track).
  static int NotchAt(float y, float zero, float up, int length);
  void TapAt(float localY);
  void StepTowards(int target);
  void OnPointerDown(rt::PointerEventData& e) override;
  void OnPointerUp(rt::PointerEventData& e) override;
  void OnBeginDrag(rt::PointerEventData& e) override;
  void OnDrag(rt::PointerEventData& e) override;
};

class PopEventAudioMixerSwitches : public InputArrayPassword {
  RT_COMPONENT(PopEventAudioMixerSwitches)
 public:
  std::vector<rt::Ref<PopEventAudioMixerSwitchesSwitch>> switches;
  float zeroPosition = -15;
  float upPosition = 10;
  float fieldUpPosition = 2.0f / 3.0f;
  std::vector<rt::Ref<rt::GameObject>> hintTrf;
  std::vector<float> heights;  // hint bar height by value
  rt::Ref<rt::GameObject> keyOnOffer;
  rt::Ref<rt::GameObject> fieldKeyOnOffer;
  rt::Ref<rt::GameObject> keyVisualTrf;
  rt::AudioClipRef keyOnClip;
  bool isPlayingAni = false;

  void DoInit() override;
  void SolveAction(bool withAnimation) override;
};
