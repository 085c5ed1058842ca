#pragma once
// The platform log. Lines go to stderr, to any installed sink (tests use
// a sink to assert what was logged) and to every listener.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, const std::string&)>;

void LogLine(LogLevel level, std::string_view text);
// Replace the sink; returns the previous one. Passing nullptr restores stderr only.
LogSink SetLogSink(LogSink sink);
// Listeners receive every line beside the sink (an on-screen console, say);
// the id removes one. A listener may log: that line reaches the others, not itself.
int AddLogListener(LogSink listener);
void RemoveLogListener(int id);
// Silence stderr output (the sink still receives lines).
void SetLogQuiet(bool quiet);
// Count of Error lines since start (the script runner and the monkey test read this).
int ErrorLineCount();

template <typename... A>
void Log(fmt::format_string<A...> f, A&&... a) { LogLine(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
template <typename... A>
void LogWarning(fmt::format_string<A...> f, A&&... a) { LogLine(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
template <typename... A>
void LogError(fmt::format_string<A...> f, A&&... a) { LogLine(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

// Captures log lines for the lifetime of the object (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view needle) const;
  void Clear() { lines_.clear(); }
 private:
  std::vector<std::string> lines_;
  LogSink previous_;
};

}  // namespace rt
