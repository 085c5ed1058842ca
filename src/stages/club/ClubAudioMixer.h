#pragma once
// The DJ booth's audio mixer: four faders that must stand at the heights the
// EQ card shows; solving it drops the mixer key into the close-up.
#include <vector>

#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"
#include "stage/popups/InputArrayPassword.h"

class PopEventAudioMixerSwitches;

// A fader takes its own pointer: a tap moves the knob to the notch under the
// finger, notch by notch, as a drag there would (a tap that went up or down by
// the track's halves read as random); a tap on the knob's own notch is a press,
// which turns at an end as every press does. A drag follows the finger.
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
  bool isDragging = false;           // run time: the press became a drag

  void Init();
  IntStageSaver* GetMySaver();
  rt::Vec3 GetMyPosition();
  rt::Vec3 GetFieldPosition();
  void ClickThis();
  // The value a press moves to from `value` (bouncing at 0 and length - 1); turns `down`.
  static int NextValue(int value, int length, bool& down);
  // The notch nearest to local height `y` (clamped to the track).
  static int NotchAt(float y, float zero, float up, int length);
  // The notch a tap on notch `tapped` leaves the knob at, from `value`: the
  // tapped one, or on the knob's own notch one press on (bouncing, turns `down`).
  static int TapResult(int value, int tapped, int length, bool& down);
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
  // Said the first time the close-up opens in a play while unsolved: nothing
  // said the knobs could be dragged or where a tap moves them.
  DialogueSet2 firstOpenDialogue;
  bool saidFirstOpen = false;

  void DoInit() override;
  void SayFirstOpen();
  void SolveAction(bool withAnimation) override;
};
