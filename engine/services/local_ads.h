#pragma once
// The desktop advertisement service: a stand-in that really runs. A shown
// advertisement is a full-screen panel with a countdown; a rewarded one earns
// its reward only when the countdown runs to the end, and closing it early
// earns nothing. Fill rate, load failures, load time and the network are settings.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/services/ads.h"

namespace rt {

struct LocalAdSettings {
  float fillRate = 1.0f;          // chance that a load finds an advertisement, 0..1
  bool failLoads = false;         // every load fails
  float loadSeconds = 0.5f;       // time a load takes (real time)
  float countdownSeconds = 5.0f;  // length of the stand-in
  bool autoClose = true;          // the panel closes itself when the countdown ends
  bool networkReachable = true;
  AdReward reward{"coins", 1};
  uint64_t seed = 1;              // fill-rate draws
};

// What the stand-in panel shows this frame.
struct AdPanelView {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  float secondsLeft = 0;
  bool finished = false;  // countdown over (a rewarded one has earned its reward)
};

class LocalAdService : public AdService {
 public:
  explicit LocalAdService(LocalAdSettings settings = {});
  ~LocalAdService() override;

  void Initialize(std::function<void()> done) override;
  std::shared_ptr<Ad> CreateAd(AdFormat format, const std::string& unitId) override;
  bool IsNetworkReachable() const override;
  void Update(float unscaledDt) override;

  LocalAdSettings& Settings();
  // The panel on screen, if any.
  std::optional<AdPanelView> Panel() const;
  // The player closes the panel (close button or back key): before the end of
  // the countdown a rewarded advertisement earns nothing.
  void ClosePanel();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace rt
