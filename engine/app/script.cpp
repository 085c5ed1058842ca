#include "engine/app/script.h"

#include <deque>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/view.h"
#include "engine/scene/world.h"

namespace rt {

namespace {
std::map<std::string, ScriptRunner::Check>& Checks() {
  static std::map<std::string, ScriptRunner::Check> c;
  return c;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

bool ToFloat(const std::string& s, float& f) {
  try {
    size_t n = 0;
    f = std::stof(s, &n);
    return n == s.size();
  } catch (...) {
    return false;
  }
}

// Text after the first `skip` words, spaces kept.
std::string Rest(const std::string& line, size_t skip) {
  size_t i = 0;
  for (size_t w = 0; w < skip; ++w) {
    while (i < line.size() && line[i] == ' ') ++i;
    while (i < line.size() && line[i] != ' ') ++i;
  }
  while (i < line.size() && line[i] == ' ') ++i;
  return line.substr(i);
}
}  // namespace

void ScriptRunner::AddCheck(const std::string& word, Check check) { Checks()[word] = std::move(check); }

bool ScriptRunner::Load(const std::string& file, std::string& error) {
  std::optional<std::string> text = ReadFile(file);
  if (!text) {
    error = file + ": cannot open the script";
    return false;
  }
  return LoadText(*text, file, error);
}

bool ScriptRunner::LoadText(const std::string& text, const std::string& file, std::string& error) {
  lines_.clear();
  pc_ = 0;
  return Append(text, file, 0, error);
}

// `include FILE` pastes another script in place; its path is relative to the
// including script. Nesting is bounded so that a cycle is an error, not a hang.
bool ScriptRunner::Append(const std::string& text, const std::string& file, int depth, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  static const std::map<std::string, std::pair<int, int>> arity = {
      {"wait", {1, 1}}, {"frames", {1, 1}}, {"tap", {1, 1}}, {"tap-ui", {1, 1}}, {"tap-at", {2, 2}},
      {"drag", {5, 5}}, {"back", {0, 0}}, {"screenshot", {1, 1}}, {"expect", {1, 99}}, {"wait-until", {2, 99}},
      {"restart", {0, 0}}, {"log", {0, 99}}, {"monkey", {2, 99}}, {"include", {1, 1}}};
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string trimmed = line.substr(0, line.find('#') == 0 ? 0 : std::string::npos);
    auto words = Split(trimmed);
    if (words.empty()) continue;
    auto it = arity.find(words[0]);
    std::string where = file + ":" + std::to_string(n) + ": ";
    if (it == arity.end()) {
      error = where + "unknown command '" + words[0] + "'";
      return false;
    }
    int args = static_cast<int>(words.size()) - 1;
    if (args < it->second.first || args > it->second.second) {
      error = where + "'" + words[0] + "' takes " + std::to_string(it->second.first) +
              (it->second.first == it->second.second ? "" : " or more") + " argument(s)";
      return false;
    }
    if (words[0] == "wait" || words[0] == "frames" || words[0] == "tap-at" || words[0] == "drag") {
      for (size_t i = 1; i < words.size(); ++i) {
        float f;
        if (!ToFloat(words[i], f)) {
          error = where + "'" + words[i] + "' is not a number";
          return false;
        }
      }
    }
    if (words[0] == "monkey") {
      float f;
      if (!ToFloat(words[1], f) || f < 0) {
        error = where + "'" + words[1] + "' is not a number of seconds";
        return false;
      }
      if (words[2].find_first_not_of("0123456789") != std::string::npos || words[2].size() > 19) {
        error = where + "'" + words[2] + "' is not a seed (a whole number)";
        return false;
      }
    }
    if (words[0] == "include") {
      if (depth >= 8) {
        error = where + "includes nest deeper than 8 (a cycle?)";
        return false;
      }
      size_t slash = file.find_last_of('/');
      std::string path = words[1][0] == '/' || slash == std::string::npos ? words[1] : file.substr(0, slash + 1) + words[1];
      std::optional<std::string> inc = ReadFile(path);
      if (!inc) {
        error = where + "cannot open the included script '" + path + "'";
        return false;
      }
      if (!Append(*inc, path, depth + 1, error)) return false;
      continue;
    }
    lines_.push_back({file, n, trimmed, words});
  }
  return true;
}

// The random player: where it is in its span, its own random source (so the
// game's draws do not change its moves), and what it did last, for the report.
struct ScriptRunner::Monkey {
  double end = 0;
  double nextAction = 0;
  Random rng;
  int errorsAtStart = 0;
  int taps = 0, drags = 0, backs = 0, restarts = 0;
  bool restartPending = false;
  std::deque<std::string> recent;
};

bool ScriptRunner::TakeQuitAsRestart() {
  if (!monkey_) return false;
  monkey_->restartPending = true;
  return true;
}

bool ScriptRunner::StepMonkey(const ScriptLine& l, double now) {
  const auto& w = l.words;
  if (!monkey_) {
    monkey_ = std::make_shared<Monkey>();
    monkey_->end = now + std::stod(w[1]);
    monkey_->nextAction = now;
    monkey_->rng.Seed(std::stoull(w[2]));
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
    std::string msg = fmt::format("an error line was logged at {:.2f} s (see the log above){}", now, recent());
    monkey_.reset();
    Fail(l, msg);
    return false;
  }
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
  auto point = [&m] { return Vec2{m.rng.Range(0.0f, kPlayWidth - 0.01f), m.rng.Range(0.0f, kPlayHeight - 0.01f)}; };
  float r = m.rng.Value();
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

void ScriptRunner::Fail(const ScriptLine& l, const std::string& msg) {
  failed_ = true;
  failure_ = l.file + ":" + std::to_string(l.number) + ": " + l.text + "\n  " + msg;
  pc_ = lines_.size();
}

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
    if (!g) return "no object at '" + w[1] + "'";
    bool want = what == "active";
    if (g->ActiveInHierarchy() == want) return std::nullopt;
    return std::string("'") + w[1] + "' is " + (g->ActiveInHierarchy() ? "active" : "inactive");
  }
  if (what == "store") {
    if (w.size() < 3) return "expect store KEY VALUE";
    if (!hooks.storeValue) return "no save store in this run";
    auto v = hooks.storeValue(w[1]);
    if (!v) return "key '" + w[1] + "' is not stored";
    if (*v == w[2]) return std::nullopt;
    return "'" + w[1] + "' holds '" + *v + "'";
  }
  auto it = Checks().find(what);
  if (it == Checks().end()) return "unknown expectation '" + what + "'";
  return it->second(std::vector<std::string>(w.begin() + 1, w.end()));
}

bool ScriptRunner::Step(double now) {
  while (pc_ < lines_.size()) {
    const ScriptLine& l = lines_[pc_];
    const auto& w = l.words;
    const std::string& cmd = w[0];
    if (cmd == "wait") {
      if (waitUntil_ < 0) waitUntil_ = now + std::stod(w[1]);
      if (now + 1e-9 < waitUntil_) return true;
      waitUntil_ = -1;
      ++pc_;
      continue;
    }
    if (cmd == "frames") {
      if (waitFrames_ == 0) waitFrames_ = std::max(1, std::stoi(w[1]));
      if (--waitFrames_ > 0) return true;
      ++pc_;
      return true;  // the frames pass before the next command
    }
    if (cmd == "monkey") {
      if (StepMonkey(l, now)) {
        ++pc_;
        continue;
      }
      return !failed_;
    }
    if (cmd == "wait-until") {
      // wait-until <expectation words...> <seconds>
      std::vector<std::string> ew(w.begin() + 1, w.end() - 1);
      float limit = 0;
      if (!ToFloat(w.back(), limit)) {
        Fail(l, "the last word must be the time limit in seconds");
        return false;
      }
      if (pollDeadline_ < 0) pollDeadline_ = now + limit;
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
    ++pc_;
    if (cmd == "expect") {
      // expect text PATH TEXT...: TEXT keeps its spaces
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
    std::string err;
    if (cmd == "tap" || cmd == "tap-ui") {
      if (!hooks.tapPath || !hooks.tapPath(w[1], err)) {
        Fail(l, err.empty() ? "cannot tap here" : err);
        return false;
      }
      return true;  // one action a frame
    }
    if (cmd == "tap-at") {
      if (hooks.tapAt) hooks.tapAt(std::stof(w[1]), std::stof(w[2]));
      return true;
    }
    if (cmd == "drag") {
      if (hooks.drag) hooks.drag(std::stof(w[1]), std::stof(w[2]), std::stof(w[3]), std::stof(w[4]), std::stof(w[5]));
      return true;
    }
    if (cmd == "back") {
      if (hooks.back) hooks.back();
      return true;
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
      return true;
    }
  }
  return false;
}

}  // namespace rt
