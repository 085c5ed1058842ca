/*
 * Signs in to the games service at start-up, passes scores on and opens the leaderboard view.
 * Sign-in takes up to two attempts: Start authenticates with false, and any status but success
 * leads to one more try with true.
 */
#include "services/SocialPlatformManager.h"

#include "core/DataDictionary.h"
#include "engine/core/log.h"
#include "engine/services/services.h"

RT_REGISTER(SocialPlatformManager) { RT_METHOD(ShowLeadrBoardUI); }

void SocialPlatformManager::Start() {
  rt::Services::Games().Activate(true);
  rt::Ref<SocialPlatformManager> self = this;
  rt::Services::Games().Authenticate(false, [self](rt::SignInStatus s) {
    if (self) self->ProcessAuthentication(s);
  });
}

void SocialPlatformManager::ProcessAuthentication(rt::SignInStatus status) {
  rt::Log("#### {}", rt::SignInStatusName(status));
  if (status == rt::SignInStatus::Success) return;
  rt::Ref<SocialPlatformManager> self = this;
  // The second answer goes to ProcessAuthentication2, which only logs it; sending it back here
  // would repeat sign-in on every failure.
  rt::Services::Games().Authenticate(true, [self](rt::SignInStatus s) {
    if (self) self->ProcessAuthentication2(s);
  });
}

void SocialPlatformManager::ProcessAuthentication2(rt::SignInStatus status) {
  rt::Log("####2 {}", rt::SignInStatusName(status));
}

void SocialPlatformManager::ProcessAuthentication(bool success) { rt::Log("#### {}", success ? "True" : "False"); }

void SocialPlatformManager::ReportScore(int scoreValue, const std::string& id, std::function<void(bool)> callback) {
  rt::Services::Games().ReportScore(scoreValue, id, std::move(callback));
}

void SocialPlatformManager::ShowLeadrBoardUI() {
  // Scores are reported before the view is requested; without a DataDictionary the view opens all
  // the same.
  if (DataDictionary* dd = DataDictionary::Instance()) dd->ReportStageScores();
  rt::Services::Games().ShowLeaderboardUI();
}
