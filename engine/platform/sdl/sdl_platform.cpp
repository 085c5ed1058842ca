// The real platform: an SDL window, its events, system locale, save folder,
// browser and SDL_mixer audio.
#include <SDL.h>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_internal.h"

namespace rt {

namespace {

int MouseButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_MIDDLE: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    default: return 3 + (b - SDL_BUTTON_X1);
  }
}

class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(const PlatformOptions& o) : options_(o) {}

  bool Start() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      LogError("platform: SDL cannot start: {}", SDL_GetError());
      return false;
    }
    started_ = true;
    // Mouse and touch stay separate: the input module makes the mouse a finger itself.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options_.width), std::max(1, options_.height), SDL_WINDOW_RESIZABLE);
    if (!window_) {
      LogError("platform: cannot open a window: {}", SDL_GetError());
      return false;
    }
    SDL_SetWindowMinimumSize(window_, 90, 160);
    graphics_ = sdl::CreateWindowGraphics(window_);
    if (!graphics_) return false;
    if (options_.audio) audio_ = sdl::CreateMixerAudio(16);
    if (!audio_) audio_ = CreateNullAudio(16);
    return true;
  }

  ~SdlPlatform() override {
    audio_.reset();
    graphics_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (started_) SDL_Quit();
  }

  bool IsHeadless() const override { return false; }

  void PumpEvents() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e);
  }

  Vec2i WindowSize() const override {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
  }
  void SetWindowSize(int w, int h) override { SDL_SetWindowSize(window_, std::max(1, w), std::max(1, h)); }

  bool OpenURL(const std::string& url) override {
    NoteUrl(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
      LogWarning("platform: cannot open {}: {}", url, SDL_GetError());
      return false;
    }
    return true;
  }

  std::string SystemLanguage() const override {
    if (SDL_Locale* l = SDL_GetPreferredLocales()) {
      std::string lang = l[0].language ? l[0].language : "";
      SDL_free(l);
      if (!lang.empty()) return LanguageFromLocale(lang);
    }
    const char* env = SDL_getenv("LANG");
    return LanguageFromLocale(env ? env : "");
  }

  std::string SaveFolder() const override {
    std::string dir = options_.saveDir;
    if (dir.empty()) {
      if (char* p = SDL_GetPrefPath("tilescape", "tilescape")) {
        dir = p;
        SDL_free(p);
      } else {
        dir = "save";
      }
    }
    return PrepareSaveFolder(std::move(dir));
  }

  GraphicsDevice& Graphics() override { return *graphics_; }
  AudioOutput& Audio() override { return *audio_; }

 private:
  void Translate(const SDL_Event& e) {
    PlatformEvent p;
    switch (e.type) {
      case SDL_QUIT:
        p.type = PlatformEvent::Type::Quit;
        PushEvent(p);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        p.type = e.type == SDL_MOUSEBUTTONDOWN ? PlatformEvent::Type::MouseDown : PlatformEvent::Type::MouseUp;
        p.pixel = {float(e.button.x), float(e.button.y)};
        p.button = MouseButton(e.button.button);
        p.synthetic = e.button.which == SDL_TOUCH_MOUSEID;
        PushEvent(p);
        break;
      case SDL_MOUSEMOTION:
        p.type = PlatformEvent::Type::MouseMove;
        p.pixel = {float(e.motion.x), float(e.motion.y)};
        p.synthetic = e.motion.which == SDL_TOUCH_MOUSEID;
        PushEvent(p);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        p.type = e.type == SDL_FINGERDOWN ? PlatformEvent::Type::FingerDown
                 : e.type == SDL_FINGERUP ? PlatformEvent::Type::FingerUp
                                          : PlatformEvent::Type::FingerMove;
        Vec2i s = WindowSize();
        p.pixel = {e.tfinger.x * float(s.x), e.tfinger.y * float(s.y)};
        p.finger = static_cast<int64_t>(e.tfinger.fingerId);
        p.synthetic = e.tfinger.touchId == SDL_MOUSE_TOUCHID;
        PushEvent(p);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        p.type = e.type == SDL_KEYDOWN ? PlatformEvent::Type::KeyDown : PlatformEvent::Type::KeyUp;
        p.key = SDL_GetKeyName(e.key.keysym.sym);
        p.repeat = e.key.repeat != 0;
        if (!p.key.empty()) PushEvent(p);
        break;
      case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
      case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            p.type = PlatformEvent::Type::WindowResized;
            p.size = {e.window.data1, e.window.data2};
            PushEvent(p);
            break;
          // As on a phone going to the background: the game pauses its sound and flushes its store.
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(true); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(false); break;
          default: break;
        }
        break;
      default: break;
    }
  }

  // Minimise and going to the background may both arrive: report each change once.
  void SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (audio_) audio_->PauseDevice(paused);
    PlatformEvent p;
    p.type = paused ? PlatformEvent::Type::Pause : PlatformEvent::Type::Resume;
    PushEvent(p);
  }

  PlatformOptions options_;
  bool started_ = false;
  bool paused_ = false;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<GraphicsDevice> graphics_;
  std::unique_ptr<AudioOutput> audio_;
};

}  // namespace

std::unique_ptr<Platform> Platform::CreateSdl(const PlatformOptions& options) {
  auto p = std::make_unique<SdlPlatform>(options);
  if (!p->Start()) return nullptr;
  return p;
}

}  // namespace rt
