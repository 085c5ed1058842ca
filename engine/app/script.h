#pragma once
// Walkthrough scripts: drive the running game headless, line by line.
// The language is described in full in docs/scripting.md; in short:
//
//   # comment (a line whose first non-blank character is #)
//   wait 1.5                 game seconds
//   frames 10
//   tap Room1/Cabinet        the middle of what is drawn for the object; fails
//                            when the object would not get a tap there
//   tap-ui PopCode/Key3      same as tap (for UI paths)
//   tap-at 90 160            play-area units, (0, 0) top-left of the 180 x 320 area, y down
//   drag 10 10 90 160 0.5    from, to, over seconds
//   back                     the back key
//   screenshot out.png
//   wait-until scene _Title 10      poll a condition (any expect) for up to N seconds
//   expect scene|active|inactive|text|store|sound ...  and the game's own words
//   restart                  flush, drop every object and boot again with the same save folder
//   log TEXT
//   monkey SECONDS SEED [CHECK...]  seeded random input; fails on an error line or a check
//   include parts/room1.inc  the lines of another script, here (path relative to this script)
//   repeat N                 the next line (an include: all its lines) N times
//   in StageSample/Room2     prefix for the paths of the taps that follow (until `in` alone
//                            or the end of the file); a path starting with / is taken as written
//   <verb> ...               the game's own verbs (take, use, enter-code, next-line, ...)
// Numbers are checked when the script loads. A failed line prints the file, the
// line and what was found, and the run exits with code 1.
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
  std::vector<std::string> words;  // split on blanks; paths with the `in` prefix applied
  std::vector<double> numbers;     // parallel to words: the value of each word checked as a number
};

// What a check found: nullopt = passed, else a description of what was found instead.
using CheckResult = std::optional<std::string>;
// The answer of a check given the wrong words: "usage: expect " + how it reads.
inline CheckResult ExpectUsage(const std::string& usage) { return "usage: expect " + usage; }

// What a game verb may do while it runs.
struct ScriptVerbContext {
  double now = 0;      // game time
  double started = 0;  // when the line began
  // Taps PATH as `tap` does (aimed and checked); false with `err`.
  std::function<bool(const std::string& path, std::string& err)> tap;
  std::function<void(float x, float y)> tapAt;
};

// A game verb in progress (take, use, ...): stepped once a frame until done.
// A step that taps returns Running; the line after it starts a frame later.
class ScriptVerb {
 public:
  enum class Status { Running, Done, Failed };
  virtual ~ScriptVerb() = default;
  // On Failed, `error` says what was found.
  virtual Status Step(ScriptVerbContext& ctx, std::string& error) = 0;
};

struct ScriptVerbSpec {
  int minArgs = 0, maxArgs = 0;
  std::vector<int> pathArgs;  // argument indexes (from 0) that are object paths (take the `in` prefix)
  std::string usage;          // "take PATH"
};

class ScriptRunner {
 public:
  // Platform-specific actions, set by the executable.
  struct Hooks {
    std::function<bool(const std::string& path, std::string& err)> tapPath;
    std::function<void(float x, float y)> tapAt;
    std::function<void(float x1, float y1, float x2, float y2, float seconds)> drag;
    std::function<void()> back;
    std::function<void(const std::string& name)> key;  // a key press: down this frame, up the next
    std::function<void(float x, float y)> pointer;    // the mouse moves there, no press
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
  // Verbs the game adds: `<word> args...`. The factory runs when the line
  // starts; null with `error` refuses it there.
  using VerbFactory = std::function<std::unique_ptr<ScriptVerb>(const std::vector<std::string>& args, std::string& error)>;
  static void AddVerb(const std::string& word, ScriptVerbSpec spec, VerbFactory make);

  // For playing by hand: a failed line is reported on stderr and skipped
  // instead of ending the run, and FollowMore reads the lines appended to the
  // loaded file since it was last read (whole lines only; true when some were).
  void SetFollow(bool on) { follow_ = on; }
  bool FollowMore();

  // Advances the script; call once per frame before the world's frame. Returns false once done.
  bool Step(double now);
  bool Done() const { return pc_ >= lines_.size(); }
  bool Failed() const { return failed_; }
  const std::string& FailureMessage() const { return failure_; }
  // The lines as loaded (includes and repeats expanded); for tests.
  const std::vector<ScriptLine>& Lines() const { return lines_; }

  Hooks hooks;

  // Evaluates an expectation line's words (after "expect"); exposed for tests.
  CheckResult Evaluate(const std::vector<std::string>& words);

  // While a monkey runs, a quit the game asks for is turned into a restart on
  // the next step (true: the quit is taken over).
  bool TakeQuitAsRestart();
  bool MonkeyRunning() const { return monkey_ != nullptr; }

  // Bounds the loader keeps: nesting of includes, and lines after expansion.
  static constexpr int kMaxIncludeDepth = 8;
  static constexpr size_t kMaxLines = 200000;

 private:
  void Fail(const ScriptLine& l, const std::string& msg);
  bool StepLines(double now);
  CheckResult ExpectSound(const std::vector<std::string>& words);
  bool Append(const std::string& text, const std::string& file, int depth, std::string& error, int firstLine = 0);
  struct Monkey;
  // One frame of a monkey line; false while it still runs.
  bool StepMonkey(const ScriptLine& l, double now);
  std::shared_ptr<Monkey> monkey_;
  std::unique_ptr<ScriptVerb> verb_;
  double verbStarted_ = 0;
  std::vector<ScriptLine> lines_;
  size_t pc_ = 0;
  double waitUntil_ = -1;
  int waitFrames_ = 0;
  double pollDeadline_ = -1;
  bool failed_ = false;
  std::string failure_;
  bool follow_ = false;
  std::string followFile_;
  size_t followRead_ = 0;
  int followLine_ = 0;
};

}  // namespace rt
