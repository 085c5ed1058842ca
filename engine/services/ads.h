#pragma once
// Advertisements: interstitials and rewarded advertisements behind one interface.
//
//   auto ad = rt::Services::Ads().CreateAd(rt::AdFormat::Rewarded, unitId);
//   ad->earned.Add([](const rt::AdReward& r) { ... });   // only when watched to the end
//   ad->closed.Add([] { ... });
//   ad->Load();          // later frame: loaded or failedToLoad
//   if (ad->IsLoaded()) ad->Show();   // opening, (earned), closed; or failedToShow
//
// Every event arrives through the service queue on the main loop. A destroyed
// advertisement (Destroy, or its last shared_ptr gone) sends nothing more.
#include <memory>
#include <string>

#include "engine/scene/event.h"

namespace rt {

enum class AdFormat { Interstitial, Rewarded };

struct AdReward {
  std::string type;
  double amount = 0;
};

class Ad : public std::enable_shared_from_this<Ad> {
 public:
  Ad(AdFormat format, std::string unitId) : format_(format), unitId_(std::move(unitId)) {}
  virtual ~Ad() = default;
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  AdFormat Format() const { return format_; }
  const std::string& UnitId() const { return unitId_; }

  // Starts loading; `loaded` or `failedToLoad` follows. Loading again while loaded does nothing.
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  // Shows a loaded advertisement (`opening`, then `earned` for a rewarded one
  // that ran to its end, then `closed`); `failedToShow` when it cannot.
  virtual void Show() = 0;
  // No further events; the advertisement is spent.
  virtual void Destroy();
  bool IsDestroyed() const { return destroyed_; }

  Event<> loaded;
  Event<const std::string&> failedToLoad;
  Event<> opening;
  Event<const std::string&> failedToShow;
  Event<const AdReward&> earned;
  Event<> closed;

 protected:
  // Queues `fire` to run on the main loop while this advertisement is alive and not destroyed.
  void Post(std::function<void(Ad&)> fire);

 private:
  AdFormat format_;
  std::string unitId_;
  bool destroyed_ = false;
};

class AdService {
 public:
  virtual ~AdService() = default;
  // Starts the service; `done` runs on the main loop.
  virtual void Initialize(std::function<void()> done) = 0;
  virtual std::shared_ptr<Ad> CreateAd(AdFormat format, const std::string& unitId) = 0;
  // Whether the network can be reached (polled by retries).
  virtual bool IsNetworkReachable() const = 0;
  // Once a frame, unscaled seconds (panels and timed loads run on real time).
  virtual void Update(float /*unscaledDt*/) {}
};

const char* AdFormatName(AdFormat f);

}  // namespace rt
