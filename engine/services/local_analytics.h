#pragma once
// The desktop analytics service: every event is appended as one JSON line
//   {"time":"2026-12-25T10:00:00Z","event":"StageClear_4_School","parameters":{}}
// to analytics.jsonl in the save folder. Without a folder events are only counted.
#include <string>

#include "engine/services/analytics.h"

namespace rt {

class FileAnalyticsService : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  // `folder` empty: nothing is written.
  explicit FileAnalyticsService(std::string folder);

  std::string Name() const override { return "LocalAnalytics"; }
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;

  std::string FilePath() const;
  int EventCount() const { return count_; }

 private:
  std::string folder_;
  int count_ = 0;
  bool warned_ = false;
};

}  // namespace rt
