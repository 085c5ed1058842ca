/*
 * Turns JSON text into animator controllers and keeps the loaded ones by name. Load normalises the
 * name, looks in the cache, and otherwise reads the file and hands its text to Parse, which fills
 * a controller through a Reader. Parameters and states are read before the default state and the
 * transitions, because those refer to them by index. Mistakes are collected as messages rather
 * than thrown, and reading goes on past them where it can, so one pass reports many. A controller
 * field in other JSON data ends up in Load as well.
 */
#include "engine/anim/anim_controller.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/scene/loader.h"

namespace rt {

namespace {

// Expects j to be an integer already. Unsigned values are tested on their own because reading them
// as int64_t could wrap: 18446744073709551615 would turn into -1 and seem to fit.
bool FitsInt(const Json& j) {
  if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  return j.get<int64_t>() >= std::numeric_limits<int>::min() && j.get<int64_t>() <= std::numeric_limits<int>::max();
}

// Holds the file name and the error list for one parse. Error only records and returns, so each
// read method decides itself whether to drop the item, keep it with defaults or go on.
class Reader {
 public:
  Reader(const std::string& file, std::vector<std::string>* errors) : file_(file), errors_(errors) {}

  // Without a list the message is dropped, but the reader still counts as failed.
  void Error(const std::string& where, const std::string& msg) {
    ok_ = false;
    if (errors_) errors_->push_back(file_ + ": " + where + ": " + msg);
  }
  bool Ok() const { return ok_; }

  // Reports keys outside `known` (comments start with '_').
  void CheckKeys(const Json& j, std::initializer_list<const char*> known, const std::string& where) {
    // j must be an object, since key() throws for other kinds of JSON; the callers test that
    // first. An unknown key is only reported and does not stop the item from being read.
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      if (!k.empty() && k[0] == '_') continue;
      bool found = false;
      for (const char* n : known) found = found || k == n;
      if (!found) Error(where, "unknown key '" + k + "'");
    }
  }

  // Accepts the short form "speed": "float" and the long form "speed": {"type": "float",
  // "default": 2}; typeJ and defJ point at the right parts so that both share the code below. A
  // faulty parameter is left out and the next one is read.
  void ReadParams(const Json& j, AnimatorController& c) {
    if (!j.is_object()) {
      Error("parameters", "expected an object of name -> type, found " + JsonTypeName(j));
      return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::string where = "parameters." + it.key();
      if (!it.key().empty() && it.key()[0] == '_') continue;
      const Json& v = it.value();
      const Json* typeJ = &v;
      const Json* defJ = nullptr;
      if (v.is_object()) {
        CheckKeys(v, {"type", "default"}, where);
        if (!v.contains("type")) {
          Error(where, "a parameter needs a \"type\"");
          continue;
        }
        typeJ = &v["type"];
        if (v.contains("default")) defJ = &v["default"];
      }
      if (!typeJ->is_string()) {
        Error(where, "expected a type name (bool, int, float, trigger), found " + JsonTypeName(*typeJ));
        continue;
      }
      std::string t = typeJ->get<std::string>();
      AnimParam p;
      p.name = it.key();
      if (t == "bool") p.type = AnimParamType::Bool;
      else if (t == "int") p.type = AnimParamType::Int;
      else if (t == "float") p.type = AnimParamType::Float;
      else if (t == "trigger") p.type = AnimParamType::Trigger;
      else {
        Error(where, "unknown parameter type '" + t + "' (bool, int, float, trigger)");
        continue;
      }
      if (defJ) {
        bool good = true;
        switch (p.type) {
          case AnimParamType::Bool:
          case AnimParamType::Trigger:
            good = defJ->is_boolean();
            if (good) p.defaultValue.b = defJ->get<bool>();
            break;
          case AnimParamType::Int:
            // 3 is accepted and 3.0 is not, as JSON keeps the latter as a floating-point number.
            // The integer test has to come before FitsInt.
            good = defJ->is_number_integer() && FitsInt(*defJ);
            if (good) p.defaultValue.i = static_cast<int>(defJ->get<int64_t>());
            break;
          case AnimParamType::Float:
            // The range is checked as a double, because converting a double beyond FLT_MAX to
            // float is undefined.
            good = defJ->is_number() && std::fabs(defJ->get<double>()) <= FLT_MAX;
            if (good) p.defaultValue.f = static_cast<float>(defJ->get<double>());
            break;
        }
        // A bad default drops the whole parameter, so conditions that name it are reported too.
        if (!good) {
          Error(where + ".default", "does not match the type " + t + ", found " + JsonTypeName(*defJ));
          continue;
        }
      }
      c.params.push_back(std::move(p));
    }
  }

  // Without an object, a name, or a name of its own the state is dropped. Faults in the other
  // fields are reported and the field keeps its initial value.
  void ReadState(const Json& j, const std::string& where, AnimatorController& c) {
    if (!j.is_object()) {
      Error(where, "expected a state object, found " + JsonTypeName(j));
      return;
    }
    AnimState s;
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
      Error(where, "a state needs a \"name\"");
      return;
    }
    s.name = j["name"].get<std::string>();
    std::string w = where + " (" + s.name + ")";
    CheckKeys(j, {"name", "frames", "fps", "loop", "speed", "events"}, w);
    // Names must be unique because transitions find states by name; the first one stays.
    if (c.FindState(s.name) >= 0) {
      Error(w, "a state of this name exists already");
      return;
    }
    if (auto it = j.find("frames"); it != j.end()) {
      if (!it->is_array()) {
        Error(w + ".frames", "expected a list of sprite names, found " + JsonTypeName(*it));
      } else {
        // A bad entry is left out and later frames move down. If the second of four names is bad,
        // three remain, and an event on frame 3 is then out of range.
        for (size_t i = 0; i < it->size(); ++i) {
          const Json& f = (*it)[i];
          if (!f.is_string() || f.get<std::string>().empty())
            Error(w + ".frames[" + std::to_string(i) + "]", "expected a sprite name, found " + JsonTypeName(f));
          else s.frames.push_back(f.get<std::string>());
        }
      }
    }
    // A state shows its frames: one with none would draw nothing and divide by zero frames.
    if (s.frames.empty()) Error(w + ".frames", "a state needs at least one frame");
    if (auto it = j.find("fps"); it != j.end()) {
      // The comparisons are written negated so that a NaN would fail too. 0 is refused here, while
      // "speed" below allows it.
      if (!it->is_number() || !(it->get<double>() > 0) || !(it->get<double>() <= 1000))
        Error(w + ".fps", "expected a frame rate above 0 and up to 1000");
      else s.fps = static_cast<float>(it->get<double>());
    }
    if (auto it = j.find("loop"); it != j.end()) {
      if (!it->is_boolean()) Error(w + ".loop", "expected true or false, found " + JsonTypeName(*it));
      else s.loop = it->get<bool>();
    }
    if (auto it = j.find("speed"); it != j.end()) {
      if (!it->is_number() || !(it->get<double>() >= 0) || !(it->get<double>() <= 1000))
        Error(w + ".speed", "expected a speed from 0 to 1000");
      else s.speed = static_cast<float>(it->get<double>());
    }
    // Must come after the frames, since ReadEvent checks frame numbers against s.frames.
    if (auto it = j.find("events"); it != j.end()) {
      if (!it->is_array()) {
        Error(w + ".events", "expected a list, found " + JsonTypeName(*it));
      } else {
        for (size_t i = 0; i < it->size(); ++i) ReadEvent((*it)[i], w + ".events[" + std::to_string(i) + "]", s);
      }
    }
    // Added even when some fields were reported, so transitions naming this state still resolve
    // and cause no further errors.
    c.states.push_back(std::move(s));
  }

  // Adds the event to s only if all its parts are good; the first fault ends the reading of this
  // event.
  void ReadEvent(const Json& j, const std::string& where, AnimState& s) {
    if (!j.is_object()) {
      Error(where, "expected an event object, found " + JsonTypeName(j));
      return;
    }
    CheckKeys(j, {"frame", "call", "arg", "component"}, where);
    AnimEvent e;
    auto f = j.find("frame");
    int frames = static_cast<int>(s.frames.size());
    if (f == j.end() || !f->is_number_integer() || !FitsInt(*f)) {
      Error(where, "an event needs a whole \"frame\" number");
      return;
    }
    e.frame = static_cast<int>(f->get<int64_t>());
    // Four frames allow 0 to 3. With no frames at all, max() still lets frame 0 pass, so the
    // missing frames, already reported, cause no second error for it.
    if (e.frame < 0 || e.frame >= std::max(frames, 1)) {
      Error(where + ".frame", "frame " + std::to_string(e.frame) + " is outside the state's " +
                                  std::to_string(frames) + " frames");
      return;
    }
    auto c = j.find("call");
    if (c == j.end() || !c->is_string() || c->get<std::string>().empty()) {
      Error(where, "an event needs the name of the operation to \"call\"");
      return;
    }
    e.call = c->get<std::string>();
    // Kept as JSON of whatever type; nothing is checked here.
    if (auto a = j.find("arg"); a != j.end()) e.arg = *a;
    if (auto k = j.find("component"); k != j.end()) {
      if (!k->is_string()) {
        Error(where + ".component", "expected a component type name, found " + JsonTypeName(*k));
        return;
      }
      e.component = k->get<std::string>();
    }
    s.events.push_back(std::move(e));
  }

  // Reads either a name, as "open" or "!open", or a triple such as ["speed", ">", 0.5]. out may be
  // half filled when this returns false, so use it only after true. The parameters must have been
  // read, since out.param is an index into c.params.
  bool ReadCondition(const Json& j, const std::string& where, const AnimatorController& c, AnimCondition& out) {
    if (j.is_string()) {
      std::string n = j.get<std::string>();
      bool neg = !n.empty() && n[0] == '!';
      if (neg) n.erase(0, 1);
      out.param = c.FindParam(n);
      if (out.param < 0) {
        Error(where, "no parameter '" + n + "'");
        return false;
      }
      AnimParamType t = c.params[out.param].type;
      if (t != AnimParamType::Bool && t != AnimParamType::Trigger) {
        Error(where, "'" + n + "' is a number: compare it, as [\"" + n + "\", \"==\", 1]");
        return false;
      }
      if (neg && t == AnimParamType::Trigger) {
        Error(where, "a trigger cannot be tested for false");
        return false;
      }
      out.op = neg ? AnimCondition::Op::IsFalse : AnimCondition::Op::IsTrue;
      return true;
    }
    // The size is tested before the elements, because indexing a const array past its end is
    // undefined.
    if (!j.is_array() || j.size() != 3 || !j[0].is_string() || !j[1].is_string()) {
      Error(where, "expected a parameter name or [name, op, value]");
      return false;
    }
    std::string n = j[0].get<std::string>(), op = j[1].get<std::string>();
    out.param = c.FindParam(n);
    if (out.param < 0) {
      Error(where, "no parameter '" + n + "'");
      return false;
    }
    AnimParamType t = c.params[out.param].type;
    const Json& v = j[2];
    if (t == AnimParamType::Trigger) {
      Error(where, "a trigger is tested by its name alone");
      return false;
    }
    if (t == AnimParamType::Bool) {
      if (!v.is_boolean() || (op != "==" && op != "!=")) {
        Error(where, "a bool is compared with \"==\" or \"!=\" and true or false");
        return false;
      }
      // Folds operator and value into one wanted state: ["open", "!=", true] compares true with
      // false and gives IsFalse, while ["open", "!=", false] gives IsTrue.
      bool want = v.get<bool>() == (op == "==");
      out.op = want ? AnimCondition::Op::IsTrue : AnimCondition::Op::IsFalse;
      return true;
    }
    // An int parameter takes 2 but not 2.0; a float parameter takes both.
    if (!v.is_number() || (t == AnimParamType::Int && !v.is_number_integer())) {
      Error(where, std::string("expected ") + (t == AnimParamType::Int ? "a whole number" : "a number") +
                       " to compare with, found " + JsonTypeName(v));
      return false;
    }
    if (!(std::fabs(v.get<double>()) <= FLT_MAX)) {
      Error(where, v.dump() + " is out of range");
      return false;
    }
    out.value = static_cast<float>(v.get<double>());
    if (op == "==") out.op = AnimCondition::Op::Equals;
    else if (op == "!=") out.op = AnimCondition::Op::NotEquals;
    else if (op == ">") out.op = AnimCondition::Op::Greater;
    else if (op == "<") out.op = AnimCondition::Op::Less;
    else {
      Error(where, "unknown comparison '" + op + "' (==, !=, >, <)");
      return false;
    }
    return true;
  }

  // Unlike a state, a transition is kept only if every part was read well. Reading goes on after a
  // fault so that the other parts are reported in the same pass.
  void ReadTransition(const Json& j, const std::string& where, AnimatorController& c) {
    if (!j.is_object()) {
      Error(where, "expected a transition object, found " + JsonTypeName(j));
      return;
    }
    CheckKeys(j, {"from", "to", "when", "exitTime", "toSelf"}, where);
    AnimTransition t;
    // Looks up the state named under key and stores its index in out. "*" has to be handled before
    // the lookup: it stores -1 as a valid answer, while -1 from FindState means the name is
    // missing.
    auto state = [&](const char* key, bool allowAny, int& out) {
      auto it = j.find(key);
      if (it == j.end() || !it->is_string()) {
        Error(where, std::string("a transition needs \"") + key + "\" (a state name" + (allowAny ? " or \"*\")" : ")"));
        return false;
      }
      std::string n = it->get<std::string>();
      if (allowAny && n == "*") {
        out = -1;
        return true;
      }
      out = c.FindState(n);
      if (out < 0) {
        Error(where + "." + key, "no state '" + n + "'");
        return false;
      }
      return true;
    };
    bool good = state("from", true, t.from);
    // The call stands left of && so that "to" is checked even when "from" has failed.
    good = state("to", false, t.to) && good;
    if (auto it = j.find("when"); it != j.end()) {
      if (!it->is_array()) {
        Error(where + ".when", "expected a list of conditions, found " + JsonTypeName(*it));
        good = false;
      } else {
        for (size_t i = 0; i < it->size(); ++i) {
          AnimCondition cond;
          if (ReadCondition((*it)[i], where + ".when[" + std::to_string(i) + "]", c, cond)) t.conditions.push_back(cond);
          else good = false;
        }
      }
    }
    if (auto it = j.find("exitTime"); it != j.end()) {
      if (!it->is_number() || !(it->get<double>() >= 0) || !(it->get<double>() <= 1e6)) {
        Error(where + ".exitTime", "expected a normalised time of 0 or more");
        good = false;
      } else {
        t.exitTime = static_cast<float>(it->get<double>());
      }
    }
    if (auto it = j.find("toSelf"); it != j.end()) {
      if (!it->is_boolean()) {
        Error(where + ".toSelf", "expected true or false");
        good = false;
      } else {
        t.toSelf = it->get<bool>();
      }
    }
    // Tested only while all else is good: a rejected condition also leaves the list empty, and
    // this message would then mislead.
    if (good && t.conditions.empty() && !t.exitTime) {
      Error(where, "a transition needs conditions (\"when\") or an \"exitTime\"");
      good = false;
    }
    if (good) c.transitions.push_back(std::move(t));
  }

 private:
  std::string file_;
  // Belongs to the caller, may be null, and must outlive the reader.
  std::vector<std::string>* errors_;
  bool ok_ = true;
};

// Brings the spellings of a name to one cache key: "anim/hero.json", "hero.json" and "hero" all
// give "hero". A bare ".json" is left as it is, so the suffix rule never yields an empty key.
std::string AssetKey(std::string name) {
  if (name.rfind("anim/", 0) == 0) name.erase(0, 5);
  if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) name.resize(name.size() - 5);
  return name;
}

// Allocated once and never freed, so it can still be used while other static objects are destroyed
// at exit.
std::map<std::string, AnimControllerRef>& Cache() {
  static auto* c = new std::map<std::string, AnimControllerRef>();
  return *c;
}

}  // namespace

// Returns the first match or -1. Transitions and defaultState store these indices, so the order of
// states must not change after parsing.
int AnimatorController::FindState(const std::string& n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

// Same search for parameters; conditions keep the index, so their order must stay fixed as well.
int AnimatorController::FindParam(const std::string& n) const {
  for (size_t i = 0; i < params.size(); ++i)
    if (params[i].name == n) return static_cast<int>(i);
  return -1;
}

// Returns null only for unreadable JSON, a top level that is no object, or no usable state.
// Otherwise the controller holds what could be read, so a non-null result does not mean there were
// no errors; look at the list for that.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& text, const std::string& file,
                                                                    std::vector<std::string>* errors) {
  Reader r(file, errors);
  Json j;
  std::string why;
  if (!ParseAssetJson(text, j, why)) {
    // "line L, column C: what" -> place and message.
    size_t cut = why.rfind("line ", 0) == 0 ? why.find(": ") : std::string::npos;
    // The + 2 skips the ": " between place and message. Text without a leading place is reported
    // whole under "JSON".
    if (cut == std::string::npos) r.Error("JSON", why);
    else r.Error(why.substr(0, cut), why.substr(cut + 2));
    return nullptr;
  }
  if (!j.is_object()) {
    r.Error("top level", "expected an object, found " + JsonTypeName(j));
    return nullptr;
  }
  r.CheckKeys(j, {"format", "parameters", "default", "states", "transitions"}, "top level");
  // A missing "format" is accepted. A wrong one is reported, but reading continues.
  if (auto f = j.find("format"); f != j.end() && (!f->is_number_integer() || *f != 1))
    r.Error("format", "unsupported format (this build reads format 1)");

  auto c = std::make_shared<AnimatorController>();
  c->file = file;
  if (auto p = j.find("parameters"); p != j.end()) r.ReadParams(*p, *c);
  auto s = j.find("states");
  if (s == j.end() || !s->is_array()) {
    r.Error("states", "expected a list of states");
  } else {
    for (size_t i = 0; i < s->size(); ++i) r.ReadState((*s)[i], "states[" + std::to_string(i) + "]", *c);
  }
  if (c->states.empty()) {
    r.Error("states", "the controller has no usable state");
    return nullptr;
  }
  // An unknown default is reported and defaultState keeps its initial value.
  if (auto d = j.find("default"); d != j.end()) {
    int idx = d->is_string() ? c->FindState(d->get<std::string>()) : -1;
    if (idx < 0) r.Error("default", "no state " + (d->is_string() ? "'" + d->get<std::string>() + "'" : d->dump()));
    else c->defaultState = idx;
  }
  if (auto t = j.find("transitions"); t != j.end()) {
    if (!t->is_array()) r.Error("transitions", "expected a list, found " + JsonTypeName(*t));
    else
      for (size_t i = 0; i < t->size(); ++i) r.ReadTransition((*t)[i], "transitions[" + std::to_string(i) + "]", *c);
  }
  return c;
}

// Errors found while reading go to the log, and to the caller's list if there is one. A controller
// that parsed with errors is still returned and cached.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name,
                                                                   std::vector<std::string>* errors) {
  std::string key = AssetKey(name);
  std::string file = "anim/" + key + ".json";
  auto& cache = Cache();
  // A null entry records an earlier failure: the file is not read again, and the caller gets one
  // short message in place of the details logged the first time.
  if (auto it = cache.find(key); it != cache.end()) {
    if (!it->second && errors) errors->push_back(file + ": could not be loaded (see the log)");
    return it->second;
  }
  std::vector<std::string> errs;
  AnimControllerRef c;
  if (auto text = assets::Read(file)) {
    auto parsed = Parse(*text, file, &errs);
    if (parsed) {
      // Parse returns a pointer to const, so the name is set on a copy.
      auto named = std::make_shared<AnimatorController>(*parsed);
      named->name = key;
      c = named;
    }
  } else {
    errs.push_back(file + ": file not found");
  }
  for (auto& e : errs) LogError("{}", e);
  if (errors) errors->insert(errors->end(), errs.begin(), errs.end());
  // Stores failures too, as null, so a broken file is read and logged once until ClearCache.
  cache[key] = c;
  return c;
}

// Controllers already handed out live on through their shared pointers; the next Load of the same
// name builds a new object.
void AnimatorController::ClearCache() { Cache().clear(); }

// Null and the empty string are valid and mean no controller. v is reset first, so each failure
// leaves it null rather than holding the old controller.
bool FieldIO<AnimControllerRef>::Read(AnimControllerRef& v, const Json& j, FieldCtx& ctx) {
  v = nullptr;
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
  if (!j.is_string()) {
    ctx.Error("expected an animation controller name, found " + JsonTypeName(j));
    return false;
  }
  std::vector<std::string> errs;
  v = AnimatorController::Load(j.get<std::string>(), &errs);
  if (!v) {
    // Passes on only the first message, as Load has logged them all when it first read the file.
    ctx.Error("animation controller '" + j.get<std::string>() + "': " + (errs.empty() ? "not loaded" : errs.front()));
    return false;
  }
  return true;
}

}  // namespace rt
