#pragma once
// The games service: sign-in, leaderboard score reports, the leaderboard view.
#include <cstdint>
#include <functional>
#include <string>

namespace rt {

enum class SignInStatus { Success, Canceled, NetworkError, InternalError, NotAuthenticated };
const char* SignInStatusName(SignInStatus s);

class GamesService {
 public:
  virtual ~GamesService() = default;
  // Makes this the platform's social provider; `debugLog` turns its own log lines on.
  virtual void Activate(bool debugLog) = 0;
  // Silent (no screen) or interactive sign-in; `done` runs on the main loop.
  virtual void Authenticate(bool interactive, std::function<void(SignInStatus)> done) = 0;
  virtual bool IsAuthenticated() const = 0;
  // `done(success)` runs on the main loop.
  virtual void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) = 0;
  virtual void ShowLeaderboardUI() = 0;
  virtual void Update(float /*unscaledDt*/) {}
};

}  // namespace rt
