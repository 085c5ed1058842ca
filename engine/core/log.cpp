/*
 * Fans each line out in a fixed order: error count, stderr unless quiet, the single sink, then the
 * listeners in the order they were added. The state is process-wide and has no lock, so calls from
 * several threads need outside ordering. LogCapture borrows the sink slot and puts the old sink
 * back when it dies.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace rt {
namespace {
LogSink g_sink;
bool g_quiet = false;
int g_errors = 0;
struct Listener {
  int id;
  LogSink fn;
  bool busy = false;
};
std::vector<Listener> g_listeners;
int g_nextListener = 1;
}  // namespace

void LogLine(LogLevel level, std::string_view text) {
  if (level == LogLevel::Error) ++g_errors;
  std::string s(text);
  if (!g_quiet) {
    const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", tag, s.c_str());
  }
  if (g_sink) g_sink(level, s);
  // Over the ids as they stand: a listener may add or remove listeners while it runs.
  std::vector<int> ids;
  for (const Listener& l : g_listeners) ids.push_back(l.id);
  for (int id : ids) {
    auto it = std::find_if(g_listeners.begin(), g_listeners.end(), [id](const Listener& l) { return l.id == id; });
    if (it == g_listeners.end() || it->busy) continue;
    // Run from a copy: the listener may remove itself or grow the vector, which would destroy or
    // move the stored callable mid-call.
    LogSink fn = it->fn;
    it->busy = true;
    fn(level, s);
    // Searched afresh by id, since the call may have invalidated the iterator.
    for (Listener& l : g_listeners)
      if (l.id == id) l.busy = false;
  }
}

int AddLogListener(LogSink listener) {
  if (!listener) return 0;
  g_listeners.push_back({g_nextListener, std::move(listener)});
  return g_nextListener++;
}

void RemoveLogListener(int id) {
  std::erase_if(g_listeners, [id](const Listener& l) { return l.id == id; });
}

LogSink SetLogSink(LogSink sink) {
  LogSink old = std::move(g_sink);
  g_sink = std::move(sink);
  return old;
}

void SetLogQuiet(bool quiet) { g_quiet = quiet; }
int ErrorLineCount() { return g_errors; }

LogCapture::LogCapture() {
  // The lambda holds this, and nested captures must end in reverse order of creation to restore
  // the right sink.
  previous_ = SetLogSink([this](LogLevel, const std::string& s) { lines_.push_back(s); });
}
LogCapture::~LogCapture() { SetLogSink(std::move(previous_)); }
bool LogCapture::Contains(std::string_view needle) const {
  for (auto& l : lines_)
    if (l.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace rt
