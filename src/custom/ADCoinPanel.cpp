/*
 * Runs the free-coin offer from one stored claim time. Remaining reads and, if needed, mends that
 * time, and the button, the reward and the countdown all ask it instead of keeping a timer of
 * their own. A click shows an advertisement, whose callback leads to GetReward; that checks the
 * cool-down again, records the claim, pays and starts the countdown. Update refreshes the texts
 * while isTimerOn is set and lifts the cover at the end.
 */
#include "custom/ADCoinPanel.h"

#include <chrono>
#include <cmath>

#include "core/DataManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/MyAdManager.h"
#include "stage/hud/UIManager.h"
#include "ui/CoinTextPanel.h"
#include "ui/StageClearPanel.h"

RT_REGISTER(ADCoinPanel) {
  RT_FIELD(whiteCover);
  RT_FIELD(coinMakeTrf);
  RT_FIELD(hourText);
  RT_FIELD(minutesText);
  RT_FIELD(secondsText);
  RT_METHOD(ClickAdCoinButton);
}

double ADCoinPanel::RemainingSeconds(rt::Clock::TimePoint now, rt::Clock::TimePoint last, double coolDownHours) {
  double elapsed = std::chrono::duration<double>(now - last).count();
  // With a 2 hour cool-down and a claim 30 minutes ago, 7200 - 1800 leaves 5400 seconds.
  return coolDownHours * 3600.0 - elapsed;
}

std::array<std::string, 3> ADCoinPanel::CountdownTexts(double remaining) {
  // Counts up to the next whole second: 0.4 s left still shows "01".
  long shown = static_cast<long>(remaining + 1);
  if (shown < 0) shown = 0;
  long hours = shown / 3600;
  // For 3725 shown seconds: 1 hour, 62 - 60 = 2 minutes and 5 seconds, so "01", "02", "05".
  long minutes = shown / 60 - hours * 60;
  long seconds = shown % 60;
  auto d2 = [](long v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
  };
  return {d2(hours), d2(minutes), d2(seconds)};
}

ADCoinPanel::Claim ADCoinPanel::ReadClaim(const std::string& text, rt::Clock::TimePoint now) {
  Claim c;
  if (text == "Nothing") return c;
  auto t = rt::Clock::FromIso(text);
  if (!t) {
    c.unreadable = true;
    // A default time point is the clock's epoch, so the elapsed time far exceeds an ordinary
    // cool-down and the remainder is negative.
    c.time = rt::Clock::TimePoint{};
    return c;
  }
  if (*t > now) {
    c.ahead = true;
    c.time = now;
    return c;
  }
  c.time = *t;
  return c;
}

std::optional<double> ADCoinPanel::Remaining() {
  DataManager* dm = DataManager::Instance();
  if (!dm) return std::nullopt;
  const std::string text = dm->lastFreeAdCoinClickTimeSaver.GetValue();
  rt::Clock::TimePoint now = rt::Clock::Now();
  Claim c = ReadClaim(text, now);
  if (!c.time) return std::nullopt;
  // The flag is set further down, so repeated calls don't log the same text again.
  if (c.unreadable && !dm->isInitlastFreeAdCoinClickTime)
    rt::LogError("save store: '{}' holds no date ('{}'); the free coins are ready again",
                 dm->lastFreeAdCoinClickTimeSaver.SaveName, text);
  if (c.ahead) {
    // The clock was put back behind the last claim: the wait starts again from now,
    // so it never pays early and never lasts longer than one cool-down.
    rt::Log("free coins: the clock is behind the last claim ({}); the cool-down restarts now", text);
    dm->SetLastFreeAdCoinClickTime(now);
  }
  dm->isInitlastFreeAdCoinClickTime = true;
  // For a claim ahead of the clock c.time equals now, so the full cool-down is returned.
  return RemainingSeconds(now, *c.time, dm->freeAdCoinCoolDownTimeHour);
}

void ADCoinPanel::Init() {
  std::optional<double> r = Remaining();
  SetTimerActive(r && *r > 0);
  // Fills the texts at once, so the cover does not appear with old digits.
  if (isTimerOn) Update();
}

void ADCoinPanel::SetTimerActive(bool on) {
  isTimerOn = on;
  if (whiteCover) whiteCover->SetActive(on);
}

void ADCoinPanel::ClickAdCoinButton() {
  std::optional<double> r = Remaining();
  if (r && *r > 0) {
    // Only reachable past the cover (debug taps): say no instead of showing an advertisement.
    if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->errorClip);
    SetTimerActive(true);
    return;
  }
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->pushButtonClip);
  // The panel may be gone when the advertisement ends; the callback tests this reference instead
  // of using a bare pointer.
  rt::Ref<ADCoinPanel> self(this);
  if (MyAdManager* ads = MyAdManager::Instance())
    ads->storePanelAdCoinReward.TryShowReward(
        [self] {
          if (self) self->GetReward();
        },
        {}, this);
}

void ADCoinPanel::GetReward() {
  std::optional<double> r = Remaining();
  if (r && *r > 0) {
    rt::Log("free coins: a reward came during the cool-down; nothing paid");
    SetTimerActive(true);
    return;
  }
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  // Recorded before the coins are added: a second report of the same reward then finds the
  // cool-down running and stops above.
  dm->SetLastFreeAdCoinClickTime(rt::Clock::Now());
  // Read before the payment, so the animation gets the old amount to start from; the function
  // passed with it reads the current amount when called.
  int before = dm->GetCoinValue();
  dm->AddCoinValue(dm->freeAdCoinValue);
  if (CoinTextPanel* coins = CoinTextPanel::Find()) {
    rt::Vec3 from = coinMakeTrf ? coinMakeTrf->WorldPosition() : rt::Vec3{};
    coins->AddCoinWithAnimation(
        before,
        [] {
          DataManager* d = DataManager::Instance();
          return d ? d->GetCoinValue() : 0;
        },
        from, 5);
  }
  UIManager* ui = UIManager::Instance();
  if (ui && ui->stageClearPanel) SoundExtensions::FilterPlay(ui->stageClearPanel->coinBoomClip);
  SetTimerActive(true);
  Update();
}

bool ADCoinPanel::CheckTimerEnd() {
  std::optional<double> r = Remaining();
  return !r || *r <= 0;
}

void ADCoinPanel::Update() {
  if (!isTimerOn) return;
  std::optional<double> r = Remaining();
  // No claim counts as no time left, so the cover is lifted below.
  double left = r ? *r : 0;
  auto t = CountdownTexts(left);
  if (hourText) hourText->text = t[0];
  if (minutesText) minutesText->text = t[1];
  if (secondsText) secondsText->text = t[2];
  if (left <= 0) SetTimerActive(false);
}
