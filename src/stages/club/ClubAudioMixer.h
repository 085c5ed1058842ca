#pragma once
// The DJ booth's audio mixer: four faders that must stand at the heights the
// EQ card shows; solving it drops the mixer key into the close-up.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "stage/popups/InputArrayPassword.h"

class PopEventAudioMixerSwitches;

class PopEventAudioMixerSwitchesSwitch : public rt::Component {
  RT_COMPONENT(PopEventAudioMixerSwitchesSwitch)
 public:
  int myIndex = 0;  // numbered at start by its place in the mixer
  rt::Ref<PopEventAudioMixerSwitches> popEventAudioMixerSwitches;
  rt::Ref<rt::GameObject> myTrf;     // the knob in the close-up
  rt::Ref<rt::GameObject> fieldTrf;  // its copy on the booth
  bool targetIsDown = false;         // turning direction; upward after every load

  void Init();
  IntStageSaver* GetMySaver();
  rt::Vec3 GetMyPosition();
  rt::Vec3 GetFieldPosition();
  void ClickThis();
  // The value a press moves to from `value` (bouncing at 0 and length - 1); turns `down`.
  static int NextValue(int value, int length, bool& down);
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
