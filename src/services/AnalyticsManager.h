/*
 * Offers one LogEvent name for events with no parameter, one typed value or a whole list. The int
 * and float forms widen their value inline and hand it to the int64_t and double forms, which
 * reach the service.
 */
#pragma once
// Sends named analytics events.
#include <cstdint>
#include <string>
#include <vector>

#include "core/MySingleton.h"
#include "engine/scene/reflect.h"
#include "engine/services/analytics.h"

class AnalyticsManager : public MySingleton<AnalyticsManager> {
  RT_COMPONENT(AnalyticsManager)
 public:
  // The service, once its start-up check said it is available (nothing reads it).
  rt::AnalyticsService* app = nullptr;

  void LogEvent(const std::string& eventName);
  void LogEvent(const std::string& eventName, const std::string& parameterName, int64_t value);
  // Without this overload an int argument would be ambiguous, since it converts equally well to
  // int64_t and to double.
  void LogEvent(const std::string& eventName, const std::string& parameterName, int value) {
    LogEvent(eventName, parameterName, static_cast<int64_t>(value));
  }
  void LogEvent(const std::string& eventName, const std::string& parameterName, double value);
  void LogEvent(const std::string& eventName, const std::string& parameterName, float value) {
    LogEvent(eventName, parameterName, static_cast<double>(value));
  }
  void LogEvent(const std::string& eventName, const std::string& parameterName, const std::string& value);
  void LogEvent(const std::string& eventName, const std::vector<rt::AnalyticsParameter>& parameters);

  void Start() override;
};
