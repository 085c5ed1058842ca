#pragma once
// The one interface to the operating system. Two implementations:
//   CreateSdl  - a real window, SDL_mixer audio, system locale and save folder;
//   CreateNull - headless: no window and no sound device, but still a real
//                software renderer so screenshots work.
// Only engine/platform/sdl/*.cpp include SDL headers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/audio_output.h"
#include "engine/platform/graphics.h"

namespace rt {

struct PlatformOptions {
  std::string title = "tilescape";
  // Window size in pixels; the null platform's drawing surface has this size
  // too (headless runs usually pick 180 x 320 or a whole multiple).
  int width = 540;
  int height = 960;
  // Per-user save folder. Empty: SDL's preference path (SDL) or <tmp>/tilescape-save (null).
  std::string saveDir;
  // Null platform: the system language ("" = $TILESCAPE_LANG, else "en").
  std::string language;
  // SDL platform: false opens no sound device (null audio instead).
  bool audio = true;
};

struct PlatformEvent {
  enum class Type {
    MouseDown, MouseUp, MouseMove,     // pixel, button (0 left, 1 middle, 2 right)
    FingerDown, FingerUp, FingerMove,  // pixel, finger
    KeyDown, KeyUp,                    // key, repeat
    WindowResized,                     // size
    Pause, Resume,                     // app to background / foreground, minimise / restore
    Quit,
  };
  Type type = Type::MouseMove;
  Vec2 pixel;               // window pixels, (0, 0) top-left
  int button = 0;
  int64_t finger = 0;
  std::string key;          // "Escape", "F1", "A", "Space", "AC Back"
  bool repeat = false;
  bool synthetic = false;   // mouse made up from touch (or touch from mouse)
  Vec2i size;               // new window size
};

class Platform {
 public:
  static std::unique_ptr<Platform> CreateSdl(const PlatformOptions& options);
  static std::unique_ptr<Platform> CreateNull(const PlatformOptions& options);
  virtual ~Platform() = default;

  virtual bool IsHeadless() const = 0;

  // Reads pending OS events into the queue; TakeEvents hands them over in order.
  virtual void PumpEvents() = 0;
  std::vector<PlatformEvent> TakeEvents();
  // Queues an event as if the OS sent it (tests, the null platform's "window").
  void PushEvent(PlatformEvent e);
  bool QuitRequested() const { return quitRequested_; }

  virtual Vec2i WindowSize() const = 0;
  // Null: resizes the virtual window and its drawing surface, queues WindowResized.
  virtual void SetWindowSize(int width, int height) = 0;

  // Opens a web address in the system browser; the null platform logs it.
  virtual bool OpenURL(const std::string& url) = 0;
  // Language code of the user's first preferred locale ("ko", "en").
  virtual std::string SystemLanguage() const = 0;
  // Per-user save folder, ending without a separator; created if missing.
  virtual std::string SaveFolder() const = 0;

  virtual GraphicsDevice& Graphics() = 0;
  virtual AudioOutput& Audio() = 0;

  // Every URL asked for (both platforms), oldest first.
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

 protected:
  void NoteUrl(const std::string& url) { openedUrls_.push_back(url); }
  // `dir` without trailing separators, created if missing (a failure is logged).
  static std::string PrepareSaveFolder(std::string dir);
  std::vector<PlatformEvent> queue_;
  bool quitRequested_ = false;

 private:
  std::vector<std::string> openedUrls_;
};

// "ko-KR" / "ko_KR.UTF-8" -> "ko"; empty or "C"/"POSIX" -> "en".
std::string LanguageFromLocale(const std::string& locale);

}  // namespace rt
