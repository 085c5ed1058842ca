#pragma once
// The subway car: the train runs (its loop sound, the sceneries) until the
// stop button is pressed; then the sceneries slow, a station slides in and
// the doors open. "isSubwayStop" is saved at the first step of the stop.
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

class AudioSourcePool;
class LooperController;
class PopEventSubwayStopButton;

class StageSubway : public rt::Component, public InitFace {
  RT_COMPONENT(StageSubway)
 public:
  BoolStageSaver isStopSaver{"isSubwayStop", false};
  rt::AudioClipRef subwayLoopClip;
  rt::Ref<AudioSourcePool> bgmSourcePool;  // run time
  rt::Ref<rt::GameObject> stationObj;
  rt::Ref<rt::GameObject> stationTrf;
  rt::Vec2 startPosition{200, 0};
  rt::Vec2 endPosition{-800, 0};
  std::string stopLockStr = "StopAnimLock";
  std::vector<rt::Vec2> fadeCurve{{0, 0}, {0.6f, 0.92f}, {1, 1}};  // (time, value) keys of the arrival
  rt::Ref<LooperController> mountainLooper;
  rt::Ref<LooperController> cloudLooper;
  rt::Ref<rt::GameObject> doorLeft;
  rt::Vec3 doorLeftOpenPosition{-31, 9, 0};
  rt::Ref<rt::GameObject> doorRight;
  rt::Vec3 doorRightOpenPosition{20, 0, 0};
  rt::AudioClipRef beepClip;
  rt::AudioClipRef fadeOutClip;
  rt::AudioClipRef doorOpenClip;
  rt::Ref<PopEventSubwayStopButton> popEventSubwayStopButton;

  void DoInit() override;
  void SetStop(bool b);
  void PlayStopAnimation();
  void PlayOpenAnimation();
  void PlayMonkeyCymbalsAnimation();
  bool IsStop() { return isStopSaver.GetValue(); }
  bool isStopPlaying = false;  // run time

 private:
  rt::Routine StopAnimation();
  rt::Routine OpenAnimation();
};
