/*
 * Loads walkthrough scripts into one flat list of checked lines and plays them against the game, a
 * frame at a time, through hooks. Append resolves `include`, `repeat` and `in` while loading, so
 * playing is just moving pc_ along lines_. Step gets the game time and runs lines until one needs
 * a frame to pass; what a waiting line must remember is kept in members between calls. Checks and
 * verbs come from tables shared by the whole process. A verb must be registered before a script
 * that uses it is loaded, while a check is looked up only when its line runs.
 */
#include "engine/app/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/sound_log.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/view.h"
#include "engine/scene/world.h"

namespace rt {

namespace {
// Built on first use, so a registration made during static initialisation in another source file
// finds the table ready.
std::map<std::string, ScriptRunner::Check>& Checks() {
  static std::map<std::string, ScriptRunner::Check> c;
  return c;
}

// The spec serves loading (argument counts, usage text, which arguments are paths); make is called
// when the line starts to run.
struct VerbEntry {
  ScriptVerbSpec spec;
  ScriptRunner::VerbFactory make;
};
std::map<std::string, VerbEntry>& Verbs() {
  static std::map<std::string, VerbEntry> v;
  return v;
}

// A script file: a folder or anything else that is not a plain file is refused.
std::optional<std::string> ReadScript(const std::string& path, std::string& why) {
  std::error_code ec;
  auto st = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(st)) {
    why = "there is no such file";
    return std::nullopt;
  }
  if (std::filesystem::is_directory(st)) {
    why = "it is a folder, not a script";
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(st)) {
    why = "it is not a plain file";
    return std::nullopt;
  }
  // Binary mode keeps the text's length equal to the bytes in the file, which FollowMore relies on
  // when it continues from a byte offset.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "it cannot be read";
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

// A run of blanks separates words like a single one, and there is no quoting, so a word cannot
// hold a blank. Commands that take free text go back to the raw line through Rest.
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && Blank(s[i])) ++i;
    size_t b = i;
    while (i < s.size() && !Blank(s[i])) ++i;
    if (i > b) out.push_back(s.substr(b, i - b));
  }
  return out;
}

// Text after the first `skip` words, blanks inside kept.
std::string Rest(const std::string& line, size_t skip) {
  // With skip 3, "expect text a/b Hello  you" gives "Hello  you", both inner blanks kept. A line
  // with too few words gives an empty string.
  size_t i = 0;
  for (size_t w = 0; w < skip; ++w) {
    while (i < line.size() && Blank(line[i])) ++i;
    while (i < line.size() && !Blank(line[i])) ++i;
  }
  while (i < line.size() && Blank(line[i])) ++i;
  return line.substr(i);
}

// A plain decimal number (no hex, no inf or nan), or nullopt.
std::optional<double> ParseNumber(const std::string& s) {
  double v = 0;
  const char* b = s.data();
  const char* e = b + s.size();
  // from_chars does not take a leading plus sign, so it is stepped over by hand.
  if (b != e && *b == '+') ++b;
  auto r = std::from_chars(b, e, v, std::chars_format::general);
  // "0x10" is read as 0 and stops at the x, which the end test catches; "inf" and "nan" do parse
  // and need the isfinite test.
  if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The number words of each command: which argument (from 1; -1 is the last),
// the range it takes and whether it must be whole.
struct NumberRule {
  int arg;
  double lo, hi;
  bool whole;
};
constexpr double kMaxSeconds = 86400;  // a day of game time
// Append indexes a line's words by these rules without a bounds check. That holds because the
// argument count is tested first, so a rule's arg must not exceed the command's minimum in
// Arities.
const std::map<std::string, std::vector<NumberRule>>& NumberRules() {
  static const std::map<std::string, std::vector<NumberRule>> rules = {
      {"wait", {{1, 0, kMaxSeconds, false}}},
      {"frames", {{1, 0, 10000000, true}}},
      {"tap-at", {{1, 0, kPlayWidth, false}, {2, 0, kPlayHeight, false}}},
      {"drag",
       {{1, 0, kPlayWidth, false},
        {2, 0, kPlayHeight, false},
        {3, 0, kPlayWidth, false},
        {4, 0, kPlayHeight, false},
        {5, 0, 60, false}}},
      {"wait-until", {{-1, 0, kMaxSeconds, false}}},
      {"monkey", {{1, 0, kMaxSeconds, false}}},
      {"repeat", {{1, 1, 100000, true}}},
      {"clock", {{1, -366 * kMaxSeconds, 366 * kMaxSeconds, false}}},
      {"pointer", {{1, 0, kPlayWidth, false}, {2, 0, kPlayHeight, false}}},
  };
  return rules;
}

std::string Num(double v) { return fmt::format("{}", v); }

// Argument counts of the built-in commands.
struct Arity {
  int min, max;  // max -1: no limit
};
// This is also the list of built-in names: a command with neither an entry here nor a registered
// verb is refused as unknown at load. Except for `include`, `repeat` and `in`, which Append uses
// up, each needs a branch in StepLines too.
const std::map<std::string, Arity>& Arities() {
  static const std::map<std::string, Arity> a = {
      {"wait", {1, 1}},     {"frames", {1, 1}},      {"tap", {1, 1}},      {"tap-ui", {1, 1}},
      {"tap-at", {2, 2}},   {"drag", {5, 5}},        {"back", {0, 0}},     {"screenshot", {1, 1}},
      {"expect", {1, 64}},  {"wait-until", {2, 64}}, {"restart", {0, 0}},  {"log", {0, -1}},  {"log-error", {1, -1}},
      {"monkey", {2, 34}},  {"include", {1, 1}},     {"repeat", {1, 1}},   {"in", {0, 1}},
      {"clock", {1, 1}},    {"key", {1, 1}},         {"pointer", {2, 2}}};
  return a;
}

std::string TakesText(const std::string& cmd, int min, int max) {
  std::string n;
  if (max < 0) n = "at least " + std::to_string(min);
  else if (min == max) n = std::to_string(min);
  else n = std::to_string(min) + " to " + std::to_string(max);
  return "'" + cmd + "' takes " + n + (min == max && min == 1 ? " argument" : " arguments");
}

// `in` prefix + path; a path starting with '/' is taken as written.
std::string WithPrefix(const std::string& prefix, const std::string& path) {
  // Under the prefix "Room/Box", "Lid" becomes "Room/Box/Lid", while "/Hud/Menu" becomes
  // "Hud/Menu": the slash only switches the prefix off and is not part of the path.
  if (!path.empty() && path[0] == '/') return path.substr(1);
  return prefix.empty() ? path : prefix + "/" + path;
}
}  // namespace

void ScriptRunner::AddCheck(const std::string& word, Check check) { Checks()[word] = std::move(check); }

// Registering a word again replaces its earlier entry.
void ScriptRunner::AddVerb(const std::string& word, ScriptVerbSpec spec, VerbFactory make) {
  Verbs()[word] = {std::move(spec), std::move(make)};
}

bool ScriptRunner::Load(const std::string& file, std::string& error) {
  std::string why;
  std::optional<std::string> text = ReadScript(file, why);
  if (!text) {
    error = file + ": cannot open the script: " + why;
    return false;
  }
  return LoadText(*text, file, error);
}

bool ScriptRunner::LoadText(const std::string& text, const std::string& file, std::string& error) {
  lines_.clear();
  pc_ = 0;
  followFile_ = file;
  followRead_ = text.size();
  followLine_ = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  return Append(text, file, 0, error);
}

// Reads the whole file again and loads what was added since the last call. True means there are
// new lines to run; a chunk of comments or blank lines is taken but gives false. lines_ may move
// in memory as it grows, so no reference to a ScriptLine can be kept across this call.
bool ScriptRunner::FollowMore() {
  std::string why;
  std::optional<std::string> text = ReadScript(followFile_, why);
  if (!text || text->size() <= followRead_) return false;
  // Only whole lines: the writer may be part-way through one.
  size_t end = text->rfind('\n');
  if (end == std::string::npos || end < followRead_) return false;
  std::string chunk = text->substr(followRead_, end + 1 - followRead_);
  // Moved on before the chunk is parsed, so a refused chunk is reported once and not read again at
  // the next call.
  followRead_ = end + 1;
  int first = followLine_;
  followLine_ += static_cast<int>(std::count(chunk.begin(), chunk.end(), '\n'));
  std::string error;
  size_t before = lines_.size();
  // Each chunk is a parse of its own: an `in` prefix does not carry over from earlier chunks, and
  // a `repeat` must arrive together with the line it repeats.
  if (!Append(chunk, followFile_, 0, error, first)) {
    // A chunk is taken whole or not at all, so the good lines ahead of the bad one go too.
    lines_.resize(before);
    std::fprintf(stderr, "tilescape: %s (those lines were not taken)\n", error.c_str());
    return false;
  }
  return lines_.size() > before;
}

// Reads one file's lines into lines_. `include FILE` pastes another script in
// place (its path relative to the including script); nesting is bounded so a
// cycle is an error, not a hang. `repeat N` copies what the next line gave N
// times; `in` prefixes paths until the file ends or `in` comes alone.
bool ScriptRunner::Append(const std::string& text, const std::string& file, int depth, std::string& error, int firstLine) {
  std::istringstream in(text);
  std::string line;
  int n = firstLine;
  std::string prefix;
  int repeatCount = 1;  // pending repeats, multiplied
  // Doubles as the flag that a repeat is waiting for its line; 0 means none.
  int repeatLine = 0;
  while (std::getline(in, line)) {
    ++n;
    if (n == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a byte-order mark
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string where = file + ":" + std::to_string(n) + ": ";
    size_t first = line.find_first_not_of(" \t");
    // Skipped lines still count in n, and a waiting repeat passes over them to the next command.
    // After this test the line has at least one word, so words[0] exists.
    if (first == std::string::npos || line[first] == '#') continue;
    std::string trimmed = line.substr(first);
    auto words = Split(trimmed);
    const std::string& cmd = words[0];
    int args = static_cast<int>(words.size()) - 1;
    auto arity = Arities().find(cmd);
    auto verb = Verbs().find(cmd);
    if (arity != Arities().end()) {
      if (args < arity->second.min || (arity->second.max >= 0 && args > arity->second.max)) {
        error = where + TakesText(cmd, arity->second.min, arity->second.max);
        return false;
      }
    } else if (verb != Verbs().end()) {
      const ScriptVerbSpec& spec = verb->second.spec;
      if (args < spec.minArgs || (spec.maxArgs >= 0 && args > spec.maxArgs)) {
        error = where + TakesText(cmd, spec.minArgs, spec.maxArgs) + ": " + spec.usage;
        return false;
      }
    } else {
      error = where + "unknown command '" + cmd + "'";
      return false;
    }

    // numbers runs parallel to words: numbers[i] is the value of words[i], and stays 0 where no
    // rule reads a number.
    ScriptLine sl{file, n, trimmed, words, std::vector<double>(words.size(), 0.0)};
    if (auto rules = NumberRules().find(cmd); rules != NumberRules().end()) {
      for (const NumberRule& r : rules->second) {
        // For `wait-until scene Title 5` the rule's -1 picks index 3, the last of four words.
        size_t i = r.arg < 0 ? words.size() - 1 : static_cast<size_t>(r.arg);
        std::optional<double> v = ParseNumber(words[i]);
        if (!v) {
          error = where + "'" + words[i] + "' is not a number";
          return false;
        }
        if (r.whole && *v != std::floor(*v)) {
          error = where + "'" + words[i] + "' is not a whole number";
          return false;
        }
        if (*v < r.lo || *v > r.hi) {
          error = where + "'" + words[i] + "' is out of range for '" + cmd + "' (" + Num(r.lo) + " to " + Num(r.hi) + ")";
          return false;
        }
        sl.numbers[i] = *v;
      }
    }
    if (cmd == "monkey") {
      // The seed is read as a 64-bit integer and not through NumberRules, because a double holds
      // whole numbers exactly only up to 2^53.
      uint64_t seed = 0;
      const std::string& s = words[2];
      auto r = std::from_chars(s.data(), s.data() + s.size(), seed);
      if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
        error = where + "'" + s + "' is not a seed (a whole number up to " + std::to_string(UINT64_MAX) + ")";
        return false;
      }
    }

    if (cmd == "in") {
      if (repeatLine > 0) {
        error = where + "'in' cannot be repeated (it holds for the lines after it)";
        return false;
      }
      // Each `in` replaces the prefix before it and does not nest. "/Canvas/Panel/" is kept as
      // "Canvas/Panel", ready for WithPrefix to add the slash.
      prefix = args == 0 ? "" : words[1];
      while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
      if (!prefix.empty() && prefix[0] == '/') prefix.erase(0, 1);
      continue;
    }
    if (cmd == "repeat") {
      // Stacked repeats multiply: `repeat 3` then `repeat 4` gives the next command 12 times. The
      // product is taken in 64 bits and checked before it goes back into an int.
      int64_t total = static_cast<int64_t>(repeatCount) * static_cast<int64_t>(sl.numbers[1]);
      if (total > static_cast<int64_t>(kMaxLines)) {
        error = where + "repeats nest to more than " + std::to_string(kMaxLines) + " times";
        return false;
      }
      repeatCount = static_cast<int>(total);
      repeatLine = n;
      continue;
    }

    // Marks where this command's output begins. An `include` may add many lines, and a repeat then
    // copies the whole stretch.
    size_t start = lines_.size();
    if (cmd == "include") {
      if (depth >= kMaxIncludeDepth) {
        error = where + "includes nest deeper than " + std::to_string(kMaxIncludeDepth) + " (a cycle?)";
        return false;
      }
      size_t slash = file.find_last_of('/');
      // A relative path starts from the including file's folder: "walk/main.txt" including
      // "part.txt" opens "walk/part.txt".
      std::string path = words[1][0] == '/' || slash == std::string::npos ? words[1] : file.substr(0, slash + 1) + words[1];
      std::string why;
      std::optional<std::string> inc = ReadScript(path, why);
      if (!inc) {
        error = where + "cannot open the included script '" + path + "': " + why;
        return false;
      }
      // The included file starts with no prefix and no waiting repeat of its own; the prefix set
      // here does not reach into it.
      if (!Append(*inc, path, depth + 1, error)) return false;
    } else {
      // Only words is changed; text keeps the line as written for messages. The paths in `expect`
      // lines get no prefix.
      if (cmd == "tap" || cmd == "tap-ui") sl.words[1] = WithPrefix(prefix, words[1]);
      // pathArgs counts arguments from 0, so argument a is word a + 1. The bound is needed because
      // an optional argument may have been left out.
      if (verb != Verbs().end())
        for (int a : verb->second.spec.pathArgs)
          if (a + 1 < static_cast<int>(sl.words.size())) sl.words[static_cast<size_t>(a) + 1] = WithPrefix(prefix, words[static_cast<size_t>(a) + 1]);
      lines_.push_back(std::move(sl));
    }
    if (repeatCount > 1) {
      size_t count = lines_.size() - start;
      // Tested before copying, so a huge repeat is refused without first filling memory. Two
      // included lines under `repeat 3` add 2 * 2 = 4 copies, six lines in all.
      if (lines_.size() + count * static_cast<size_t>(repeatCount - 1) > kMaxLines) {
        error = file + ":" + std::to_string(repeatLine) + ": the repeat makes the script longer than " +
                std::to_string(kMaxLines) + " lines";
        return false;
      }
      lines_.reserve(lines_.size() + count * static_cast<size_t>(repeatCount - 1));  // copies read from lines_
      for (int r = 1; r < repeatCount; ++r)
        for (size_t i = 0; i < count; ++i) lines_.push_back(lines_[start + i]);
    }
    repeatCount = 1;
    repeatLine = 0;
    if (lines_.size() > kMaxLines) {
      error = where + "the script is longer than " + std::to_string(kMaxLines) + " lines";
      return false;
    }
  }
  // A repeat cannot reach past the end of its own file, not even from an included script into the
  // one that includes it.
  if (repeatLine > 0) {
    error = file + ":" + std::to_string(repeatLine) + ": 'repeat' has no line after it to repeat";
    return false;
  }
  return true;
}

// The random player: where it is in its span, its own random source (so the
// game's draws do not change its moves), and what it did last, for the report.
struct ScriptRunner::Monkey {
  // end and nextAction are in the game time that Step receives.
  double end = 0;
  double nextAction = 0;
  Random rng;
  int errorsAtStart = 0;
  int taps = 0, drags = 0, backs = 0, restarts = 0;
  bool restartPending = false;
  std::deque<std::string> recent;
};

// Only notes the request; StepMonkey restarts the game at its next step, after its error and check
// tests. True tells the caller that the quit was taken over, false that no monkey is running.
bool ScriptRunner::TakeQuitAsRestart() {
  if (!monkey_) return false;
  monkey_->restartPending = true;
  return true;
}

// A step looks at errors, then the checks, then a waiting restart, then the end of the span, and
// only then may make one move. It returns true when the span is over; false covers both still
// running and failed, which the caller tells apart by failed_.
bool ScriptRunner::StepMonkey(const ScriptLine& l, double now) {
  const auto& w = l.words;
  if (!monkey_) {
    monkey_ = std::make_shared<Monkey>();
    monkey_->end = now + l.numbers[1];
    monkey_->nextAction = now;
    uint64_t seed = 0;
    std::from_chars(w[2].data(), w[2].data() + w[2].size(), seed);  // checked at load
    monkey_->rng.Seed(seed);
    // Later counts are compared with this one, so errors logged before the monkey began do not
    // fail it.
    monkey_->errorsAtStart = ErrorLineCount();
    Log("monkey: {} s of random input, seed {}", w[1], w[2]);
  }
  Monkey& m = *monkey_;
  auto recent = [&m] {
    std::string s;
    for (const std::string& a : m.recent) s += "\n    " + a;
    return s.empty() ? std::string() : "\n  last actions:" + s;
  };
  // What the frames since the last step did.
  if (ErrorLineCount() > m.errorsAtStart) {
    // The message has to be built before the reset, because recent() reads the Monkey that the
    // reset frees.
    std::string msg = fmt::format("an error line was logged at {:.2f} s (see the log above){}", now, recent());
    monkey_.reset();
    Fail(l, msg);
    return false;
  }
  // Words from the fourth on name checks, each a single word evaluated without arguments at every
  // step.
  for (size_t i = 3; i < w.size(); ++i) {
    CheckResult r = Evaluate({w[i]});
    if (r) {
      std::string msg = fmt::format("check '{}' failed at {:.2f} s: {}{}", w[i], now, *r, recent());
      monkey_.reset();
      Fail(l, msg);
      return false;
    }
  }
  if (m.restartPending) {
    m.restartPending = false;
    ++m.restarts;
    Log("monkey: the game asked to quit at {:.2f} s; starting it again", now);
    if (hooks.restart) hooks.restart();
    return false;
  }
  // Summed frame times can end up a hair below the exact end; the small allowance saves an extra
  // frame. `wait` does the same.
  if (now + 1e-9 >= m.end) {
    Log("monkey: done: {} taps, {} drags, {} back presses, {} restarts", m.taps, m.drags, m.backs, m.restarts);
    monkey_.reset();
    return true;
  }
  if (now < m.nextAction) return false;

  auto note = [&m, now](std::string a) {
    m.recent.push_back(fmt::format("{:.2f} s: {}", now, a));
    if (m.recent.size() > 8) m.recent.pop_front();
  };
  // Braces evaluate left to right, so x is drawn before y whatever the compiler, and a seed keeps
  // its sequence. The 0.01 keeps points off the far edges.
  auto point = [&m] { return Vec2{m.rng.Range(0.0f, kPlayWidth - 0.01f), m.rng.Range(0.0f, kPlayHeight - 0.01f)}; };
  float r = m.rng.Value();
  // One draw picks the move by bands: below 0.67 a tap, below 0.87 a drag, below 0.93 back,
  // otherwise nothing. It also sets the pause after a tap: 0.05 rests for 1.5 to 4 s, 0.5 for at
  // most 0.6 s.
  if (r < 0.67f) {
    Vec2 p = point();
    if (hooks.tapAt) hooks.tapAt(p.x, p.y);
    ++m.taps;
    note(fmt::format("tap-at {:.1f} {:.1f}", p.x, p.y));
    // Now and then a patient tap: the walk and what it leads to can finish.
    m.nextAction = now + (r < 0.12f ? m.rng.Range(1.5f, 4.0f) : m.rng.Range(0.08f, 0.6f));
  } else if (r < 0.87f) {
    Vec2 a = point(), b = point();
    float secs = m.rng.Range(0.1f, 0.7f);
    if (hooks.drag) hooks.drag(a.x, a.y, b.x, b.y, secs);
    ++m.drags;
    note(fmt::format("drag {:.1f} {:.1f} {:.1f} {:.1f} {:.2f}", a.x, a.y, b.x, b.y, secs));
    // The drag's own length is added so that the next move comes after it has ended.
    m.nextAction = now + secs + m.rng.Range(0.05f, 0.3f);
  } else if (r < 0.93f) {
    if (hooks.back) hooks.back();
    ++m.backs;
    note("back");
    m.nextAction = now + m.rng.Range(0.1f, 0.6f);
  } else {
    m.nextAction = now + m.rng.Range(0.8f, 2.5f);  // leave the game alone a moment
  }
  return false;
}

// Normally a failure ends the script: it is recorded and pc_ goes to the end. In follow mode
// failed_ stays false, half-done waits are cleared so they cannot leak into the next line, and
// play goes on after the bad one. In that mode l must be an element of lines_, since its index
// comes from its address.
void ScriptRunner::Fail(const ScriptLine& l, const std::string& msg) {
  if (follow_) {
    // Played by hand: say what went wrong and go on with the next line.
    std::fprintf(stderr, "tilescape: %s:%d: %s\n  %s\n", l.file.c_str(), l.number, l.text.c_str(), msg.c_str());
    waitUntil_ = -1;
    pollDeadline_ = -1;
    waitFrames_ = 0;
    verb_.reset();
    pc_ = static_cast<size_t>(&l - lines_.data()) + 1;  // some callers have moved past it already
    return;
  }
  failed_ = true;
  failure_ = l.file + ":" + std::to_string(l.number) + ": " + l.text + "\n  " + msg;
  pc_ = lines_.size();
}

// expect sound NAME...: every named clip started since the last sound check
// that passed; `none`: no effect did. A pass begins the next span.
CheckResult ScriptRunner::ExpectSound(const std::vector<std::string>& w) {
  if (w.size() < 2) return "expect sound NAME... | none";
  const std::vector<std::string>& started = SoundLog::Started();
  auto list = [&started] {
    std::string s;
    for (const std::string& c : started) s += (s.empty() ? "" : ", ") + c;
    return s.empty() ? std::string("no sound") : "sounds " + s;
  };
  if (w.size() == 2 && w[1] == "none") {
    // Music is passed over for `none`, though the message still lists it among the started sounds.
    for (const std::string& c : started)
      if (!SoundLog::IsMusic(c)) return list() + " since the last sound check";
    SoundLog::Clear();
    return std::nullopt;
  }
  // A miss leaves the log as it is, so `wait-until sound` can ask again each frame while further
  // clips add up.
  for (size_t i = 1; i < w.size(); ++i)
    if (std::find(started.begin(), started.end(), w[i]) == started.end())
      return "no '" + w[i] + "' among " + list() + " since the last sound check";
  SoundLog::Clear();
  return std::nullopt;
}

// Returns nullopt when the expectation holds, otherwise a text saying what was found. w starts
// with the expectation's own word, without `expect`. Built-in words are tried first, so a
// registered check of the same name is not reached.
CheckResult ScriptRunner::Evaluate(const std::vector<std::string>& w) {
  World& world = World::Get();
  const std::string& what = w[0];
  if (what == "scene") {
    if (w.size() < 2) return "expect scene NAME";
    Scene* s = world.ActiveScene();
    std::string name = s ? s->Name() : "(none)";
    if (name == w[1]) return std::nullopt;
    return "active scene is '" + name + "'";
  }
  if (what == "active" || what == "inactive") {
    if (w.size() < 2) return "expect " + what + " PATH";
    GameObject* g = world.FindByPath(w[1]);
    // A missing object fails `inactive` as well as `active`.
    if (!g) return "no object at '" + w[1] + "'";
    bool want = what == "active";
    if (g->ActiveInHierarchy() == want) return std::nullopt;
    return std::string("'") + w[1] + "' is " + (g->ActiveInHierarchy() ? "active" : "inactive");
  }
  if (what == "store") {
    if (w.size() < 3) return "expect store KEY VALUE";
    if (!hooks.storeValue) return "no save store in this run";
    auto v = hooks.storeValue(w[1]);
    // "absent": nothing was ever written under the key (a fresh save reads its default).
    if (w[2] == "absent") return v ? "'" + w[1] + "' holds '" + *v + "'" : CheckResult{};
    if (!v) return "key '" + w[1] + "' is not stored";
    if (*v == w[2]) return std::nullopt;
    return "'" + w[1] + "' holds '" + *v + "'";
  }
  if (what == "sound") return ExpectSound(w);
  auto it = Checks().find(what);
  if (it == Checks().end()) return "unknown expectation '" + what + "'";
  return it->second(std::vector<std::string>(w.begin() + 1, w.end()));
}

bool ScriptRunner::Step(double now) {
  // True asks for another step at the next frame. StepLines returns false after a failure even in
  // follow mode, where lines may remain, so that case is turned back into true.
  bool more = StepLines(now);
  // A line skipped by hand-play's failure rule leaves the rest to run.
  return more || (follow_ && !failed_ && !Done());
}

// In this loop `continue` runs the next line within the same frame, `return true` lets a frame
// pass, and `return false` means a failure or the end. A line that waits leaves pc_ alone and is
// met again at the next call.
bool ScriptRunner::StepLines(double now) {
  while (pc_ < lines_.size()) {
    const ScriptLine& l = lines_[pc_];
    const auto& w = l.words;
    const std::string& cmd = w[0];
    if (cmd == "wait") {
      // A negative waitUntil_ means that this wait has not begun; the deadline is fixed once, on
      // the first visit.
      if (waitUntil_ < 0) waitUntil_ = now + l.numbers[1];
      if (now + 1e-9 < waitUntil_) return true;
      waitUntil_ = -1;
      ++pc_;
      continue;
    }
    if (cmd == "clock") {
      Clock::Shift(l.numbers[1]);
      ++pc_;
      continue;
    }
    if (cmd == "frames") {
      // `frames 3` returns true with 2 left, then with 1, then moves on at 0 and returns true
      // again: three frames. `frames 0` acts as 1.
      if (waitFrames_ == 0) waitFrames_ = std::max(1, static_cast<int>(l.numbers[1]));
      if (--waitFrames_ > 0) return true;
      ++pc_;
      return true;  // the frames pass before the next command
    }
    if (cmd == "monkey") {
      if (StepMonkey(l, now)) {
        ++pc_;
        continue;
      }
      // In follow mode a failed monkey gives true here, as Fail has already moved pc_ to the next
      // line.
      return !failed_;
    }
    if (cmd == "wait-until") {
      // wait-until <expectation words...> <seconds>
      std::vector<std::string> ew(w.begin() + 1, w.end() - 1);
      if (pollDeadline_ < 0) pollDeadline_ = now + l.numbers.back();
      // Evaluated before the deadline is looked at, so a condition that comes true on the last
      // frame still passes. With 0 seconds it is tried now and once more at the next frame before
      // it fails.
      CheckResult r = Evaluate(ew);
      if (!r) {
        pollDeadline_ = -1;
        ++pc_;
        continue;
      }
      if (now > pollDeadline_) {
        pollDeadline_ = -1;
        Fail(l, "still not so after " + w.back() + " s: " + *r);
        return false;
      }
      return true;
    }
    if (auto verb = Verbs().find(cmd); verb != Verbs().end()) {
      std::string err;
      // The verb object is made on the line's first frame and kept in verb_ until it finishes or
      // fails, so it can hold state between frames.
      if (!verb_) {
        verb_ = verb->second.make(std::vector<std::string>(w.begin() + 1, w.end()), err);
        verbStarted_ = now;
        if (!verb_) {
          Fail(l, err.empty() ? "cannot start here" : err);
          return false;
        }
      }
      bool acted = false;
      ScriptVerbContext ctx;
      ctx.now = now;
      ctx.started = verbStarted_;
      ctx.tap = [this, &acted](const std::string& path, std::string& e) {
        // Set even when the tap does not succeed: an attempt already uses up the frame's one
        // action.
        acted = true;
        return hooks.tapPath && hooks.tapPath(path, e);
      };
      ctx.tapAt = [this, &acted](float x, float y) {
        acted = true;
        if (hooks.tapAt) hooks.tapAt(x, y);
      };
      ScriptVerb::Status st = verb_->Step(ctx, err);
      if (st == ScriptVerb::Status::Failed) {
        verb_.reset();
        Fail(l, err.empty() ? "failed" : err);
        return false;
      }
      if (st == ScriptVerb::Status::Running) return true;
      verb_.reset();
      ++pc_;
      if (acted) return true;  // one action a frame
      continue;
    }
    // The commands below finish within this call, so pc_ moves first and each branch only decides
    // whether the frame ends.
    ++pc_;
    if (cmd == "expect") {
      // expect text PATH TEXT...: TEXT keeps its blanks
      CheckResult r = w.size() >= 3 && w[1] == "text" ? Evaluate({"text", w[2], Rest(l.text, 3)})
                                                      : Evaluate(std::vector<std::string>(w.begin() + 1, w.end()));
      if (r) {
        Fail(l, "found: " + *r);
        return false;
      }
      continue;
    }
    if (cmd == "log") {
      Log("script: {}", Rest(l.text, 1));
      continue;
    }
    if (cmd == "log-error") {
      LogError("script: {}", Rest(l.text, 1));
      continue;
    }
    std::string err;
    if (cmd == "tap" || cmd == "tap-ui") {
      if (!hooks.tapPath || !hooks.tapPath(w[1], err)) {
        Fail(l, err.empty() ? "cannot tap here" : err);
        return false;
      }
      return true;  // one action a frame
    }
    if (cmd == "tap-at") {
      // Without a hook this does nothing but still takes its frame, as do `drag`, `back`, `key`
      // and `restart`; `tap` and `screenshot` fail instead.
      if (hooks.tapAt) hooks.tapAt(static_cast<float>(l.numbers[1]), static_cast<float>(l.numbers[2]));
      return true;
    }
    if (cmd == "drag") {
      auto f = [&l](size_t i) { return static_cast<float>(l.numbers[i]); };
      if (hooks.drag) hooks.drag(f(1), f(2), f(3), f(4), f(5));
      return true;
    }
    if (cmd == "back") {
      if (hooks.back) hooks.back();
      return true;
    }
    if (cmd == "key") {
      if (hooks.key) hooks.key(w[1]);
      return true;
    }
    if (cmd == "pointer") {
      if (hooks.pointer) hooks.pointer(static_cast<float>(l.numbers[1]), static_cast<float>(l.numbers[2]));
      // Moving the pointer takes no frame, so the next command runs at once.
      continue;
    }
    if (cmd == "screenshot") {
      if (!hooks.screenshot || !hooks.screenshot(w[1], err)) {
        Fail(l, err.empty() ? "screenshots are not available" : err);
        return false;
      }
      continue;
    }
    if (cmd == "restart") {
      if (hooks.restart) hooks.restart();
      // pc_ is already past this line, so the script goes on after the restart and does not begin
      // again.
      return true;
    }
  }
  return false;
}

}  // namespace rt
