#pragma once
// Scripted stand-ins for tests: they record every call, and the test decides
// when and how each advertisement, check and sign-in answers. Answers still go
// through the service queue, so they arrive on the next frame as in the game.
//
//   auto* ads = new rt::FakeAdService;
//   rt::Services::Install(std::unique_ptr<rt::AdService>(ads));
//   ... game code creates and loads an ad ...
//   ads->Last(rt::AdFormat::Rewarded)->FinishLoad(true);
//   rt::World::Get().Frame(1.0 / 60);   // delivers `loaded`
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ads.h"
#include "engine/services/analytics.h"
#include "engine/services/games.h"
#include "engine/services/service_queue.h"

namespace rt {

class FakeAd : public Ad {
 public:
  using Ad::Ad;
  int loadCalls = 0;
  int showCalls = 0;
  bool loaded = false;
  // When set, Load answers by itself (true: loaded, false: failed to load).
  std::optional<bool> autoLoad;

  void Load() override {
    ++loadCalls;
    if (autoLoad) FinishLoad(*autoLoad);
  }
  bool IsLoaded() const override { return loaded && !IsDestroyed(); }
  void Show() override {
    ++showCalls;
    if (loaded) loaded = false;
  }

  // Scripted answers.
  void FinishLoad(bool ok, std::string message = "No fill") {
    if (ok) {
      loaded = true;
      Post([](Ad& a) { a.loaded.Invoke(); });
    } else {
      Post([message](Ad& a) { a.failedToLoad.Invoke(message); });
    }
  }
  void Open() { Post([](Ad& a) { a.opening.Invoke(); }); }
  void Earn(AdReward r = {"coins", 1}) { Post([r](Ad& a) { a.earned.Invoke(r); }); }
  void Close() { Post([](Ad& a) { a.closed.Invoke(); }); }
  void FailShow(std::string message = "Failed to show") {
    Post([message](Ad& a) { a.failedToShow.Invoke(message); });
  }
};

class FakeAdService : public AdService {
 public:
  int initializeCalls = 0;
  bool reachable = true;
  std::optional<bool> autoLoad;  // given to every new ad
  std::vector<std::shared_ptr<FakeAd>> created;

  void Initialize(std::function<void()> done) override {
    ++initializeCalls;
    if (done) ServiceQueue::Get().Post(std::move(done));
  }
  std::shared_ptr<Ad> CreateAd(AdFormat format, const std::string& unitId) override {
    EnsureServicesSystem();
    auto ad = std::make_shared<FakeAd>(format, unitId);
    ad->autoLoad = autoLoad;
    created.push_back(ad);
    return ad;
  }
  bool IsNetworkReachable() const override { return reachable; }

  // The newest advertisement of a format, or null.
  FakeAd* Last(AdFormat format) const {
    for (auto it = created.rbegin(); it != created.rend(); ++it)
      if ((*it)->Format() == format) return it->get();
    return nullptr;
  }
  int CountOf(AdFormat format) const {
    int n = 0;
    for (auto& a : created) n += a->Format() == format ? 1 : 0;
    return n;
  }
};

class FakeAnalyticsService : public AnalyticsService {
 public:
  struct Logged {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
  };
  DependencyStatus status = DependencyStatus::Available;
  int checkCalls = 0;
  std::vector<Logged> events;

  std::string Name() const override { return "FakeAnalytics"; }
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
    ++checkCalls;
    EnsureServicesSystem();
    DependencyStatus s = status;
    if (done) ServiceQueue::Get().Post([done, s] { done(s); });
  }
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override {
    events.push_back({name, parameters});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> n;
    for (auto& e : events) n.push_back(e.name);
    return n;
  }
};

class FakeGamesService : public GamesService {
 public:
  struct Report {
    int64_t score;
    std::string leaderboardId;
  };
  bool activated = false;
  bool debugLog = false;
  std::vector<bool> authCalls;             // interactive flag of each sign-in
  std::deque<SignInStatus> signInAnswers;  // taken in order; Success when empty
  bool reportResult = true;
  std::vector<Report> reports;
  int leaderboardShows = 0;
  bool signedIn = false;

  void Activate(bool log) override {
    activated = true;
    debugLog = log;
  }
  void Authenticate(bool interactive, std::function<void(SignInStatus)> done) override {
    authCalls.push_back(interactive);
    SignInStatus s = SignInStatus::Success;
    if (!signInAnswers.empty()) {
      s = signInAnswers.front();
      signInAnswers.pop_front();
    }
    if (s == SignInStatus::Success) signedIn = true;
    EnsureServicesSystem();
    if (done) ServiceQueue::Get().Post([done, s] { done(s); });
  }
  bool IsAuthenticated() const override { return signedIn; }
  void ReportScore(int64_t score, const std::string& id, std::function<void(bool)> done) override {
    reports.push_back({score, id});
    bool ok = reportResult;
    EnsureServicesSystem();
    if (done) ServiceQueue::Get().Post([done, ok] { done(ok); });
  }
  void ShowLeaderboardUI() override { ++leaderboardShows; }
};

}  // namespace rt
