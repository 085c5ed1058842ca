#pragma once
// Routes a rewarded ad's events to the handlers of `target` for as long as
// `guard` lives; the ad may outlive it by a queued callback or two.
#include <string>

#include "engine/scene/object.h"
#include "engine/services/services.h"

template <typename T, typename G>
void ConnectRewardedAdEvents(rt::Ad& ad, G* guard, T* target) {
  rt::Ref<G> alive = guard;
  ad.loaded.Add([alive, target] { if (alive) target->HandleRewardedAdLoaded(); });
  ad.failedToLoad.Add([alive, target](const std::string& m) { if (alive) target->HandleRewardedAdFailedToLoad(m); });
  ad.opening.Add([alive, target] { if (alive) target->HandleRewardedAdOpening(); });
  ad.failedToShow.Add([alive, target](const std::string& m) { if (alive) target->HandleRewardedAdFailedToShow(m); });
  ad.earned.Add([alive, target](const rt::AdReward& r) { if (alive) target->HandleUserEarnedReward(r); });
  ad.closed.Add([alive, target] { if (alive) target->HandleRewardedAdClosed(); });
}

// The owner is its own guard.
template <typename T>
void ConnectRewardedAdEvents(rt::Ad& ad, T* owner) {
  ConnectRewardedAdEvents(ad, owner, owner);
}
