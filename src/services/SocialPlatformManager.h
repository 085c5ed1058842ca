#pragma once
// Games-service sign-in, leaderboard score reports and the leaderboard view.
#include <functional>
#include <string>

#include "core/MySingleton.h"
#include "engine/scene/reflect.h"
#include "engine/services/games.h"

class SocialPlatformManager : public MySingleton<SocialPlatformManager> {
  RT_COMPONENT(SocialPlatformManager)
 public:
  void ReportScore(int scoreValue, const std::string& id, std::function<void(bool)> callback);
  // Reports every stage's best time first, then opens the leaderboard view.
  void ShowLeadrBoardUI();
  void ProcessAuthentication(rt::SignInStatus status);
  void ProcessAuthentication2(rt::SignInStatus status);
  void ProcessAuthentication(bool success);

  void Start() override;
};
