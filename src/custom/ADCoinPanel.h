#pragma once
// The store's free-coin offer: a rewarded advertisement pays `freeAdCoinValue`
// once per cool-down; a cover with a countdown lies over the button meanwhile.
#include <array>
#include <optional>
#include <string>

#include "engine/core/files.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class RectTransform;
class Text;
}  // namespace rt

class ADCoinPanel : public rt::Component {
  RT_COMPONENT(ADCoinPanel)
 public:
  rt::Ref<rt::GameObject> whiteCover;
  bool isTimerOn = false;  // run time
  rt::Ref<rt::RectTransform> coinMakeTrf;
  rt::Ref<rt::Text> hourText;
  rt::Ref<rt::Text> minutesText;
  rt::Ref<rt::Text> secondsText;

  void Init();
  void SetTimerActive(bool on);
  void ClickAdCoinButton();
  // Pays only when the cool-down is over: a reward reported twice pays once.
  void GetReward();
  // True when no claim is waiting out its cool-down.
  bool CheckTimerEnd();
  void Update() override;

  // Seconds of cool-down left after a claim at `last` (may be negative).
  static double RemainingSeconds(rt::Clock::TimePoint now, rt::Clock::TimePoint last, double coolDownHours);
  // Hours, minutes and seconds shown for `remaining` seconds ("01", "00", "00").
  static std::array<std::string, 3> CountdownTexts(double remaining);
  // The claim time read from its stored text: none for "Nothing"; a text that
  // holds no date counts as a claim long past (the offer is ready, nothing is
  // locked away); a claim after `now` (the clock was put back) becomes `now`.
  struct Claim {
    std::optional<rt::Clock::TimePoint> time;
    bool unreadable = false;
    bool ahead = false;
  };
  static Claim ReadClaim(const std::string& text, rt::Clock::TimePoint now);

  // Remaining cool-down now, after mending a claim ahead of the clock; none when never claimed.
  static std::optional<double> Remaining();
};
