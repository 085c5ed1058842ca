#pragma once
// Routes a rewarded ad's events to the owner's handlers for as long as the
// owner lives; the ad may outlive it by a queued callback or two.
#include <string>

#include "engine/scene/object.h"
#include "engine/services/services.h"

template <typename T>
void ConnectRewardedAdEvents(rt::Ad& ad, T* owner) {
  rt::Ref<T> self = owner;
  ad.loaded.Add([self] { if (self) self->HandleRewardedAdLoaded(); });
  ad.failedToLoad.Add([self](const std::string& m) { if (self) self->HandleRewardedAdFailedToLoad(m); });
  ad.opening.Add([self] { if (self) self->HandleRewardedAdOpening(); });
  ad.failedToShow.Add([self](const std::string& m) { if (self) self->HandleRewardedAdFailedToShow(m); });
  ad.earned.Add([self](const rt::AdReward& r) { if (self) self->HandleUserEarnedReward(r); });
  ad.closed.Add([self] { if (self) self->HandleRewardedAdClosed(); });
}
