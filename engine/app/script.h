#pragma once
// Walkthrough scripts: drive the running game headless, line by line.
//
//   # comment
//   wait 1.5                 game seconds
//   frames 10
//   tap Room1/Cabinet        centre of the object's tap area or UI rectangle
//   tap-ui PopCode/Key3      same as tap, for UI paths
//   tap-at 90 160            play-area units, (0, 0) top-left of the 180 x 320 area
//   drag 10 10 90 160 0.5    from, to, over seconds
//   back                     the back key
//   screenshot out.png
//   wait-until scene _Title 10      poll a condition (any expect) for up to N seconds
//   expect scene _Title
//   expect active Room1/Cabinet     (or: expect inactive PATH)
//   expect text PATH TEXT
//   expect store KEY VALUE
//   expect <word> ...        game-defined expectations (item, cleared, ...)
//   restart                  flush, drop every object and boot again with the same save folder
//   log TEXT
//   monkey SECONDS SEED [CHECK...]  random taps, drags and back presses over the whole play
//                            area for SECONDS of game time (seeded); fails when an error line
//                            is logged or a named game check (`expect CHECK`) fails on any frame.
//                            A quit the game asks for meanwhile becomes a restart.
//   include parts/room1.inc  the lines of another script, here (path relative to this script)
// A failed expectation prints the line and what was found, and the run exits with code 1.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

struct ScriptLine {
  std::string file;  // the script the line came from (an included one, maybe)
  int number = 0;
  std::string text;
  std::vector<std::string> words;  // split on spaces; the last word of some commands keeps spaces
};

// What a check found: nullopt = passed, else a description of what was found instead.
using CheckResult = std::optional<std::string>;

class ScriptRunner {
 public:
  // Platform-specific actions, set by the executable.
  struct Hooks {
    std::function<bool(const std::string& path, std::string& err)> tapPath;
    std::function<void(float x, float y)> tapAt;
    std::function<void(float x1, float y1, float x2, float y2, float seconds)> drag;
    std::function<void()> back;
    std::function<bool(const std::string& file, std::string& err)> screenshot;
    std::function<std::optional<std::string>(const std::string& key)> storeValue;  // as text
    std::function<void()> restart;
  };

  // Loads a script; false with `error` (file and line) when a line is malformed.
  bool Load(const std::string& file, std::string& error);
  bool LoadText(const std::string& text, const std::string& file, std::string& error);

  // Expectations the game adds: `expect <word> args...`.
  using Check = std::function<CheckResult(const std::vector<std::string>& args)>;
  static void AddCheck(const std::string& word, Check check);

  // Advances the script; call once per frame before the world's frame. Returns false once done.
  bool Step(double now);
  bool Done() const { return pc_ >= lines_.size(); }
  bool Failed() const { return failed_; }
  const std::string& FailureMessage() const { return failure_; }

  Hooks hooks;

  // Evaluates an expectation line's words (after "expect"); exposed for tests.
  CheckResult Evaluate(const std::vector<std::string>& words);

  // While a monkey runs, a quit the game asks for is turned into a restart on
  // the next step (true: the quit is taken over).
  bool TakeQuitAsRestart();
  bool MonkeyRunning() const { return monkey_ != nullptr; }

 private:
  void Fail(const ScriptLine& l, const std::string& msg);
  bool Append(const std::string& text, const std::string& file, int depth, std::string& error);
  struct Monkey;
  // One frame of a monkey line; false while it still runs.
  bool StepMonkey(const ScriptLine& l, double now);
  std::shared_ptr<Monkey> monkey_;
  std::vector<ScriptLine> lines_;
  size_t pc_ = 0;
  double waitUntil_ = -1;
  int waitFrames_ = 0;
  double pollDeadline_ = -1;
  bool failed_ = false;
  std::string failure_;
};

}  // namespace rt
