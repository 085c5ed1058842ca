/*
 * Simulates an advertisement service in-process: loads end after a set delay, and one
 * advertisement at a time occupies a panel with a countdown. The service and its advertisements
 * share one State, where Load and Show record work for later. Update then advances the loads and
 * the countdown by the time it is given. Outcomes are posted to the service queue instead of being
 * invoked directly.
 */
#include "engine/services/local_ads.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/services/service_queue.h"

namespace rt {

struct LocalAdService::State {
  LocalAdSettings settings;
  Random random;
  std::vector<std::weak_ptr<Ad>> loading;  // loads in flight
  // A strong pointer, so an advertisement on the panel outlives the game's own references to it.
  std::shared_ptr<Ad> showing;             // the ad on the panel
  float secondsLeft = 0;
  bool finished = false;
  explicit State(LocalAdSettings s) : settings(s), random(s.seed) {}
  void Finish();
  void Close();
};

namespace {

class LocalAd : public Ad {
 public:
  LocalAd(AdFormat f, std::string unit, std::weak_ptr<LocalAdService::State> svc)
      : Ad(f, std::move(unit)), svc_(std::move(svc)) {}

  void Load() override {
    if (IsDestroyed() || loaded_ || loading_) return;
    auto svc = svc_.lock();
    if (!svc) {
      Post([](Ad& a) { a.failedToLoad.Invoke("Advertisement service stopped"); });
      return;
    }
    loading_ = true;
    loadLeft_ = svc->settings.loadSeconds;
    svc->loading.push_back(weak_from_this());
  }
  bool IsLoaded() const override { return loaded_ && !IsDestroyed(); }
  void Show() override {
    auto svc = svc_.lock();
    if (IsDestroyed()) return;
    if (!svc) {
      Post([](Ad& a) { a.failedToShow.Invoke("Advertisement service stopped"); });
      return;
    }
    if (!loaded_) {
      Post([](Ad& a) { a.failedToShow.Invoke("Advertisement not loaded"); });
      return;
    }
    if (svc->showing) {
      Post([](Ad& a) { a.failedToShow.Invoke("Another advertisement is showing"); });
      return;
    }
    loaded_ = false;  // an advertisement is shown once
    svc->showing = shared_from_this();
    svc->secondsLeft = svc->settings.countdownSeconds;
    svc->finished = false;
    Post([](Ad& a) { a.opening.Invoke(); });
  }
  void Destroy() override {
    Ad::Destroy();
    loaded_ = loading_ = false;
    // Frees the panel at once so another advertisement can show; no closed event follows.
    if (auto svc = svc_.lock(); svc && svc->showing.get() == this) svc->showing.reset();
  }

  // Advances a load; true when it has finished (either way).
  bool StepLoad(LocalAdService::State& svc, float dt) {
    if (!loading_) return true;
    // With loadSeconds at 0.05 and steps of 0.02, the load ends on the third call. The settings
    // below are read only then, so a change made during the wait still counts.
    loadLeft_ -= dt;
    if (loadLeft_ > 0) return false;
    loading_ = false;
    if (!svc.settings.networkReachable) {
      Post([](Ad& a) { a.failedToLoad.Invoke("Network unreachable"); });
    } else if (svc.settings.failLoads) {
      Post([](Ad& a) { a.failedToLoad.Invoke("Load failed"); });
    } else if (!(svc.settings.fillRate >= 1 || (svc.settings.fillRate > 0 && svc.random.Value() < svc.settings.fillRate))) {
      // Reached when fillRate is 0 or less, or when the draw is not below it: at 0.25, a draw of
      // 0.4 ends here. A rate of 1 or more fills without drawing a number.
      Post([](Ad& a) { a.failedToLoad.Invoke("No fill"); });
    } else {
      loaded_ = true;
      Post([](Ad& a) { a.loaded.Invoke(); });
    }
    return true;
  }

 private:
  // Weak because State holds the showing advertisement strongly, and a strong pointer back would
  // form a cycle. A failed lock is also how Load and Show notice that the service is gone.
  std::weak_ptr<LocalAdService::State> svc_;
  bool loaded_ = false;
  bool loading_ = false;
  float loadLeft_ = 0;
};

}  // namespace

void LocalAdService::State::Finish() {
  // The finished flag limits each showing to one reward. Finish has to run before Close, which
  // empties showing and would make this return early.
  if (!showing || finished) return;
  finished = true;
  if (showing->Format() == AdFormat::Rewarded) {
    AdReward reward = settings.reward;
    std::weak_ptr<Ad> weak = showing;
    EnsureServicesSystem();
    ServiceQueue::Get().Post([weak, reward] {
      if (auto a = weak.lock(); a && !a->IsDestroyed()) a->earned.Invoke(reward);
    });
  }
}

void LocalAdService::State::Close() {
  if (!showing) return;
  // Taken before the reset, which frees the panel ahead of the closed event, so a closed handler
  // can show another advertisement. If the panel held the last reference, the lock fails and no
  // event is sent.
  std::weak_ptr<Ad> weak = showing;
  showing.reset();
  EnsureServicesSystem();
  ServiceQueue::Get().Post([weak] {
    if (auto a = weak.lock(); a && !a->IsDestroyed()) a->closed.Invoke();
  });
}

LocalAdService::LocalAdService(LocalAdSettings settings) : state_(std::make_shared<State>(settings)) {}
LocalAdService::~LocalAdService() = default;

void LocalAdService::Initialize(std::function<void()> done) {
  EnsureServicesSystem();
  if (done) ServiceQueue::Get().Post(std::move(done));
}

std::shared_ptr<Ad> LocalAdService::CreateAd(AdFormat format, const std::string& unitId) {
  EnsureServicesSystem();
  return std::make_shared<LocalAd>(format, unitId, state_);
}

bool LocalAdService::IsNetworkReachable() const { return state_->settings.networkReachable; }

LocalAdSettings& LocalAdService::Settings() { return state_->settings; }

void LocalAdService::Update(float unscaledDt) {
  State& s = *state_;
  // Loads in flight; a finished or dropped one leaves the list.
  auto loading = s.loading;
  s.loading.clear();
  for (auto& w : loading) {
    auto ad = w.lock();
    if (!ad || ad->IsDestroyed()) continue;
    // The cast holds because only LocalAd::Load adds to this list.
    if (!static_cast<LocalAd*>(ad.get())->StepLoad(s, unscaledDt)) s.loading.push_back(w);
  }
  if (s.showing) {
    if (s.showing->IsDestroyed()) {
      s.showing.reset();
      return;
    }
    if (!s.finished) {
      s.secondsLeft = std::max(0.0f, s.secondsLeft - unscaledDt);
      if (s.secondsLeft <= 0) {
        s.Finish();
        // Without autoClose the finished panel stays up until ClosePanel is called.
        if (s.settings.autoClose) s.Close();
      }
    }
  }
}

std::optional<AdPanelView> LocalAdService::Panel() const {
  const State& s = *state_;
  if (!s.showing) return std::nullopt;
  return AdPanelView{s.showing->Format(), s.showing->UnitId(), s.secondsLeft, s.finished};
}

void LocalAdService::ClosePanel() {
  if (!state_->showing) return;
  if (!state_->finished) Log("advertisement closed early: no reward");
  state_->Close();
}

}  // namespace rt
