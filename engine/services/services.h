#pragma once
// The advertisement, analytics and games services the game calls. Local desktop
// implementations are made on first use; tests install scripted fakes.
//
//   rt::Services::Ads().CreateAd(...);
//   rt::Services::Install(std::make_unique<rt::FakeAdService>());  // tests
#include <memory>
#include <string>

#include "engine/services/ads.h"
#include "engine/services/analytics.h"
#include "engine/services/games.h"

namespace rt {

class LocalAdService;
class LocalGamesService;

class Services {
 public:
  static AdService& Ads();
  static AnalyticsService& Analytics();
  static GamesService& Games();

  // Replace a service (nullptr: back to the local one, made on next use).
  static void Install(std::unique_ptr<AdService> s);
  static void Install(std::unique_ptr<AnalyticsService> s);
  static void Install(std::unique_ptr<GamesService> s);
  // Drops every service and queued callback (tests).
  static void Reset();

  // Where the local services keep their files. Unset: the running app's save
  // folder; with no app, nothing is written.
  static void SetFolder(std::string folder);
  static std::string Folder();

  // The local implementations when they are the ones installed (panels draw them).
  static LocalAdService* LocalAds();
  static LocalGamesService* LocalGames();

  // One frame: services advance, then queued callbacks are delivered.
  static void Tick(float unscaledDt);
};

}  // namespace rt
