/*
 * Start subscribes to the engine log, and each line then passes through the listener to DoLog,
 * which formats it, stores it and rebuilds the whole displayed text. Outside debug mode Start
 * deactivates the object before subscribing, so nothing is collected. The subscription lasts until
 * OnDestroy, whether the view is open or closed.
 */
#include "debug/LogConsole.h"

#include <ctime>

#include <fmt/format.h>

#include "core/GameManager.h"
#include "engine/core/files.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

RT_REGISTER(LogConsole) {
  RT_FIELD(showWarning);
  RT_FIELD(logImg);
  RT_FIELD(logTextUI);
  RT_FIELD(buttonTrf);
  RT_FIELD(logViewTrf);
  RT_METHOD(ClickLogButton);
  RT_METHOD(SetOn);
  RT_METHOD(SetOff);
  RT_METHOD(SetRed);
}

void LogConsole::Start() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->isDebugMode) {
    gameObject()->SetActive(false);
    return;
  }
  // A non-zero id means already subscribed; a second listener would enter every line twice.
  if (!listener_) {
    // The listener holds a reference instead of a bare `this`, so a line arriving after the
    // component is gone is dropped by the test inside.
    rt::Ref<LogConsole> self(this);
    listener_ = rt::AddLogListener([self](rt::LogLevel level, const std::string& line) {
      if (!self) return;
      LogType type = level == rt::LogLevel::Error     ? LogType::Error
                     : level == rt::LogLevel::Warning ? LogType::Warning
                                                      : LogType::Log;
      self->DoLog(line, "", type);
    });
  }
  SetOff();
}

void LogConsole::OnDestroy() {
  if (listener_) rt::RemoveLogListener(listener_);
  listener_ = 0;
}

void LogConsole::SetOff() {
  isOn = false;
  if (rt::RectTransform* v = logViewTrf.Get()) v->gameObject()->SetActive(false);
  if (rt::RectTransform* b = buttonTrf.Get()) b->anchoredPosition = {0, 0};
}

void LogConsole::SetOn() {
  isOn = true;
  rt::RectTransform* v = logViewTrf.Get();
  if (v) v->gameObject()->SetActive(true);
  // The button moves up by the view's height: a view 300 high puts it at y = 300, no view at 0.
  if (rt::RectTransform* b = buttonTrf.Get()) b->anchoredPosition = {0, v ? v->Size().y : 0};
}

void LogConsole::ClickLogButton() {
  if (isOn) SetOff();
  else SetOn();
}

void LogConsole::SetRed() {
  if (logImg) logImg->color = {1, 0, 0, 1};
}

std::string LogConsole::LocalLongTime() {
  std::time_t t = std::chrono::system_clock::to_time_t(rt::Clock::Now());
  std::tm local{};
  localtime_r(&t, &local);
  char buf[32];
  size_t n = std::strftime(buf, sizeof buf, "%X", &local);
  return std::string(buf, n);
}

std::string LogConsole::Entry(const std::string& logString, const std::string& stackTrace, LogType type,
                              const std::string& time, float fontSize) {
  // Assert shares the plain style with Log. The empty string also tells the end of the method to
  // write no closing tag.
  const char* open = type == LogType::Error || type == LogType::Exception ? "<color=#FF534A>"
                     : type == LogType::Warning                           ? "<color=#FFC107>"
                                                                          : "";
  std::string out = open;
  out += "[" + time + "] " + logString;
  // A font size of 20 gives 20 / 1.25 = 16 for the trace. The size tags are written even when the
  // trace is empty.
  out += fmt::format("\n<size={}>", fontSize / 1.25f) + stackTrace + "</size>";
  if (*open) out += "</color>";
  return out;
}

void LogConsole::DoLog(const std::string& logString, const std::string& stackTrace, LogType type) {
  // A skipped warning is not stored, so setting showWarning later does not bring it back.
  if (type == LogType::Warning && !showWarning) return;
  float size = logTextUI ? logTextUI->fontSize : 20;
  logValues.insert(logValues.begin(), Entry(logString, stackTrace, type, LocalLongTime(), size));
  // New entries go in at the front, so the cut drops the oldest: the 201st entry pushes out the
  // first.
  if (logValues.size() > kMaxEntries) logValues.resize(kMaxEntries);
  logText.clear();
  for (const std::string& e : logValues) logText += "\n" + e;
  if (logTextUI) logTextUI->SetText(logText);
}
