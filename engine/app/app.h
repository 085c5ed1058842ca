#pragma once
// The main loop: platform, world, frame pacing, exit conditions.
#include <functional>
#include <string>

#include "engine/app/options.h"

namespace rt {

class App {
 public:
  explicit App(AppOptions options);
  ~App();
  // Boots "_Boot" (or what the boot hook chooses) and runs until quit or the
  // --frames / --seconds limit. Returns the process exit code.
  int Run();

  const AppOptions& Options() const { return options_; }
  static App* Current();
  // Asks the loop to end after this frame with `code`.
  void Quit(int code = 0);
  bool QuitRequested() const { return quit_; }

  // Game hooks (set before Run): called once before the first frame, and at exit.
  std::function<void(App&)> onBoot;
  std::function<void(App&)> onExit;
  // Extra per-run exit code source (the script runner): non-zero wins.
  int ExitCode() const { return exitCode_; }

 private:
  AppOptions options_;
  bool quit_ = false;
  int exitCode_ = 0;
};

}  // namespace rt
