/*
 * Turns collected asset problems into text: a single error becomes file, line and message, and
 * both the joined report and the log output build on that one formatter.
 */
#include "engine/media/media_error.h"

#include "engine/core/log.h"

namespace rt {

std::string MediaError::ToString() const {
  if (line > 0) return fmt::format("{}:{}: {}", file, line, message);
  return fmt::format("{}: {}", file, message);
}

std::string FormatErrors(const MediaErrors& errors) {
  std::string out;
  for (const MediaError& e : errors) {
    if (!out.empty()) out += '\n';
    out += e.ToString();
  }
  return out;
}

void LogErrors(const MediaErrors& errors) {
  for (const MediaError& e : errors) LogError("{}", e.ToString());
}

}  // namespace rt
