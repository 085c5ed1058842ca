#pragma once
// The main loop: platform, world, frame pacing, input, drawing, scripts, exit.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/options.h"
#include "engine/app/script.h"

namespace rt {

class Platform;

class App {
 public:
  explicit App(AppOptions options);
  ~App();
  // Opens the platform (a window, or headless), boots the game and runs until
  // quit or the --frames / --seconds limit. Returns the process exit code.
  int Run();

  const AppOptions& Options() const { return options_; }
  static App* Current();
  // Asks the loop to end after this frame with `code`.
  void Quit(int code = 0);
  bool QuitRequested() const { return quit_; }
  Platform* GetPlatform() const { return platform_.get(); }
  // The save folder in use (--save-dir or the platform's).
  const std::string& SaveFolder() const { return saveFolder_; }
  bool Paused() const { return paused_; }

  // Game hooks (set before Run).
  std::function<void(App&)> onBoot;          // once, before the first frame
  std::function<void(App&)> onFrame;         // every frame, before the world's frame
  std::function<void(App&)> onPause;         // the application goes to the background
  std::function<void(App&)> onResume;
  std::function<void(App&)> onExit;          // once, after the last frame (flush, dumps)
  std::function<void(App&)> onRestart;       // the script's `restart`: drop everything, boot again
  // The ids `--stage` accepts (the game's stage table), in list order.
  std::function<std::vector<std::string>()> stageIds;
  // Store lookups for `expect store KEY VALUE`.
  std::function<std::optional<std::string>(const std::string&)> storeValue;

  int ExitCode() const { return exitCode_; }

  // Where a headless run's device clock starts (it then moves with game time).
  static constexpr const char* kHeadlessClockStart = "2026-01-01T00:00:00Z";

  // The script checks that read the scene's texts and sprites ("text",
  // "sprite"), for a runner the app does not own (the hint page tool's).
  static void AddSceneChecks();

 private:
  void HandleEvents();
  // The command line's refusals that need the file system or the game; the message on stderr.
  bool CheckSaveDir() const;
  bool CheckStage() const;
  bool LoadScript();
  void SetupScript();
  AppOptions options_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<ScriptRunner> script_;
  std::string saveFolder_;
  bool quit_ = false;
  bool paused_ = false;
  int exitCode_ = 0;
  bool followWaiting_ = false;   // --follow: at the script's end, waiting for lines
  double simulatedSeconds_ = 0;  // frames stepped, in seconds (never reset by a restart)
};

}  // namespace rt
