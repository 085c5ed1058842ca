/*
 * Forwards named events to the analytics service and checks that service at start-up. Start keeps
 * the service pointer in app when the check reports it available, and logs an error otherwise. The
 * LogEvent overloads go straight to the service, so they neither read app nor wait for the check.
 */
#include "services/AnalyticsManager.h"

#include "engine/core/log.h"
#include "engine/services/services.h"

RT_REGISTER(AnalyticsManager) {}

void AnalyticsManager::Start() {
  rt::Ref<AnalyticsManager> self = this;
  rt::Services::Analytics().CheckAndFixDependencies([self](rt::DependencyStatus status) {
    // The check answers through a callback, which may come after this component is gone; the
    // reference then tests false.
    if (!self) return;
    if (status != rt::DependencyStatus::Available)
      rt::LogError("{} Resolve Error: {}", rt::Services::Analytics().Name(), rt::DependencyStatusName(status));
    else
      self->app = &rt::Services::Analytics();
  });
}

void AnalyticsManager::LogEvent(const std::string& eventName) { rt::Services::Analytics().LogEvent(eventName); }

void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& parameterName, int64_t value) {
  // A single parameter is sent as a one-element list, the same form the vector overload passes on.
  rt::Services::Analytics().LogEvent(eventName, {{parameterName, value}});
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& parameterName, double value) {
  rt::Services::Analytics().LogEvent(eventName, {{parameterName, value}});
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& parameterName,
                                const std::string& value) {
  rt::Services::Analytics().LogEvent(eventName, {{parameterName, value}});
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::vector<rt::AnalyticsParameter>& parameters) {
  rt::Services::Analytics().LogEvent(eventName, parameters);
}
