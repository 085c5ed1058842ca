#pragma once
// The on-screen log of debug mode: every line of the platform log, newest
// first, errors red and warnings amber. It keeps the newest entries only, so
// its memory and the work per line stay bounded however long the game runs.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class Image;
class RectTransform;
class Text;
}  // namespace rt

class LogConsole : public rt::Component {
  RT_COMPONENT(LogConsole)
 public:
  enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
  static constexpr size_t kMaxEntries = 200;

  bool showWarning = false;
  rt::Ref<rt::Image> logImg;
  std::string logText;
  std::vector<std::string> logValues;  // newest first
  rt::Ref<rt::Text> logTextUI;
  bool isOn = false;
  rt::Ref<rt::RectTransform> buttonTrf;
  rt::Ref<rt::RectTransform> logViewTrf;

  void Start() override;
  void OnDestroy() override;

  void ClickLogButton();
  void SetOn();
  void SetOff();
  void SetRed();
  void DoLog(const std::string& logString, const std::string& stackTrace, LogType type);
  // One entry as shown: colour tag, "[time] ", the message, the stack trace a size smaller.
  static std::string Entry(const std::string& logString, const std::string& stackTrace, LogType type,
                           const std::string& time, float fontSize);
  static std::string LocalLongTime();

 private:
  int listener_ = 0;
};

RT_ENUM_NAMES(LogConsole::LogType, "Error", "Assert", "Warning", "Log", "Exception")
