/*
 * Turns JSON into C++ field values through registered type descriptions, and connects events to
 * component operations by name. ReadFields drives the loading: it finds each key's FieldInfo and
 * calls its reader, and the readers report through the shared FieldCtx and return false on bad
 * input. Whatever depends on other objects goes to ctx.Defer and is finished after the plain
 * values are read. A SceneAction follows the same two steps: Read stores its bindings as text, the
 * deferred step resolves them to a component and method, and InvokeWith uses that cached result,
 * resolving again when it has gone stale.
 */
#include "engine/scene/reflect.h"

#include <cfloat>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace rt {

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
  for (auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

// Looks no further than this type's own bases list and does not walk up into the bases' entries,
// so an indirect ancestor matches only if it is listed here by name.
bool TypeInfo::IsA(const std::string& typeName) const {
  if (name == typeName) return true;
  for (auto& b : bases)
    if (b == typeName) return true;
  return false;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry r;
  return r;
}

// A repeated name returns the entry already made, so a second call adds to the same description
// instead of replacing it. The TypeInfo sits behind a unique_ptr, so references handed out earlier
// stay valid as more types are added.
TypeInfo& TypeRegistry::Add(const std::string& name) {
  auto& slot = types_[name];
  if (!slot) {
    slot = std::make_unique<TypeInfo>();
    slot->name = name;
  }
  return *slot;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [k, v] : types_) out.push_back(k);
  return out;
}

// Takes 3 and 3.0 but refuses 3.5. The range of the final field type is not checked here, so the
// caller must do that before narrowing the result.
bool ReadWholeNumber(const Json& j, long double& out, FieldCtx& ctx) {
  if (!j.is_number()) {
    ctx.Error("expected a number, found " + JsonTypeName(j));
    return false;
  }
  // The unsigned test has to come first: the JSON library also counts unsigned values as integers,
  // and reading one above the int64 maximum as int64_t would turn it negative.
  if (j.is_number_unsigned()) out = static_cast<long double>(j.get<uint64_t>());
  else if (j.is_number_integer()) out = static_cast<long double>(j.get<int64_t>());
  else {
    out = j.get<double>();
    if (out != std::floor(out)) {
      ctx.Error("expected a whole number, found " + JsonDump(j));
      return false;
    }
  }
  return true;
}

bool ReadRealNumber(const Json& j, double& out, FieldCtx& ctx) {
  if (!j.is_number()) {
    ctx.Error("expected a number, found " + JsonTypeName(j));
    return false;
  }
  out = j.get<double>();
  return true;
}

// Accepts either the number or the exact name of an enum value, and a name yields its index in the
// list. With three names, 0 to 2 pass and 3 is refused. When names is null a string is refused as
// well, since there is nothing to match it against.
bool ReadEnumValue(const Json& j, const std::vector<std::string>* names, int& out, FieldCtx& ctx) {
  if (j.is_number_integer()) {
    // With names, an enum number must be one of them; without, it must fit an int.
    long long limit = names ? static_cast<long long>(names->size()) - 1 : std::numeric_limits<int>::max();
    long long lowest = names ? 0 : std::numeric_limits<int>::min();
    // Unsigned values are compared as uint64_t so that a huge one cannot wrap into range. The
    // limit >= 0 test covers an empty name list, where limit is -1 and the cast would make it
    // enormous.
    bool fits = j.is_number_unsigned() ? limit >= 0 && j.get<uint64_t>() <= static_cast<uint64_t>(limit)
                                       : j.get<int64_t>() >= lowest && j.get<int64_t>() <= limit;
    if (!fits) {
      ctx.Error("enum value " + JsonDump(j) + " is out of range" +
                (names ? " (0 to " + std::to_string(limit) + ")" : std::string()));
      return false;
    }
    out = static_cast<int>(j.get<int64_t>());
    return true;
  }
  if (j.is_string() && names) {
    const std::string& s = j.get_ref<const std::string&>();
    for (size_t i = 0; i < names->size(); ++i)
      if ((*names)[i] == s) {
        out = static_cast<int>(i);
        return true;
      }
    ctx.Error("unknown enum name '" + s + "'");
    return false;
  }
  ctx.Error("expected an enum value, found " + JsonTypeName(j));
  return false;
}

bool ReadListSize(const Json& j, size_t& n, FieldCtx& ctx) {
  if (!j.is_array()) {
    ctx.Error("expected a list, found " + JsonTypeName(j));
    return false;
  }
  n = j.size();
  return true;
}

const Json& ListItem(const Json& j, size_t i) { return j[i]; }

// Calls each for every entry even after one has failed, so a single load reports all the bad
// entries. While an entry is read, ctx.where carries its key, as in "base[key]", and it is put
// back before returning so later messages name the right place.
bool ReadMapEntries(const Json& j, FieldCtx& ctx,
                    const std::function<bool(const std::string& key, const Json& v)>& each) {
  if (!j.is_object()) {
    ctx.Error("expected a map (JSON object), found " + JsonTypeName(j));
    return false;
  }
  bool ok = true;
  std::string base = ctx.where;
  for (auto it = j.begin(); it != j.end(); ++it) {
    ctx.where = base + "[" + it.key() + "]";
    ok = each(it.key(), it.value()) && ok;
  }
  ctx.where = base;
  return ok;
}

// JSON object keys are text, so a map keyed by numbers needs them converted back. The key counts
// as a number only if the whole text parses and fits: "12" is read as 12, while "12a", an empty
// key or one too large for long long is passed on as a string.
bool ReadMapKey(const std::string& key, const std::function<bool(const Json& k)>& read) {
  long long n = 0;
  const char* end = key.data() + key.size();
  auto [p, ec] = std::from_chars(key.data(), end, n);
  if (ec == std::errc() && p == end) return read(Json(n));
  return read(Json(key));
}

bool ReadRecord(const TypeInfo& info, void* obj, const Json& j, FieldCtx& ctx) {
  if (!j.is_object()) {
    ctx.Error("expected a record (JSON object), found " + JsonTypeName(j));
    return false;
  }
  return ReadFields(info, obj, j, ctx);
}

// Null is a valid way to say "no object": it succeeds and leaves the path empty. The path is
// cleared first, so a failed read leaves no old value in it either.
bool ReadObjectPath(const Json& j, std::string& path, FieldCtx& ctx) {
  path.clear();
  if (j.is_null()) return true;
  if (!j.is_string()) {
    ctx.Error("expected an object path, found " + JsonTypeName(j));
    return false;
  }
  path = j.get<std::string>();
  return true;
}

bool FieldIO<bool>::Read(bool& v, const Json& j, FieldCtx& ctx) {
  if (!j.is_boolean()) {
    ctx.Error("expected true or false, found " + JsonTypeName(j));
    return false;
  }
  v = j.get<bool>();
  return true;
}

bool FieldIO<std::string>::Read(std::string& v, const Json& j, FieldCtx& ctx) {
  if (!j.is_string()) {
    ctx.Error("expected a string, found " + JsonTypeName(j));
    return false;
  }
  v = j.get<std::string>();
  return true;
}

bool FieldIO<Vec2>::Read(Vec2& v, const Json& j, FieldCtx& ctx) {
  float f[2] = {0, 0};
  if (!ReadFloats(j, f, 2, 2, ctx)) return false;
  v = {f[0], f[1]};
  return true;
}

// The third number is optional, and z stays at the 0 set above: [1, 2] gives (1, 2, 0). Reading
// into a local array first leaves v unchanged when the input is refused.
bool FieldIO<Vec3>::Read(Vec3& v, const Json& j, FieldCtx& ctx) {
  float f[3] = {0, 0, 0};
  if (!ReadFloats(j, f, 2, 3, ctx)) return false;
  v = {f[0], f[1], f[2]};
  return true;
}

bool FieldIO<Vec2i>::Read(Vec2i& v, const Json& j, FieldCtx& ctx) {
  float f[2] = {0, 0};
  if (!ReadFloats(j, f, 2, 2, ctx)) return false;
  // Converting a float past the int range is undefined: refuse it like an int field would.
  for (float x : f) {
    // The upper bound is strict because 2147483648.0f is 2^31, one past the largest int, and a
    // float cannot hold 2147483647 exactly. Writing the test as a negated range also refuses NaN,
    // which fails every comparison.
    if (!(x >= -2147483648.0f && x < 2147483648.0f)) {
      ctx.Error(JsonDump(j) + " is out of range for a whole-number pair");
      return false;
    }
  }
  v = {static_cast<int>(f[0]), static_cast<int>(f[1])};
  return true;
}

bool FieldIO<Rect>::Read(Rect& v, const Json& j, FieldCtx& ctx) {
  float f[4] = {0, 0, 0, 0};
  if (!ReadFloats(j, f, 4, 4, ctx)) return false;
  v = {f[0], f[1], f[2], f[3]};
  return true;
}

namespace {
bool FiniteFloat(const Json& j, float& out, FieldCtx& ctx) {
  double d = j.get<double>();
  // Tested as a double before the cast, since converting a value beyond the float range is
  // undefined. 1e300, for example, is a fine double but is refused here.
  if (!(std::fabs(d) <= FLT_MAX)) {
    ctx.Error(JsonDump(j) + " is out of range for a float");
    return false;
  }
  out = static_cast<float>(d);
  return true;
}
}  // namespace

// Reads a vector given as a list or as an object with the keys x, y, z and w. The caller must
// supply room for maxCount floats, already filled with defaults, because parts that are not given
// are left as they were. minCount applies to lists alone; an object needs just one known key, so
// {"y": 5} read into zeros gives (0, 5). A failure can leave out partly written, which is why the
// callers pass a temporary.
bool ReadFloats(const Json& j, float* out, int minCount, int maxCount, FieldCtx& ctx) {
  if (j.is_object()) {
    const char* keys[] = {"x", "y", "z", "w"};
    int n = 0;
    for (int i = 0; i < maxCount; ++i) {
      auto it = j.find(keys[i]);
      if (it == j.end()) continue;
      if (!it->is_number()) {
        ctx.Error(std::string("component '") + keys[i] + "' must be a number");
        return false;
      }
      if (!FiniteFloat(*it, out[i], ctx)) return false;
      ++n;
    }
    if (n < 1) {
      ctx.Error("expected a vector");
      return false;
    }
    return true;
  }
  if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > maxCount) {
    ctx.Error("expected a list of " + std::to_string(minCount) +
              (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers, found " + JsonTypeName(j));
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) {
      ctx.Error("expected numbers in the list");
      return false;
    }
    if (!FiniteFloat(j[i], out[i], ctx)) return false;
  }
  return true;
}

// Leaves out untouched unless the whole string is valid. The lengths 7 and 9 are '#' plus three or
// four pairs of hex digits, and with three the alpha keeps its preset 255. "#FF8000" gives 255,
// 128, 0, 255; its middle pair starts as 8, is shifted to 128, and then gains 0.
bool ParseHexColor(const std::string& s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    unsigned x = 0;
    for (int k = 0; k < 2; ++k) {
      char ch = s[1 + i * 2 + k];
      x <<= 4;
      if (ch >= '0' && ch <= '9') x |= ch - '0';
      else if (ch >= 'a' && ch <= 'f') x |= ch - 'a' + 10;
      else if (ch >= 'A' && ch <= 'F') x |= ch - 'A' + 10;
      else return false;
    }
    v[i] = x;
  }
  out = Color::FromRGBA8(v[0], v[1], v[2], v[3]);
  return true;
}

// A list holds three or four floats, and alpha stays 1 when it is left out.
bool FieldIO<Color>::Read(Color& v, const Json& j, FieldCtx& ctx) {
  if (j.is_string()) {
    if (ParseHexColor(j.get<std::string>(), v)) return true;
    ctx.Error("bad colour '" + j.get<std::string>() + "' (use #RRGGBB or #RRGGBBAA)");
    return false;
  }
  float f[4] = {1, 1, 1, 1};
  if (!ReadFloats(j, f, 3, 4, ctx)) return false;
  v = {f[0], f[1], f[2], f[3]};
  return true;
}

// Expects j to be an object; ReadRecord checks that before calling. skipKey lets a caller leave
// out one key that is not a field of the type. An unknown key is an error, but reading goes on so
// that the remaining keys are reported too.
bool ReadFields(const TypeInfo& info, void* obj, const Json& j, FieldCtx& ctx, const char* skipKey) {
  bool ok = true;
  std::string base = ctx.where;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (!key.empty() && key[0] == '_') continue;
    if (skipKey && key == skipKey) continue;
    ctx.where = base + "." + key;
    const FieldInfo* f = info.FindField(key);
    if (!f) {
      ctx.Error("unknown field (type " + info.name + " has no field '" + key + "')");
      ok = false;
      continue;
    }
    // The read stands before ok in the expression on purpose: the other way round, one failed
    // field would stop all later ones from being read.
    ok = f->read(obj, it.value(), ctx) && ok;
  }
  ctx.where = base;
  // The type's checks may compare several fields, so they run only once every given field has been
  // read without error.
  if (ok)
    for (const auto& check : info.checks) {
      std::string why;
      if (!check(obj, why)) {
        ctx.Error(why);
        ok = false;
      }
    }
  // These checks wait for the deferred step because they may look through references. The path is
  // copied since ctx.where will have moved on by then, and obj must stay alive at the same address
  // until the step has run.
  if (ok)
    for (const auto& check : info.linkedChecks) {
      std::string where = ctx.where;
      ctx.Defer([check, obj, where](std::string& err) {
        std::string why;
        if (check(obj, why)) return true;
        err = where + ": " + why;
        return false;
      });
    }
  return ok;
}

// Returns the first match in component order, and a base type's name also finds a derived
// component. Components being destroyed are passed over, so an event does not reach one on its way
// out.
Component* FindComponentByType(GameObject* go, const std::string& typeName) {
  if (!go) return nullptr;
  for (auto& c : go->Components()) {
    if (c->IsDestroying()) continue;
    const TypeInfo* t = TypeRegistry::Get().Of(c.get());
    if (t && t->IsA(typeName)) return c.get();
  }
  return nullptr;
}

bool CallMethod(Component* c, const std::string& method) { return CallMethod(c, method, Json()); }

// True means the method was found and called, not that it accepted the argument. An unregistered
// type or an unknown method name gives false and nothing is called.
bool CallMethod(Component* c, const std::string& method, const Json& arg) {
  const TypeInfo* t = TypeRegistry::Get().Of(c);
  if (!t) return false;
  const MethodInfo* m = t->FindMethod(method);
  if (!m) return false;
  m->call(t->cast(c), arg);
  return true;
}

// A null argument means "no fixed value", so InvokeWith hands this binding whatever the event
// passes.
void SceneAction::Bind(GameObject* target, std::string component, std::string method) {
  Bind(target, std::move(component), std::move(method), Json());
}

// Nothing is looked up or checked here. The first invoke resolves the names, and a binding that
// cannot be resolved then is skipped without a message.
void SceneAction::Bind(GameObject* target, std::string component, std::string method, const Json& arg) {
  Binding b;
  b.target = target;
  b.component = std::move(component);
  b.method = std::move(method);
  b.arg = arg;
  bindings.push_back(std::move(b));
}

// Caches the component, its type and its method together, and only on success, so a set resolved
// always comes with a matching type and method. "GameObject" is refused because it names the
// object itself, not a component, and callers handle it separately.
bool SceneAction::Resolve(Binding& b) {
  GameObject* go = b.target.Get();
  if (!go || b.component == "GameObject") return false;
  Component* c = nullptr;
  if (b.component.empty()) {
    // No component named: the first one with this operation.
    for (auto& cc : go->Components()) {
      const TypeInfo* t = TypeRegistry::Get().Of(cc.get());
      if (!cc->IsDestroying() && t && t->FindMethod(b.method)) {
        c = cc.get();
        // Pins the binding to the type found, so a later lookup searches for that type instead of
        // any component with the same operation.
        b.component = t->name;
        break;
      }
    }
  } else {
    c = FindComponentByType(go, b.component);
  }
  const TypeInfo* t = c ? TypeRegistry::Get().Of(c) : nullptr;
  const MethodInfo* m = t ? t->FindMethod(b.method) : nullptr;
  if (!m) return false;
  b.resolved = c;
  b.resolvedType = t;
  b.resolvedMethod = m;
  return true;
}

void SceneAction::Invoke() const { InvokeWith(Json()); }

// Runs the bindings in list order, then the listeners added from code. A binding's fixed argument
// wins over the event's value. Bindings whose target is gone or whose operation cannot be found
// are skipped, and the rest still run.
void SceneAction::InvokeWith(const Json& dynamicArg) const {
  // A local share of the flag stays readable even if a handler destroys this action, which the
  // member itself would not.
  std::shared_ptr<bool> alive = alive_;
  // By index: a handler may add bindings (rare); one that unloads this action's scene ends the loop.
  for (size_t i = 0; i < bindings.size() && *alive; ++i) {
    Binding& b = const_cast<Binding&>(bindings[i]);
    GameObject* go = b.target.Get();
    if (!go) continue;
    const Json& a = b.arg.IsNull() ? dynamicArg : b.arg.Get();
    if (b.component == "GameObject") {
      if (b.method == "SetActive") go->SetActive(a.is_boolean() ? a.get<bool>() : true);
      continue;
    }
    Component* c = b.resolved.Get();
    // The cached component is dropped once it is destroyed, on its way out, or no longer on the
    // current target, as happens when target is set to another object. Otherwise the call needs no
    // search by name.
    if (!c || c->IsDestroying() || c->gameObject() != go) {
      if (!Resolve(b)) continue;
      c = b.resolved.Get();
    }
    b.resolvedMethod->call(b.resolvedType->cast(c), a);
  }
  // listeners belongs to this action, so it may be touched only if no handler has ended it.
  if (*alive) const_cast<Event<>&>(listeners).Invoke();
}

namespace {

// A value of the kind an event passes, to try an operation's argument against.
Json SampleOf(EventArg kind) {
  switch (kind) {
    case EventArg::Int: return Json(0);
    case EventArg::Bool: return Json(false);
    case EventArg::Text: return Json("");
    case EventArg::Vector: return Json::array({0.0, 0.0, 0.0});
    case EventArg::None: break;
  }
  return Json();
}

const char* KindName(EventArg kind) {
  switch (kind) {
    case EventArg::Int: return "a whole number";
    case EventArg::Bool: return "true or false";
    case EventArg::Text: return "a string";
    case EventArg::Vector: return "a vector";
    case EventArg::None: break;
  }
  return "nothing";
}

// Whether operation `m` of `typeName` can be called by this binding: an
// operation without an argument takes no fixed one; one with an argument needs
// the fixed one or the event's value to convert to it.
bool CheckBindingArg(const std::string& typeName, const MethodInfo& m, const Json& arg, EventArg carries,
                     const FieldCtx& at, std::string& err) {
  std::string op = typeName + "." + m.name;
  if (!m.takesArg) {
    if (arg.is_null()) return true;
    err = at.where + ": " + op + " takes no argument, but the binding gives " + JsonDump(arg);
    return false;
  }
  const bool fixed = !arg.is_null();
  if (!fixed && carries == EventArg::None) {
    err = at.where + ": " + op + " takes an argument; give the binding an \"arg\"";
    return false;
  }
  std::string why;
  // The trial conversion runs on a copy of the context whose messages go into why, so they can be
  // quoted inside a fuller error instead of being reported on their own.
  FieldCtx probe = at;
  probe.load = nullptr;
  probe.sink = &why;
  if (m.checkArg(fixed ? arg : SampleOf(carries), probe)) return true;
  if (fixed)
    err = at.where + ": the argument " + JsonDump(arg) + " does not suit " + op + " (" + why + ")";
  else
    err = at.where + ": " + op + " cannot take what this event passes (" + KindName(carries) + "): " + why;
  return false;
}

}  // namespace

// Replaces the whole list, and null leaves it empty. The shape and names of each binding are
// checked now; the target, operation and argument are checked in the deferred step, since a path
// may name an object that has not been built yet.
bool FieldIO<SceneAction>::Read(SceneAction& v, const Json& j, FieldCtx& ctx) {
  v.bindings.clear();
  if (j.is_null()) return true;
  if (!j.is_array()) {
    ctx.Error("expected a list of bindings, found " + JsonTypeName(j));
    return false;
  }
  // Sized up front so that each binding sits at its index in the JSON. The deferred step relies on
  // this, and a malformed entry keeps its place as an empty binding.
  v.bindings.resize(j.size());
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& b = j[i];
    std::string where = ctx.where + "[" + std::to_string(i) + "]";
    if (!b.is_object() || !b.contains("target") || !b.contains("method") || !b["target"].is_string() ||
        !b["method"].is_string() || (b.contains("component") && !b["component"].is_string())) {
      // The error is raised on a copy that names the list entry, so the failure also has to be
      // marked on ctx itself.
      FieldCtx c2 = ctx;
      c2.where = where;
      c2.Error("a binding needs \"target\" (object path) and \"method\"; \"component\" and \"arg\" are optional");
      ctx.ok = false;
      ok = false;
      continue;
    }
    std::string path = b["target"].get<std::string>();
    std::string comp = b.value("component", std::string());
    std::string method = b["method"].get<std::string>();
    Json arg = b.contains("arg") ? b["arg"] : Json();
    SceneAction::Binding* first = &v.bindings[i];
    first->component = comp;
    first->method = method;
    first->arg = arg;
    EventArg carries = v.carries;
    FieldCtx copy = ctx;
    copy.where = where;
    // The list may be read again before the references resolve (a prefab's
    // event overridden by the placing scene): the binding is found again by
    // its place, and one that was replaced meanwhile is left alone.
    SceneAction* action = &v;
    // Captures copies of the values because j and ctx may be gone when this runs. The action is
    // held by plain pointer, so it must not move or die before then.
    ctx.Defer([action, i, path, comp, method, arg, carries, copy](std::string& err) {
      if (i >= action->bindings.size()) return true;
      SceneAction::Binding* slot = &action->bindings[i];
      // For example, if an override replaced "Open" with "Close" at index 0, the step queued for
      // "Open" stops here and the one queued for "Close" does the work.
      if (slot->method != method || slot->component != comp || slot->arg.Get() != arg) return true;
      GameObject* go = copy.ResolvePath(path);
      if (!go) {
        err = copy.where + ": no object at '" + path + "'";
        return false;
      }
      slot->target = go;
      // Resolve refuses this name, so the one supported operation is checked by hand. A fixed
      // argument must be true or false; without one, the event must pass a bool or nothing, so an
      // event carrying a whole number is refused.
      if (comp == "GameObject") {
        if (method != "SetActive") {
          err = copy.where + ": GameObject has only the operation SetActive";
          return false;
        }
        // SetActive with no value shows the object.
        bool fits = arg.is_null() ? carries == EventArg::None || carries == EventArg::Bool : arg.is_boolean();
        if (!fits) {
          err = copy.where + ": GameObject.SetActive takes true or false" +
                (arg.is_null() ? std::string(", and this event passes ") + KindName(carries)
                               : ", not " + JsonDump(arg));
          return false;
        }
        return true;
      }
      // Success also fills the binding's cache, so the first invoke can normally call straight
      // away.
      if (SceneAction::Resolve(*slot))
        return CheckBindingArg(slot->resolvedType->name, *slot->resolvedMethod, arg, carries, copy, err);
      // From here the binding has failed, and the rest just picks the most exact message: no
      // component offers the operation, the named component is absent, or it is there but lacks
      // the operation.
      Component* c = comp.empty() ? nullptr : FindComponentByType(go, comp);
      if (comp.empty()) {
        err = copy.where + ": no component on '" + path + "' has the operation '" + method + "'";
        return false;
      }
      if (!c) {
        err = copy.where + ": object '" + path + "' has no component " + comp;
        return false;
      }
      err = copy.where + ": " + comp + " has no operation '" + method + "'";
      return false;
    });
  }
  return ok;
}

}  // namespace rt
