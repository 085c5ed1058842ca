#pragma once
// The desktop games service: sign-in succeeds locally, scores are kept in
// leaderboards.json in the save folder (the best score per leaderboard id),
// and the leaderboard view is a simple panel.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/services/games.h"

namespace rt {

enum class ScoreOrder { LowerIsBetter, HigherIsBetter };

struct LocalGamesSettings {
  SignInStatus silentResult = SignInStatus::Success;
  SignInStatus interactiveResult = SignInStatus::Success;
  ScoreOrder order = ScoreOrder::LowerIsBetter;  // the game's boards are clear times
};

class LocalGamesService : public GamesService {
 public:
  static constexpr const char* kFileName = "leaderboards.json";
  // `folder` empty: scores are kept in memory only.
  explicit LocalGamesService(std::string folder, LocalGamesSettings settings = {});

  void Activate(bool debugLog) override;
  void Authenticate(bool interactive, std::function<void(SignInStatus)> done) override;
  bool IsAuthenticated() const override { return signedIn_; }
  void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;
  void ShowLeaderboardUI() override;

  LocalGamesSettings& Settings() { return settings_; }
  // Best score per leaderboard id.
  const std::map<std::string, int64_t>& Bests();
  bool IsLeaderboardShown() const { return shown_; }
  void CloseLeaderboard() { shown_ = false; }
  // Panel lines: "<id>  <best>" in id order.
  std::vector<std::string> LeaderboardLines();
  std::string FilePath() const;

 private:
  void Load();
  bool Save(std::string& error);
  std::string folder_;
  LocalGamesSettings settings_;
  std::map<std::string, int64_t> bests_;
  bool loaded_ = false;
  bool signedIn_ = false;
  bool debugLog_ = false;
  bool shown_ = false;
};

}  // namespace rt
