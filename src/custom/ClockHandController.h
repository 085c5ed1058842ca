#pragma once
// The clock: its hands show the device's local time.
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
}

class ClockHandController : public rt::Component {
  RT_COMPONENT(ClockHandController)
 public:
  struct ClockHandInformation {
    rt::Ref<rt::SpriteRenderer> handRen;
    std::vector<rt::SpritePtr> handSprites;  // clockwise

    // Shows picture (int)(count x percent), fraction cut off; -1 when it has none.
    int SetHand(float percent);
    int SetIndex(int index);
    int shownIndex = -1;  // run time
    static void RtReflect(rt::TypeBuilder<ClockHandInformation>& b);
  };

  ClockHandInformation hourClockHandInfo;    // 13 pictures: 0 and 12 are both twelve
  ClockHandInformation minuteClockHandInfo;  // 60 pictures

  void Update() override;
  void ShowTime(int hour, int minute);
  // The hour hand's picture for an hour of the day (0 to 12).
  static int HourIndex(int hour) { return hour < 13 ? hour : hour - 12; }
};
