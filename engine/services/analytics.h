#pragma once
// Analytics: named events with optional parameters.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace rt {

struct AnalyticsParameter {
  std::string name;
  std::variant<int64_t, double, std::string> value;
};

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus s);

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // The service's name as it appears in log lines.
  virtual std::string Name() const = 0;
  // Checks (and repairs) what the service needs; `done` runs on the main loop.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  // Fire and forget; failures are the service's business.
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) = 0;
};

}  // namespace rt
