/*
 * Runs the program from option checks to exit code. Run refuses bad options, creates a null or SDL
 * platform, sets up clock, renderer, audio, input and UI, loads the first scene and then loops:
 * platform events go to Input, a script takes its step, the world runs one frame and the result is
 * presented. Script hooks inject taps, drags and keys into the same Input service that device
 * events reach. Headless runs use a fixed step and a simulated clock, windowed runs real time.
 * Quit only sets a flag for the loop, and the destructor takes down the global set-up.
 */
#include "engine/app/app.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "engine/anim/animator.h"
#include "engine/app/sound_log.h"
#include "engine/app/tap_target.h"
#include "engine/audio/audio.h"
#include "engine/audio/output_backend.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"
#include "engine/ui/world_raycast.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/text.h"

namespace rt {

namespace {
App* g_current = nullptr;
}

App::App(AppOptions options) : options_(std::move(options)) { g_current = this; }
App::~App() {
  // Objects' OnDestroy hooks run now, while every runtime service still exists.
  World::Get().Clear();
  // The headless clock holds a lambda that captures this App, so it must go before
  // simulatedSeconds_ does.
  if (options_.headless) Clock::Set(nullptr);
  // The backend was built on platform_->Audio(), so it is dropped while platform_ still exists.
  Audio::SetBackend(nullptr);
  Renderer::Get().Shutdown();
  if (g_current == this) g_current = nullptr;
}

App* App::Current() { return g_current; }

void App::Quit(int code) {
  // A monkey run carries on through the game's own quit (as a fresh start).
  if (code == 0 && script_ && script_->TakeQuitAsRestart()) return;
  quit_ = true;
  // A failure code sticks: a later Quit(0) does not turn it back into success.
  if (code != 0) exitCode_ = code;
}

// A save folder that cannot hold the store is refused up front: a run that
// plays on without saving would lose everything it was asked to keep.
bool App::CheckSaveDir() const {
  if (options_.saveDir.empty()) return true;
  namespace fs = std::filesystem;
  const std::string& dir = options_.saveDir;
  auto refuse = [&dir](const std::string& why) {
    std::fprintf(stderr, "tilescape: --save-dir %s cannot be used: %s\n", dir.c_str(), why.c_str());
    return false;
  };
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return refuse("it cannot be made (" + ec.message() + ")");
  if (!fs::is_directory(dir, ec)) return refuse("it is not a folder");
  // Writing a file is the real test, since a folder can exist and still refuse files. The process
  // id in the name keeps runs that share the folder from touching each other's probe.
  fs::path probe = fs::path(dir) / (".write-test-" + std::to_string(::getpid()));
  {
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    out << "ok";
    // Small writes sit in the stream's buffer; without the flush, a full disk could go unnoticed
    // by the test below.
    out.flush();
    if (!out) {
      fs::remove(probe, ec);
      return refuse("it cannot be written");
    }
  }
  fs::remove(probe, ec);
  return true;
}

bool App::CheckStage() const {
  // Without a stageIds hook there is no table to compare with, so the name passes unchecked.
  if (options_.stage.empty() || !stageIds) return true;
  std::vector<std::string> ids = stageIds();
  if (std::find(ids.begin(), ids.end(), options_.stage) != ids.end()) return true;
  std::string list;
  for (const std::string& id : ids) list += (list.empty() ? "" : ", ") + id;
  std::fprintf(stderr, "tilescape: --stage %s: there is no such stage; the stages are: %s\n", options_.stage.c_str(),
               ids.empty() ? "(none: the stage table could not be read)" : list.c_str());
  return false;
}

bool App::LoadScript() {
  script_ = std::make_unique<ScriptRunner>();
  std::string err;
  if (script_->Load(options_.script, err)) {
    script_->SetFollow(options_.follow);
    return true;
  }
  std::fprintf(stderr, "tilescape: %s\n", err.c_str());
  script_.reset();
  return false;
}

void App::SetupScript() {
  auto& h = script_->hooks;
  // AimTap turns the object path into a point or fills the error; when it fails, the error goes
  // back to the script and nothing is injected.
  h.tapPath = [](const std::string& path, std::string& e) {
    Vec2 p;
    if (!AimTap(path, p, e)) return false;
    Input::InjectTap(p);
    return true;
  };
  h.tapAt = [](float x, float y) { Input::InjectTap({x, y}); };
  h.drag = [](float x1, float y1, float x2, float y2, float s) { Input::InjectDrag({x1, y1}, {x2, y2}, s); };
  h.back = [] { Input::InjectBack(); };
  h.key = [](const std::string& name) { Input::InjectKey(name); };
  h.pointer = [](float x, float y) { Input::InjectPointer({x, y}); };
  h.screenshot = [](const std::string& file, std::string& e) {
    Renderer::Get().DrawFrame();
    return Renderer::Get().SaveScreenshot(file, &e);
  };
  h.storeValue = [this](const std::string& key) -> std::optional<std::string> {
    if (storeValue) return storeValue(key);
    return std::nullopt;
  };
  h.restart = [this] {
    if (onRestart) onRestart(*this);
  };
  AddSceneChecks();
}

void App::AddSceneChecks() {
  // A check gives nullopt when it passes and otherwise a text saying what was wrong or found
  // instead.
  ScriptRunner::AddCheck("text", [](const std::vector<std::string>& a) -> CheckResult {
    if (a.size() < 2) return std::string("expect text PATH TEXT");
    GameObject* g = World::Get().FindByPath(a[0]);
    if (!g) return "no object at '" + a[0] + "'";
    auto* t = g->GetComponentInChildren<Text>(true);
    if (!t) return "'" + a[0] + "' has no text";
    // wait-until hands the text over split into words; they are one text.
    std::string want = a[1];
    // The arguments PATH, Level and 2 are compared as the single text "Level 2".
    for (size_t i = 2; i < a.size(); ++i) want += " " + a[i];
    if (t->text == want) return std::nullopt;
    return "text is '" + t->text + "'";
  });
  ScriptRunner::AddCheck("sprite", [](const std::vector<std::string>& a) -> CheckResult {
    if (a.size() != 2) return std::string("expect sprite PATH NAME");
    GameObject* g = World::Get().FindByPath(a[0]);
    if (!g) return "no object at '" + a[0] + "'";
    auto* r = g->GetComponentInChildren<SpriteRenderer>(true);
    if (!r) return "'" + a[0] + "' has no sprite renderer";
    std::string shown = r->sprite ? r->sprite->name : std::string("no sprite");
    if (shown == a[1]) return std::nullopt;
    return "sprite is '" + shown + "'";
  });
}

// Translates platform events into input events. In the switch, break leads on to Input::Feed,
// while continue skips it for events that are not input, such as a resize or a resume.
void App::HandleEvents() {
  platform_->PumpEvents();
  for (PlatformEvent& e : platform_->TakeEvents()) {
    InputEvent in;
    in.pixel = e.pixel;
    in.synthetic = e.synthetic;
    switch (e.type) {
      case PlatformEvent::Type::MouseDown: in.type = InputEvent::Type::PointerDown; in.button = e.button; break;
      case PlatformEvent::Type::MouseUp: in.type = InputEvent::Type::PointerUp; in.button = e.button; break;
      case PlatformEvent::Type::MouseMove: in.type = InputEvent::Type::PointerMove; in.button = e.button; break;
      case PlatformEvent::Type::FingerDown:
      case PlatformEvent::Type::FingerUp:
      case PlatformEvent::Type::FingerMove:
        in.source = InputEvent::Source::Touch;
        in.deviceFinger = e.finger;
        in.type = e.type == PlatformEvent::Type::FingerDown ? InputEvent::Type::PointerDown
                  : e.type == PlatformEvent::Type::FingerUp ? InputEvent::Type::PointerUp
                                                            : InputEvent::Type::PointerMove;
        break;
      case PlatformEvent::Type::KeyDown:
      case PlatformEvent::Type::KeyUp:
        in.type = e.type == PlatformEvent::Type::KeyDown ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        in.key = e.key;
        in.repeat = e.repeat;
        break;
      case PlatformEvent::Type::WindowResized:
        Input::SetWindowSize(e.size.x, e.size.y);
        continue;
      case PlatformEvent::Type::Pause:
        // The flag makes onPause and onResume alternate even if the platform repeats an event;
        // FocusLost is still fed each time.
        if (!paused_) {
          paused_ = true;
          if (onPause) onPause(*this);
        }
        in.type = InputEvent::Type::FocusLost;
        break;
      case PlatformEvent::Type::Resume:
        if (paused_) {
          paused_ = false;
          if (onResume) onResume(*this);
        }
        continue;
      case PlatformEvent::Type::Quit:
        quit_ = true;  // the window closed: never taken over by a monkey run
        continue;
    }
    Input::Feed(in);
  }
}

int App::Run() {
  // Exit code 2 means the options, script or scene could not be used; 1 means a failed start,
  // expectation or screenshot. These checks come first so that a refused run opens no window.
  if (!CheckSaveDir() || !CheckStage()) return 2;
  if (!options_.script.empty() && !LoadScript()) return 2;
  if (options_.seed) Random::Global().Seed(*options_.seed);
  PlatformOptions po;
  po.saveDir = options_.saveDir;
  if (options_.headless) {
    // 540 x 960 is exactly three times the 180 x 320 world, so it scales up by a whole number.
    po.width = 540;
    po.height = 960;
    platform_ = Platform::CreateNull(po);
  } else {
    platform_ = Platform::CreateSdl(po);
    if (!platform_) {
      // Playing on unseen would run for ever with nobody to quit it.
      std::fprintf(stderr,
                   "tilescape: no display was found: the game cannot open its window (see the line above).\n"
                   "  To run without a window, for tests and scripts: tilescape --headless [--script FILE]\n"
                   "  [--frames N | --seconds S] (tilescape --help lists every option).\n");
      return 1;
    }
  }
  if (!platform_) {
    std::fprintf(stderr, "tilescape: the platform could not start\n");
    return 1;
  }
  saveFolder_ = platform_->SaveFolder();
  if (options_.headless) {
    // A headless run is simulated through and through: its device clock starts
    // at a fixed date and moves with the frames stepped, so dated rules (the
    // advertisement gap, cool-downs) repeat run for run like everything else.
    Clock::TimePoint start = *Clock::FromIso(kHeadlessClockStart);
    // Reads simulatedSeconds_ at each call, and that moves only between frames: after 90 steps of
    // 1/60 s the clock shows the start plus 1.5 s.
    Clock::Set([this, start] {
      return start + std::chrono::duration_cast<Clock::TimePoint::duration>(std::chrono::duration<double>(simulatedSeconds_));
    });
    // Nor does the machine's time zone reach it: local time is UTC.
    Clock::SetUtcOffset(0);
  }
  Renderer::Get().Init(*platform_);
  // Pixel art stays crisp: the world is drawn at 180 x 320 and scaled up once; text and UI at full size.
  Renderer::Get().SetPixelPerfectWorld(true);
  // Nobody sees a headless frame: only a screenshot draws one. Drawing is
  // free of side effects, so the run plays the same.
  if (options_.headless) Renderer::Get().SetAutoDraw(false);
  SoundLog::Clear();
  Audio::SetBackend(std::make_unique<RecordingAudioBackend>(std::make_unique<OutputAudioBackend>(platform_->Audio(), true)));
  // Animators name their frames; the sprite renderer beside them shows them.
  Animator::SetSpriteSink([](Animator& a, const std::string& s) {
    // The Image is tried only when there is no SpriteRenderer; an object with neither is left
    // alone without an error.
    if (auto* r = a.gameObject()->GetComponent<SpriteRenderer>()) r->sprite = SpriteAtlas::Get().Find(s);
    else if (auto* i = a.gameObject()->GetComponent<Image>()) i->sprite = SpriteAtlas::Get().Find(s);
  });
  Input::EnsureSystem();
  UiSystem::EnsureSystems();
  // Press handlers on world objects get their events through physics.
  UsePhysicsWorldRaycast();
  Vec2i ws = platform_->WindowSize();
  Input::SetWindowSize(ws.x, ws.y);
  if (script_) SetupScript();

  World& w = World::Get();
  // A scene given in the options runs by itself: onBoot here, and onFrame and onExit further down,
  // are left out.
  if (!quit_ && !options_.scene.empty()) {
    std::string err;
    if (!SceneLoader::IsSceneInBuild(options_.scene)) {
      std::fprintf(stderr, "tilescape: no scene '%s' (assets/scenes/%s.json)\n", options_.scene.c_str(),
                   options_.scene.c_str());
      return 2;
    }
    if (!SceneLoader::LoadNow(options_.scene, LoadMode::Single, &err)) {
      std::fprintf(stderr, "tilescape: %s\n", err.c_str());
      return 2;
    }
  } else if (!quit_) {
    if (onBoot) onBoot(*this);
    else if (SceneLoader::IsSceneInBuild("_Boot")) SceneLoader::LoadNow("_Boot");
  }
  const double fixedDt = 1.0 / 60.0;
  int64_t frame = 0;
  // Taken after loading, so the load time does not end up in the first dt.
  auto last = std::chrono::steady_clock::now();
  while (!quit_) {
    HandleEvents();
    if (quit_) break;
    double dt = fixedDt;
    if (!options_.headless) {
      auto now = std::chrono::steady_clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      // Updated even on turns that only wait for script lines, so the waiting does not add up to
      // one huge step.
      last = now;
    }
    if (script_ && options_.follow && script_->Done()) {
      // Played by hand: no frame runs until the next lines arrive.
      if (!script_->FollowMore()) {
        if (!followWaiting_) std::fprintf(stderr, "tilescape: waiting for lines at %.2f s of game time\n", w.time.time);
        followWaiting_ = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
      followWaiting_ = false;
    }
    // Step returning false ends the run, except for a followed script that has not failed: it
    // still gets this frame, and the wait above takes over once it is done. A failure ends the run
    // either way.
    if (script_ && !script_->Step(w.time.time) && !(options_.follow && !script_->Failed())) {
      if (script_->Failed()) {
        std::fprintf(stderr, "tilescape: expectation failed at %s\n", script_->FailureMessage().c_str());
        Quit(1);
      } else {
        Quit(0);
      }
      break;
    }
    if (onFrame && options_.scene.empty()) onFrame(*this);
    w.Frame(dt);
    // Moved on after the frame, so the first frame sees exactly the clock's start time.
    simulatedSeconds_ += dt;
    Renderer::Get().Present();
    ++frame;
    if (options_.frames && frame >= *options_.frames) break;
    // Adding 1/60 s over and over can land a hair under the target; without the margin the run
    // could take one frame more.
    if (options_.seconds && w.time.unscaledTime + 1e-9 >= *options_.seconds) break;
    if (!options_.headless) {
      // Pace to about 60 frames a second when the device has no vsync.
      auto spent = std::chrono::steady_clock::now() - last;
      auto target = std::chrono::microseconds(16000);
      // The time spent counts from where dt was taken: a turn that took 5 ms sleeps 11 ms, one
      // over 16 ms does not sleep.
      if (spent < target) std::this_thread::sleep_for(target - spent);
    }
  }
  if (!options_.screenshot.empty()) {
    std::string err;
    // With automatic drawing off, no current picture is there to save, so one frame is drawn now.
    if (!Renderer::Get().AutoDraw()) Renderer::Get().DrawFrame();
    if (!Renderer::Get().SaveScreenshot(options_.screenshot, &err)) {
      std::fprintf(stderr, "tilescape: screenshot failed: %s\n", err.c_str());
      // A failed screenshot turns success into 1 but leaves an earlier failure code as it is.
      if (exitCode_ == 0) exitCode_ = 1;
    }
  }
  if (onExit && options_.scene.empty()) onExit(*this);
  return exitCode_;
}

}  // namespace rt
