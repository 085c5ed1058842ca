#include "engine/services/local_analytics.h"

#include <nlohmann/json.hpp>

#include <fstream>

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
  std::ofstream out(FilePath(), std::ios::app | std::ios::binary);
  if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!out && !warned_) {
    warned_ = true;
    LogWarning("analytics: cannot append to {}", FilePath());
  }
}

}  // namespace rt
