/*
 * Holds the one installed instance of each service and creates the local version when a getter
 * finds none. The getters also make sure the frame systems are registered, so using a service is
 * enough to have Tick called. Tick then advances the services and delivers their queued callbacks.
 */
#include "engine/services/services.h"

#include "engine/app/app.h"
#include "engine/prefs/prefs.h"
#include "engine/services/local_ads.h"
#include "engine/services/local_analytics.h"
#include "engine/services/local_games.h"
#include "engine/services/service_queue.h"

namespace rt {

namespace {

struct Registry {
  std::unique_ptr<AdService> ads;
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<GamesService> games;
  std::string folder;
  bool folderSet = false;
};

Registry& Reg() {
  static Registry r;
  return r;
}

}  // namespace

// The local analytics and games services receive the folder when they are made, so set it before
// their first use; a later call does not move them.
void Services::SetFolder(std::string folder) {
  Reg().folder = std::move(folder);
  Reg().folderSet = true;
}

std::string Services::Folder() {
  Registry& r = Reg();
  // The flag decides, not the text: a folder explicitly set to empty stays empty and is not looked
  // up from the app.
  if (r.folderSet) return r.folder;
  if (App* app = App::Current()) {
    // The same folder the save store resolves, so these files sit beside the save.
    if (auto f = ResolveSaveFolder(app->Options().saveDir, app->SaveFolder())) {
      // Remembered only once resolved, so a call made before the app exists does not block a later
      // one.
      r.folder = *f;
      r.folderSet = true;
    }
  }
  return r.folder;
}

AdService& Services::Ads() {
  EnsureServicesSystem();
  if (!Reg().ads) Reg().ads = std::make_unique<LocalAdService>();
  return *Reg().ads;
}

AnalyticsService& Services::Analytics() {
  EnsureServicesSystem();
  if (!Reg().analytics) Reg().analytics = std::make_unique<FileAnalyticsService>(Folder());
  return *Reg().analytics;
}

GamesService& Services::Games() {
  EnsureServicesSystem();
  if (!Reg().games) Reg().games = std::make_unique<LocalGamesService>(Folder());
  return *Reg().games;
}

void Services::Install(std::unique_ptr<AdService> s) { Reg().ads = std::move(s); }
void Services::Install(std::unique_ptr<AnalyticsService> s) { Reg().analytics = std::move(s); }
void Services::Install(std::unique_ptr<GamesService> s) { Reg().games = std::move(s); }

void Services::Reset() {
  Registry& r = Reg();
  r.ads.reset();
  r.analytics.reset();
  r.games.reset();
  r.folder.clear();
  r.folderSet = false;
  // Cleared after the services are gone, which also drops anything posted while they were being
  // destroyed.
  ServiceQueue::Get().Clear();
}

// Does not create a service: the result is null when none exists yet or another implementation is
// installed.
LocalAdService* Services::LocalAds() { return dynamic_cast<LocalAdService*>(Reg().ads.get()); }
LocalGamesService* Services::LocalGames() { return dynamic_cast<LocalGamesService*>(Reg().games.get()); }

void Services::Tick(float unscaledDt) {
  Registry& r = Reg();
  if (r.ads) r.ads->Update(unscaledDt);
  if (r.games) r.games->Update(unscaledDt);
  // Delivered last, so callbacks posted by the updates above run in this same frame.
  ServiceQueue::Get().Deliver();
}

}  // namespace rt
