/*
 * Registers the fields of a clock display, split into hour, minute, second and millisecond texts,
 * and defines the calls that drive it.
 */
#include "title/InStageSpeedRunUI.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

RT_REGISTER(InStageSpeedRunUI) {
  b.Field("myObj", &InStageSpeedRunUI::myObj)
      .Field("fontsObj", &InStageSpeedRunUI::fontsObj)
      .Field("hourObj", &InStageSpeedRunUI::hourObj)
      .Field("hourText", &InStageSpeedRunUI::hourText)
      .Field("minutesText", &InStageSpeedRunUI::minutesText)
      .Field("secondsText", &InStageSpeedRunUI::secondsText)
      .Field("milliSecondsText", &InStageSpeedRunUI::milliSecondsText)
      .Field("frameTrf", &InStageSpeedRunUI::frameTrf)
      .Field("myYPosi", &InStageSpeedRunUI::myYPosi);
}

// The result is null, so test it before use.
InStageSpeedRunUI* InStageSpeedRunUI::Find() { return nullptr; }
void InStageSpeedRunUI::SetActive(bool) {}
void InStageSpeedRunUI::PlaySpeedRunCor() {}
void InStageSpeedRunUI::StopSpeedRunCor() {}
void InStageSpeedRunUI::PlayBlankRoutine() {}
// Only raises a flag; it does not itself end a routine that is under way.
void InStageSpeedRunUI::StopBlankRoutine() { isStopBlankRoutine = true; }
void InStageSpeedRunUI::SetHourActive(bool) {}
InStageSpeedRunUI::ClockDigits InStageSpeedRunUI::Digits(float) { return {}; }
std::string InStageSpeedRunUI::D2(int v) { return std::to_string(v); }
void InStageSpeedRunUI::ShowTime(float) {}
// The co_return is what makes this body a coroutine; it finishes without waiting a frame.
rt::Routine InStageSpeedRunUI::SpeedRunRoutine() { co_return; }
rt::Routine InStageSpeedRunUI::BlankRoutine() { co_return; }
