#include "engine/core/log.h"

#include <cstdio>

namespace rt {
namespace {
LogSink g_sink;
bool g_quiet = false;
int g_errors = 0;
}  // namespace

void LogLine(LogLevel level, std::string_view text) {
  if (level == LogLevel::Error) ++g_errors;
  std::string s(text);
  if (!g_quiet) {
    const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", tag, s.c_str());
  }
  if (g_sink) g_sink(level, s);
}

LogSink SetLogSink(LogSink sink) {
  LogSink old = std::move(g_sink);
  g_sink = std::move(sink);
  return old;
}

void SetLogQuiet(bool quiet) { g_quiet = quiet; }
int ErrorLineCount() { return g_errors; }

LogCapture::LogCapture() {
  previous_ = SetLogSink([this](LogLevel, const std::string& s) { lines_.push_back(s); });
}
LogCapture::~LogCapture() { SetLogSink(std::move(previous_)); }
bool LogCapture::Contains(std::string_view needle) const {
  for (auto& l : lines_)
    if (l.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace rt
