/*
 * Appends each analytics event to a file in the save folder, opening and closing it per event, so
 * no text is held back between calls. The dependency check has nothing to look up and answers
 * Available through the service queue, on a later delivery. LogEvent tells its caller nothing
 * about write trouble, which shows only as a log warning.
 */
#include "engine/services/local_analytics.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/services/service_queue.h"

namespace rt {

FileAnalyticsService::FileAnalyticsService(std::string folder) : folder_(std::move(folder)) {}

std::string FileAnalyticsService::FilePath() const {
  return folder_.empty() ? std::string() : folder_ + "/" + kFileName;
}

void FileAnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  EnsureServicesSystem();
  if (done) ServiceQueue::Get().Post([done] { done(DependencyStatus::Available); });
}

void FileAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  ++count_;
  if (folder_.empty()) return;
  nlohmann::json params = nlohmann::json::object();
  for (const auto& p : parameters)
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  nlohmann::json line = {{"time", Clock::ToIso(Clock::Now())}, {"event", name}, {"parameters", params}};
  // The replace handler turns invalid UTF-8 into U+FFFD; the default one would throw out of
  // LogEvent.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // Private like the other save files: it says what the player did and when.
  int fd = ::open(FilePath().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  bool ok = fd >= 0;
  if (ok) {
    ::fchmod(fd, 0600);  // a file made world-readable by an older build
    // A short write counts as a failure too.
    ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ::close(fd) == 0 && ok;
  }
  // One warning per service object, or a full disk would log on each event.
  if (!ok && !warned_) {
    warned_ = true;
    LogWarning("analytics: cannot append to {}", FilePath());
  }
}

}  // namespace rt
