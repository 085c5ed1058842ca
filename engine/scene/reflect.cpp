#include "engine/scene/reflect.h"

#include <cfloat>
#include <cmath>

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

std::string JsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    default: return "something else";
  }
}

namespace {
bool FiniteFloat(const Json& j, float& out, FieldCtx& ctx) {
  double d = j.get<double>();
  if (!(std::fabs(d) <= FLT_MAX)) {
    ctx.Error(j.dump() + " is out of range for a float");
    return false;
  }
  out = static_cast<float>(d);
  return true;
}
}  // namespace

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
    ok = f->read(obj, it.value(), ctx) && ok;
  }
  ctx.where = base;
  if (ok)
    for (const auto& check : info.checks) {
      std::string why;
      if (!check(obj, why)) {
        ctx.Error(why);
        ok = false;
      }
    }
  return ok;
}

Component* FindComponentByType(GameObject* go, const std::string& typeName) {
  if (!go) return nullptr;
  for (auto& c : go->Components()) {
    if (c->IsDestroying()) continue;
    const TypeInfo* t = TypeRegistry::Get().Of(c.get());
    if (t && t->IsA(typeName)) return c.get();
  }
  return nullptr;
}

bool CallMethod(Component* c, const std::string& method, const Json& arg) {
  const TypeInfo* t = TypeRegistry::Get().Of(c);
  if (!t) return false;
  const MethodInfo* m = t->FindMethod(method);
  if (!m) return false;
  m->call(t->cast(c), arg);
  return true;
}

void SceneAction::InvokeWith(const Json& dynamicArg) const {
  // Copy: a handler may change the bindings (rare) or destroy this component.
  auto copy = bindings;
  for (auto& b : copy) {
    GameObject* go = b.target.Get();
    if (!go) continue;
    Component* c = b.component == "GameObject" ? nullptr : FindComponentByType(go, b.component);
    if (b.component == "GameObject") {
      const Json& a = b.arg.is_null() ? dynamicArg : b.arg;
      if (b.method == "SetActive") go->SetActive(a.is_boolean() ? a.get<bool>() : true);
      continue;
    }
    if (!c) continue;
    CallMethod(c, b.method, b.arg.is_null() ? dynamicArg : b.arg);
  }
  const_cast<Event<>&>(listeners).Invoke();
}

bool FieldIO<SceneAction>::Read(SceneAction& v, const Json& j, FieldCtx& ctx) {
  v.bindings.clear();
  if (j.is_null()) return true;
  if (!j.is_array()) {
    ctx.Error("expected a list of bindings, found " + JsonTypeName(j));
    return false;
  }
  v.bindings.resize(j.size());
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& b = j[i];
    std::string where = ctx.where + "[" + std::to_string(i) + "]";
    if (!b.is_object() || !b.contains("target") || !b.contains("method") || !b["target"].is_string() ||
        !b["method"].is_string()) {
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
    SceneAction::Binding* slot = &v.bindings[i];
    slot->component = comp;
    slot->method = method;
    slot->arg = arg;
    FieldCtx copy = ctx;
    copy.where = where;
    ctx.Defer([slot, path, comp, method, copy](std::string& err) {
      GameObject* go = copy.ResolvePath(path);
      if (!go) {
        err = copy.where + ": no object at '" + path + "'";
        return false;
      }
      slot->target = go;
      if (comp == "GameObject") {
        if (method != "SetActive") {
          err = copy.where + ": GameObject has only the operation SetActive";
          return false;
        }
        return true;
      }
      Component* c = comp.empty() ? nullptr : FindComponentByType(go, comp);
      if (comp.empty()) {
        // No component named: the first one with this operation.
        for (auto& cc : go->Components()) {
          const TypeInfo* t = TypeRegistry::Get().Of(cc.get());
          if (t && t->FindMethod(method)) {
            c = cc.get();
            slot->component = t->name;
            break;
          }
        }
        if (!c) {
          err = copy.where + ": no component on '" + path + "' has the operation '" + method + "'";
          return false;
        }
        return true;
      }
      if (!c) {
        err = copy.where + ": object '" + path + "' has no component " + comp;
        return false;
      }
      const TypeInfo* t = TypeRegistry::Get().Of(c);
      if (!t || !t->FindMethod(method)) {
        err = copy.where + ": " + comp + " has no operation '" + method + "'";
        return false;
      }
      return true;
    });
  }
  return ok;
}

}  // namespace rt
