/*
 * Keeps the best score per leaderboard in memory and mirrors it to a JSON file. Load runs lazily
 * before scores are read or changed, and Save rewrites the whole file when a report improves a
 * best. Scores are accepted only once Authenticate has yielded Success. Results of sign-ins and
 * reports go back through the service queue, so a callback runs on a later delivery and not inside
 * the call.
 */
#include "engine/services/local_games.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "engine/core/log.h"
#include "engine/prefs/prefs_io.h"
#include "engine/services/service_queue.h"

namespace rt {

LocalGamesService::LocalGamesService(std::string folder, LocalGamesSettings settings)
    : folder_(std::move(folder)), settings_(settings) {}

std::string LocalGamesService::FilePath() const {
  return folder_.empty() ? std::string() : folder_ + "/" + kFileName;
}

void LocalGamesService::Activate(bool debugLog) { debugLog_ = debugLog; }

void LocalGamesService::Authenticate(bool interactive, std::function<void(SignInStatus)> done) {
  EnsureServicesSystem();
  // No account is contacted: the outcome is whatever the settings hold for this kind of sign-in.
  SignInStatus st = interactive ? settings_.interactiveResult : settings_.silentResult;
  // The flag is only ever raised here, so a later result other than Success leaves an earlier
  // sign-in in force.
  if (st == SignInStatus::Success) signedIn_ = true;
  if (debugLog_) Log("games service: {} sign-in {}", interactive ? "interactive" : "silent", SignInStatusName(st));
  if (done) ServiceQueue::Get().Post([done, st] { done(st); });
}

void LocalGamesService::Load() {
  if (loaded_) return;
  // Set before reading, so a missing or damaged file is not tried again on each call.
  loaded_ = true;
  bests_.clear();
  if (folder_.empty()) return;
  std::string text, error;
  switch (prefs_io::ReadFile(FilePath(), text, error)) {
    case prefs_io::ReadStatus::Missing: return;  // no scores yet
    case prefs_io::ReadStatus::Failed:
      LogError("games service: {}; starting empty", error);
      return;
    case prefs_io::ReadStatus::Ok: break;
  }
  // With exceptions off, bad JSON comes back as a discarded value, which the next test catches
  // together with a wrong shape.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("boards") || !j["boards"].is_object()) {
    LogError("{}: not a leaderboard file (expected {{\"format\": 1, \"boards\": {{...}}}}); starting empty",
             FilePath());
    // Moved aside, because the next Save would otherwise replace the old contents.
    std::rename(FilePath().c_str(), (FilePath() + ".damaged").c_str());
    return;
  }
  for (auto it = j["boards"].begin(); it != j["boards"].end(); ++it) {
    if (!it.value().is_number_integer()) {
      LogError("{}: board '{}' has no whole-number score; skipped", FilePath(), it.key());
      continue;
    }
    bests_[it.key()] = it.value().get<int64_t>();
  }
}

bool LocalGamesService::Save(std::string& error) {
  if (folder_.empty()) return true;
  nlohmann::json boards = nlohmann::json::object();
  for (auto& [id, best] : bests_) boards[id] = best;
  nlohmann::json j = {{"format", 1}, {"boards", boards}};
  // The save store's crash-safe write: synced, and no stray .tmp left when it fails.
  if (!prefs_io::WriteFileAtomic(FilePath(), j.dump(2) + "\n", "", error)) return false;
  if (!error.empty()) LogWarning("games service: {}", error);  // written; only the folder sync failed
  return true;
}

void LocalGamesService::ReportScore(int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool)> done) {
  EnsureServicesSystem();
  bool ok = false;
  if (leaderboardId.empty()) {
    LogWarning("games service: score {} reported without a leaderboard id", score);
  } else if (!signedIn_) {
    if (debugLog_) Log("games service: not signed in; score {} for {} dropped", score, leaderboardId);
  } else {
    Load();
    auto it = bests_.find(leaderboardId);
    // A first score is taken as it is, and a tie is not better. With LowerIsBetter and a best of
    // 90, a report of 85 replaces it, while 90 or 95 leaves both the map and the file alone.
    bool better = it == bests_.end() ||
                  (settings_.order == ScoreOrder::LowerIsBetter ? score < it->second : score > it->second);
    if (better) bests_[leaderboardId] = score;
    std::string error;
    // A score that does not beat the best still reports success, as there is nothing to write.
    ok = !better || Save(error);
    if (!ok) LogError("games service: {}", error);
  }
  if (done) ServiceQueue::Get().Post([done, ok] { done(ok); });
}

void LocalGamesService::ShowLeaderboardUI() {
  Load();
  shown_ = true;
}

const std::map<std::string, int64_t>& LocalGamesService::Bests() {
  Load();
  return bests_;
}

std::vector<std::string> LocalGamesService::LeaderboardLines() {
  Load();
  std::vector<std::string> lines;
  for (auto& [id, best] : bests_) lines.push_back(id + "  " + std::to_string(best));
  return lines;
}

}  // namespace rt
