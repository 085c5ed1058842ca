#pragma once
// The speed-run clock of a stage: hours (from one hour on), minutes, seconds
// and tenths, blinking once the stage is cleared.
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class RectTransform;
class Text;
}  // namespace rt

class InStageSpeedRunUI : public rt::Component {
  RT_COMPONENT(InStageSpeedRunUI)
 public:
  struct ClockDigits {
    int hours = 0, minutes = 0, seconds = 0, tenths = 0;
    bool showHours = false;
  };

  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::GameObject> fontsObj;
  rt::Ref<rt::GameObject> hourObj;
  rt::Ref<rt::Text> hourText;
  rt::Ref<rt::Text> minutesText;
  rt::Ref<rt::Text> secondsText;
  rt::Ref<rt::Text> milliSecondsText;
  bool isHourActive = false;
  bool isStopBlankRoutine = false;
  rt::Ref<rt::RectTransform> frameTrf;
  float myYPosi = 4;
  rt::RoutineHandle speedRunRoutine;  // run time
  rt::RoutineHandle blankRoutine;     // run time

  void SetActive(bool b);
  void PlaySpeedRunCor();
  void StopSpeedRunCor();
  void PlayBlankRoutine();
  void StopBlankRoutine();
  void SetHourActive(bool b);
  void PlayShootAnimation() {}

  // What the clock shows for an elapsed time.
  static ClockDigits Digits(float time);
  // "D2": at least two digits with a leading zero.
  static std::string D2(int v);
  // Writes the digits for `time` into the texts.
  void ShowTime(float time);

  // The clock on the live UI hub, or null.
  static InStageSpeedRunUI* Find();

 private:
  rt::Routine SpeedRunRoutine();
  rt::Routine BlankRoutine();
};
