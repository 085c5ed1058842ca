/*
 * Queues advertisement events for delivery on the main loop and turns the format, dependency and
 * sign-in enums into text; Destroy only sets a flag, which the call queued by Post reads when it
 * runs, so destroying an advertisement also silences events already queued.
 */
#include "engine/services/ads.h"

#include "engine/services/analytics.h"
#include "engine/services/games.h"
#include "engine/services/service_queue.h"

namespace rt {

void Ad::Destroy() { destroyed_ = true; }

void Ad::Post(std::function<void(Ad&)> fire) {
  EnsureServicesSystem();
  // The queued call holds only a weak pointer, so it does not keep a dropped advertisement alive;
  // once locked, self keeps it alive until fire returns.
  std::weak_ptr<Ad> weak = weak_from_this();
  ServiceQueue::Get().Post([weak, fire = std::move(fire)] {
    std::shared_ptr<Ad> self = weak.lock();
    if (!self || self->IsDestroyed()) return;
    fire(*self);
  });
}

const char* AdFormatName(AdFormat f) { return f == AdFormat::Rewarded ? "Rewarded" : "Interstitial"; }

const char* DependencyStatusName(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value that matches no enumerator, such as one cast from an integer.
  return "UnavailableOther";
}

const char* SignInStatusName(SignInStatus s) {
  switch (s) {
    case SignInStatus::Success: return "Success";
    case SignInStatus::Canceled: return "Canceled";
    case SignInStatus::NetworkError: return "NetworkError";
    case SignInStatus::InternalError: return "InternalError";
    case SignInStatus::NotAuthenticated: return "NotAuthenticated";
  }
  return "InternalError";
}

}  // namespace rt
