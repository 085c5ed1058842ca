/*
 * Picks each hand's picture from the local time every frame, the hour by direct index and the
 * minute as a fraction of its picture count.
 */
#include "custom/ClockHandController.h"

#include <algorithm>

#include "engine/core/files.h"
#include "engine/render/sprite_renderer.h"

void ClockHandController::ClockHandInformation::RtReflect(rt::TypeBuilder<ClockHandInformation>& b) {
  RT_FIELD(handRen);
  RT_FIELD(handSprites);
}

RT_REGISTER(ClockHandController) {
  RT_FIELD(hourClockHandInfo);
  RT_FIELD(minuteClockHandInfo);
}

int ClockHandController::ClockHandInformation::SetIndex(int index) {
  if (handSprites.empty()) return -1;
  // Holds a full turn in range: 60 pictures at percent 1 give index 60, which becomes 59.
  index = std::clamp(index, 0, static_cast<int>(handSprites.size()) - 1);
  shownIndex = index;
  if (rt::SpriteRenderer* r = handRen.Get()) r->sprite = handSprites[static_cast<size_t>(index)];
  return index;
}

int ClockHandController::ClockHandInformation::SetHand(float percent) {
  return SetIndex(static_cast<int>(static_cast<float>(handSprites.size()) * percent));
}

void ClockHandController::ShowTime(int hour, int minute) {
  // HourIndex keeps 0 and 12 as they are and turns 15 into 3.
  hourClockHandInfo.SetIndex(HourIndex(hour));
  minuteClockHandInfo.SetHand(static_cast<float>(minute) / 60.0f);
}

void ClockHandController::Update() {
  rt::Clock::TimeOfDay t = rt::Clock::LocalTimeOfDay();
  ShowTime(t.hour, t.minute);
}
