/*
 * Keeps a running time on screen and can make its digits blink. One routine adds each frame's
 * delta to the time held by GameManager and passes the sum to ShowTime, which splits it through
 * Digits and writes the texts. A second, independent routine toggles the digits; it is asked to
 * end by a flag rather than stopped, so that it finishes with them visible.
 */
#include "ui/InStageSpeedRunUI.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "stage/hud/UIManager.h"

RT_REGISTER(InStageSpeedRunUI) {
  RT_FIELD(myObj);
  RT_FIELD(fontsObj);
  RT_FIELD(hourObj);
  RT_FIELD(hourText);
  RT_FIELD(minutesText);
  RT_FIELD(secondsText);
  RT_FIELD(milliSecondsText);
  RT_FIELD(frameTrf);
  RT_FIELD(myYPosi);
}

InStageSpeedRunUI* InStageSpeedRunUI::Find() {
  if (UIManager* ui = UIManager::Instance())
    if (InStageSpeedRunUI* p = ui->inStageSpeedRunUI.Get()) return p;
  return rt::World::Get().FindFirstOfType<InStageSpeedRunUI>(true);
}

InStageSpeedRunUI::ClockDigits InStageSpeedRunUI::Digits(float time) {
  ClockDigits d;
  // Written as a negated test so that NaN, like a negative time, becomes zero.
  if (!(time > 0)) time = 0;
  int s = static_cast<int>(time);
  d.hours = s / 3600;
  d.minutes = s / 60 - d.hours * 60;
  d.seconds = s % 60;
  // The fraction is cut, not rounded: 3725.47 gives 1 hour, 62 - 60 = 2 minutes, 5 seconds and 47
  // / 10 = 4 tenths.
  float hundredths = std::min((time - std::floor(time)) * 100.0f, 99.0f);
  d.tenths = static_cast<int>(hundredths) / 10;
  d.showHours = s >= 3600;
  return d;
}

std::string InStageSpeedRunUI::D2(int v) {
  std::string s = std::to_string(v < 0 ? -v : v);
  if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
  return v < 0 ? "-" + s : s;
}

void InStageSpeedRunUI::ShowTime(float time) {
  ClockDigits d = Digits(time);
  if (d.showHours) {
    if (!isHourActive) SetHourActive(true);
    if (hourText) hourText->SetText(D2(d.hours));
  }
  if (minutesText) minutesText->SetText(D2(d.minutes));
  if (secondsText) secondsText->SetText(D2(d.seconds));
  if (milliSecondsText) milliSecondsText->SetText(std::to_string(d.tenths));
}

void InStageSpeedRunUI::SetActive(bool b) {
  if (myObj) myObj->SetActive(b);
  SetHourActive(false);
  if (b) {
    // A blink may have left the digits switched off.
    if (fontsObj) fontsObj->SetActive(true);
    isStopBlankRoutine = false;
  }
}

void InStageSpeedRunUI::SetHourActive(bool b) {
  isHourActive = b;
  if (hourObj) hourObj->SetActive(b);
}

void InStageSpeedRunUI::PlaySpeedRunCor() {
  // Two loops running together would each add the frame's delta and double the clock's speed.
  if (speedRunRoutine) speedRunRoutine.Stop();
  if (GameManager* gm = GameManager::Instance()) gm->speedRunTime = 0;
  ShowTime(0);
  speedRunRoutine = StartRoutine(SpeedRunRoutine());
}

rt::Routine InStageSpeedRunUI::SpeedRunRoutine() {
  while (true) {
    co_await rt::Frames(1);
    GameManager* gm = GameManager::Instance();
    // Goes back to the wait above, so a missing manager costs a frame and does not spin.
    if (!gm) continue;
    gm->speedRunTime += rt::Time::deltaTime();
    ShowTime(gm->speedRunTime);
  }
}

void InStageSpeedRunUI::StopSpeedRunCor() {
  if (speedRunRoutine) speedRunRoutine.Stop();
}

void InStageSpeedRunUI::PlayBlankRoutine() {
  if (blankRoutine) blankRoutine.Stop();
  blankRoutine = StartRoutine(BlankRoutine());
}

rt::Routine InStageSpeedRunUI::BlankRoutine() {
  co_await rt::Seconds(0.3f);
  while (true) {
    bool visible = false;
    if (rt::GameObject* f = fontsObj.Get()) {
      f->SetActive(!f->ActiveSelf());
      visible = f->ActiveSelf();
    } else {
      visible = true;
    }
    // Ends only on a visible phase: a stop asked for while the digits are off takes effect after
    // the next toggle.
    if (visible && isStopBlankRoutine) co_return;
    co_await rt::Seconds(0.5f);
  }
}

void InStageSpeedRunUI::StopBlankRoutine() { isStopBlankRoutine = true; }
