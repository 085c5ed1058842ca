#pragma once
// Reflection: component types register their editor fields and callable
// operations, so scene files can fill fields by name and bind events.
//
//   class Door : public rt::Component {
//     RT_COMPONENT(Door)
//    public:
//     bool isOpen = false;
//     rt::Ref<rt::GameObject> lid;
//     void Open();
//   };
//   // door.cpp
//   RT_REGISTER(Door) {
//     RT_FIELD(isOpen);
//     RT_FIELD(lid);
//     RT_METHOD(Open);
//   }
//
// A field whose scene name differs from the member keeps the long form,
// b.Field("name", &Door::member); a derived type starts with b.Base<Parent>().
// This header declares JSON only: code that builds or reads JSON values
// includes <nlohmann/json.hpp> itself.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/json_value.h"

namespace rt {

class LoadContext;

// Old object -> copy, used to point references inside a copied subtree at the copies.
struct RemapTable {
  std::unordered_map<const Object*, Object*> map;
  Object* Find(const Object* o) const {
    auto it = map.find(o);
    return it == map.end() ? nullptr : it->second;
  }
};

// Where a field is being read, for error messages and deferred reference resolution.
struct FieldCtx {
  LoadContext* load = nullptr;  // null when reading outside a scene load
  GameObject* self = nullptr;   // the object that owns the component
  std::string where;            // "file: Object/Path: Type.field"
  bool ok = true;
  // When set, errors are written here instead of reported (trial reads).
  std::string* sink = nullptr;
  void Error(const std::string& msg);
  // Runs after every object of the load exists; return false with `err` set to fail the load.
  void Defer(std::function<bool(std::string& err)> fn);
  // Finds an object by a reference path: "A/B" (scene, then every loaded scene),
  // "./A" or "../A" (relative to `self`), "~/A" (relative to the prefab instance root).
  GameObject* ResolvePath(const std::string& path) const;
};

// How one field type is read from scene data. Specialise for new field types.
template <typename T, typename Enable = void>
struct FieldIO;

// Optional enum names: specialise to let scene files write enums as names.
template <typename E>
struct EnumNames {
  static const std::vector<std::string>* Get() { return nullptr; }
};
#define RT_ENUM_NAMES(E, ...)                                                        \
  template <>                                                                        \
  struct rt::EnumNames<E> {                                                          \
    static const std::vector<std::string>* Get() {                                   \
      static const std::vector<std::string> n = {__VA_ARGS__};                        \
      return &n;                                                                     \
    }                                                                                \
  };

struct FieldInfo {
  std::string name;
  std::function<bool(void* obj, const Json& j, FieldCtx& ctx)> read;
  std::function<void(void* dst, const void* src)> copy;
  std::function<void(void* obj, const RemapTable& t)> remap;
};

struct MethodInfo {
  std::string name;
  bool takesArg = false;
  // Whether `arg` converts to the operation's argument; false with an error on ctx.
  // Null for operations without an argument.
  std::function<bool(const Json& arg, FieldCtx& ctx)> checkArg;
  // A null `arg` passes the argument type's default; an argument that does not
  // convert is logged and the call skipped (scene bindings are checked at load).
  std::function<void(void* obj, const Json& arg)> call;
};

class TypeInfo {
 public:
  std::string name;
  std::function<std::unique_ptr<Component>()> create;  // null for records
  std::function<void*(Component*)> cast;               // component -> this type
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<std::string> bases;  // registered base type names, nearest first
  // Whole-object checks run after a file fills the fields: false with `why`
  // refuses the load at that object (values out of range, empty tables).
  std::vector<std::function<bool(const void* obj, std::string& why)>> checks;
  // Checks that need the object's references: run once the load has resolved them.
  std::vector<std::function<bool(const void* obj, std::string& why)>> linkedChecks;

  const FieldInfo* FindField(const std::string& n) const;
  const MethodInfo* FindMethod(const std::string& n) const;
  bool IsA(const std::string& typeName) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  TypeInfo& Add(const std::string& name);
  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Of(const Component* c) const { return c ? Find(c->TypeName()) : nullptr; }
  std::vector<std::string> Names() const;
 private:
  std::map<std::string, std::unique_ptr<TypeInfo>> types_;
};

template <typename T>
class TypeBuilder {
 public:
  using Type = T;
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // `member` may be declared in a base class of T.
  template <typename M, typename C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Field(const std::string& name, M C::*baseMember) {
    M T::*member = baseMember;
    FieldInfo f;
    f.name = name;
    f.read = [member](void* o, const Json& j, FieldCtx& ctx) {
      return FieldIO<M>::Read(static_cast<T*>(o)->*member, j, ctx);
    };
    f.copy = [member](void* d, const void* s) {
      if constexpr (std::is_copy_assignable_v<M>) static_cast<T*>(d)->*member = static_cast<const T*>(s)->*member;
    };
    f.remap = [member](void* o, const RemapTable& t) { FieldIO<M>::Remap(static_cast<T*>(o)->*member, t); };
    Put(std::move(f));
    return *this;
  }

  template <typename R, typename C, typename... A>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Method(const std::string& name, R (C::*baseFn)(A...)) {
    R (T::*fn)(A...) = baseFn;
    static_assert(sizeof...(A) <= 1, "scene-bound operations take at most one argument");
    MethodInfo m;
    m.name = name;
    m.takesArg = sizeof...(A) == 1;
    if constexpr (sizeof...(A) == 0) {
      m.call = [fn](void* o, const Json&) { (static_cast<T*>(o)->*fn)(); };
    } else {
      using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
      m.checkArg = [](const Json& arg, FieldCtx& ctx) {
        Arg v{};
        return FieldIO<Arg>::Read(v, arg, ctx);
      };
      std::string where = info_.name + "." + name;
      m.call = [fn, where](void* o, const Json& arg) {
        Arg v{};
        if (!JsonIsNull(arg)) {
          FieldCtx quiet;
          quiet.where = where;
          if (!FieldIO<Arg>::Read(v, arg, quiet)) return;
        }
        (static_cast<T*>(o)->*fn)(v);
      };
    }
    std::erase_if(info_.methods, [&](const MethodInfo& x) { return x.name == name; });
    info_.methods.push_back(std::move(m));
    return *this;
  }

  // Inherits the fields and operations a registered base type declared.
  template <typename B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>, "Base<B>: B must be a base class");
    // The base registers on first use, so order of static registration does not matter.
    const TypeInfo& b = B::RtRegisterType();
    info_.bases.push_back(b.name);
    for (auto& bn : b.bases) info_.bases.push_back(bn);
    for (const FieldInfo& bf : b.fields) {
      FieldInfo f;
      f.name = bf.name;
      auto r = bf.read;
      auto c = bf.copy;
      auto m = bf.remap;
      f.read = [r](void* o, const Json& j, FieldCtx& ctx) { return r(static_cast<B*>(static_cast<T*>(o)), j, ctx); };
      f.copy = [c](void* d, const void* s) {
        c(static_cast<B*>(static_cast<T*>(d)), static_cast<const B*>(static_cast<const T*>(s)));
      };
      f.remap = [m](void* o, const RemapTable& t) { m(static_cast<B*>(static_cast<T*>(o)), t); };
      Put(std::move(f));
    }
    for (const MethodInfo& bm : b.methods) {
      if (info_.FindMethod(bm.name)) continue;
      MethodInfo mi = bm;
      auto call = bm.call;
      mi.call = [call](void* o, const Json& a) { call(static_cast<B*>(static_cast<T*>(o)), a); };
      info_.methods.push_back(std::move(mi));
    }
    return *this;
  }
  // Older form: the name is the base's own registered name and is not needed.
  template <typename B>
  TypeBuilder& Base(const std::string&) {
    return Base<B>();
  }

  // A load-time check of the filled object: `fn(const T&, std::string& why)`.
  template <typename F>
  TypeBuilder& Check(F fn) {
    info_.checks.push_back([fn](const void* o, std::string& why) { return fn(*static_cast<const T*>(o), why); });
    return *this;
  }

  // The same, run once every reference of the load is resolved (indexes into
  // another object's lists).
  template <typename F>
  TypeBuilder& CheckLinked(F fn) {
    info_.linkedChecks.push_back([fn](const void* o, std::string& why) { return fn(*static_cast<const T*>(o), why); });
    return *this;
  }

  TypeInfo& Info() { return info_; }

 private:
  void Put(FieldInfo f) {
    std::erase_if(info_.fields, [&](const FieldInfo& x) { return x.name == f.name; });
    info_.fields.push_back(std::move(f));
  }
  TypeInfo& info_;
};

namespace detail {
template <typename T>
TypeInfo& RegisterComponentType(const char* name, void (*reflect)(TypeBuilder<T>&)) {
  TypeRegistry& reg = TypeRegistry::Get();
  if (const TypeInfo* existing = reg.Find(name)) return const_cast<TypeInfo&>(*existing);
  TypeInfo& info = reg.Add(name);
  if constexpr (std::is_base_of_v<Component, T>) {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.create = [] { return std::unique_ptr<Component>(new T()); };
    info.cast = [](Component* c) -> void* { return static_cast<T*>(c); };
  }
  TypeBuilder<T> b(info);
  reflect(b);
  return info;
}
}  // namespace detail

// Inside a component class: names the type and declares its reflection hook.
#define RT_COMPONENT(Type)                                                  \
 public:                                                                    \
  const char* TypeName() const override { return #Type; }                  \
  static void RtReflect(::rt::TypeBuilder<Type>& b);                        \
  static ::rt::TypeInfo& RtRegisterType() {                                 \
    return ::rt::detail::RegisterComponentType<Type>(#Type, &Type::RtReflect); \
  }                                                                         \
                                                                            \
 private:

// In the component's .cpp: registers it at start-up and opens the body of its reflection hook.
#define RT_REGISTER(Type)                                                           \
  static const ::rt::TypeInfo& rt_registered_##Type = Type::RtRegisterType();         \
  void Type::RtReflect([[maybe_unused]] ::rt::TypeBuilder<Type>& b)

namespace detail {
template <typename Builder>
using BuiltType = typename std::remove_reference_t<Builder>::Type;
}  // namespace detail

// Inside a reflection hook (its builder is `b`): a field or an operation
// registered under the member's own name.
#define RT_FIELD(member) b.Field(#member, &::rt::detail::BuiltType<decltype(b)>::member)
#define RT_METHOD(member) b.Method(#member, &::rt::detail::BuiltType<decltype(b)>::member)

// Records (plain structs nested in components): `static void RtReflect(rt::TypeBuilder<R>& b)`.
template <typename T>
concept ReflectedRecord = requires(TypeBuilder<T>& b) { T::RtReflect(b); } && !std::is_base_of_v<Component, T>;

template <typename T>
const TypeInfo& RecordInfo() {
  static TypeInfo info = [] {
    TypeInfo i;
    TypeBuilder<T> b(i);
    T::RtReflect(b);
    return i;
  }();
  return info;
}

// Reads fields of `obj` (of the type described by `info`) from a JSON object;
// unknown names are errors. Keys starting with '_' are comments.
bool ReadFields(const TypeInfo& info, void* obj, const Json& j, FieldCtx& ctx, const char* skipKey = nullptr);

// ---------- FieldIO for common types ----------
// The templates below reach JSON only through these (defined in reflect.cpp).

// A number that is whole (integer JSON, or a float without a fraction).
bool ReadWholeNumber(const Json& j, long double& out, FieldCtx& ctx);
// Any number.
bool ReadRealNumber(const Json& j, double& out, FieldCtx& ctx);
// An enum as a number (within `names` when given) or as one of `names`.
bool ReadEnumValue(const Json& j, const std::vector<std::string>* names, int& out, FieldCtx& ctx);
// A list's length; false with an error when `j` is not a list.
bool ReadListSize(const Json& j, size_t& n, FieldCtx& ctx);
const Json& ListItem(const Json& j, size_t i);
// Calls `each` for every key of a JSON object, with ctx.where naming the key.
bool ReadMapEntries(const Json& j, FieldCtx& ctx, const std::function<bool(const std::string& key, const Json& v)>& each);
// A map key as the value a number- or enum-keyed map reads: a number when it is one.
bool ReadMapKey(const std::string& key, const std::function<bool(const Json& k)>& read);
// A record: a JSON object whose keys are the record's fields.
bool ReadRecord(const TypeInfo& info, void* obj, const Json& j, FieldCtx& ctx);
// An object path; empty for null or "".
bool ReadObjectPath(const Json& j, std::string& path, FieldCtx& ctx);

template <typename T>
struct FieldIO<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(T& v, const Json& j, FieldCtx& ctx) {
    if constexpr (std::is_integral_v<T>) {
      long double d;  // every int64 and uint64, and every double, fits
      if (!ReadWholeNumber(j, d, ctx)) return false;
      if (d < static_cast<long double>(std::numeric_limits<T>::min()) ||
          d > static_cast<long double>(std::numeric_limits<T>::max())) {
        ctx.Error(JsonDump(j) + " is out of range (" + std::to_string(std::numeric_limits<T>::min()) + " to " +
                  std::to_string(std::numeric_limits<T>::max()) + ")");
        return false;
      }
      v = static_cast<T>(d);
    } else {
      double d;
      if (!ReadRealNumber(j, d, ctx)) return false;
      if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max()))) {
        ctx.Error(JsonDump(j) + " is out of range for a number of this field");
        return false;
      }
      v = static_cast<T>(d);
    }
    return true;
  }
  static void Remap(T&, const RemapTable&) {}
};

template <>
struct FieldIO<bool> {
  static bool Read(bool& v, const Json& j, FieldCtx& ctx);
  static void Remap(bool&, const RemapTable&) {}
};

template <>
struct FieldIO<std::string> {
  static bool Read(std::string& v, const Json& j, FieldCtx& ctx);
  static void Remap(std::string&, const RemapTable&) {}
};

template <typename E>
struct FieldIO<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Read(E& v, const Json& j, FieldCtx& ctx) {
    int i = 0;
    if (!ReadEnumValue(j, EnumNames<E>::Get(), i, ctx)) return false;
    v = static_cast<E>(i);
    return true;
  }
  static void Remap(E&, const RemapTable&) {}
};

bool ReadFloats(const Json& j, float* out, int minCount, int maxCount, FieldCtx& ctx);

template <>
struct FieldIO<Vec2> {
  static bool Read(Vec2& v, const Json& j, FieldCtx& ctx);
  static void Remap(Vec2&, const RemapTable&) {}
};
template <>
struct FieldIO<Vec3> {
  static bool Read(Vec3& v, const Json& j, FieldCtx& ctx);
  static void Remap(Vec3&, const RemapTable&) {}
};
template <>
struct FieldIO<Vec2i> {
  static bool Read(Vec2i& v, const Json& j, FieldCtx& ctx);
  static void Remap(Vec2i&, const RemapTable&) {}
};
template <>
struct FieldIO<Rect> {
  static bool Read(Rect& v, const Json& j, FieldCtx& ctx);
  static void Remap(Rect&, const RemapTable&) {}
};
// Colours: "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
template <>
struct FieldIO<Color> {
  static bool Read(Color& v, const Json& j, FieldCtx& ctx);
  static void Remap(Color&, const RemapTable&) {}
};
bool ParseHexColor(const std::string& s, Color& out);

template <typename T>
struct FieldIO<std::vector<T>> {
  static bool Read(std::vector<T>& v, const Json& j, FieldCtx& ctx) {
    size_t n = 0;
    if (!ReadListSize(j, n, ctx)) return false;
    // Elements are filled in place: deferred reference fixes hold their address.
    v.clear();
    v.reserve(n);
    v.resize(n);
    std::string base = ctx.where;
    bool ok = true;
    for (size_t i = 0; i < n; ++i) {
      ctx.where = base + "[" + std::to_string(i) + "]";
      if constexpr (std::is_same_v<T, bool>) {
        bool b = false;
        ok = FieldIO<bool>::Read(b, ListItem(j, i), ctx) && ok;
        v[i] = b;
      } else {
        ok = FieldIO<T>::Read(v[i], ListItem(j, i), ctx) && ok;
      }
    }
    ctx.where = base;
    return ok;
  }
  static void Remap(std::vector<T>& v, const RemapTable& t) {
    if constexpr (!std::is_same_v<T, bool>)
      for (auto& e : v) FieldIO<T>::Remap(e, t);
  }
};

template <typename K, typename V>
struct FieldIO<std::map<K, V>> {
  static bool Read(std::map<K, V>& m, const Json& j, FieldCtx& ctx) {
    m.clear();
    return ReadMapEntries(j, ctx, [&](const std::string& key, const Json& value) {
      K k{};
      if constexpr (std::is_same_v<K, std::string>) {
        k = key;
      } else if constexpr (std::is_enum_v<K> || std::is_integral_v<K>) {
        if (!ReadMapKey(key, [&](const Json& kj) { return FieldIO<K>::Read(k, kj, ctx); })) return false;
      }
      return FieldIO<V>::Read(m[k], value, ctx);
    });
  }
  static void Remap(std::map<K, V>& m, const RemapTable& t) {
    for (auto& [k, v] : m) FieldIO<V>::Remap(v, t);
  }
};

template <ReflectedRecord T>
struct FieldIO<T> {
  static bool Read(T& v, const Json& j, FieldCtx& ctx) { return ReadRecord(RecordInfo<T>(), &v, j, ctx); }
  static void Remap(T& v, const RemapTable& t) {
    for (auto& f : RecordInfo<T>().fields) f.remap(&v, t);
  }
};

// References to objects and components: a path string (see FieldCtx::ResolvePath)
// or null. A component reference takes the first component of the field's type.
template <typename T>
struct FieldIO<Ref<T>> {
  static bool Read(Ref<T>& v, const Json& j, FieldCtx& ctx) {
    v = nullptr;
    std::string path;
    if (!ReadObjectPath(j, path, ctx)) return false;
    if (path.empty()) return true;
    Ref<T>* slot = &v;
    FieldCtx copy = ctx;
    ctx.Defer([slot, path, copy](std::string& err) {
      GameObject* go = copy.ResolvePath(path);
      if (!go) {
        err = copy.where + ": no object at '" + path + "'";
        return false;
      }
      if constexpr (std::is_same_v<T, GameObject>) {
        *slot = go;
      } else {
        T* c = go->GetComponent<T>();
        if (!c) {
          err = copy.where + ": object '" + path + "' has no component of the field's type";
          return false;
        }
        *slot = c;
      }
      return true;
    });
    return true;
  }
  static void Remap(Ref<T>& v, const RemapTable& t) {
    if (T* p = v.Get())
      if (Object* n = t.Find(p)) v = static_cast<T*>(n);
  }
};

// What an event passes to bindings that fix no argument of their own.
enum class EventArg { None, Int, Bool, Text, Vector };

// An editor-bound event: "on this event, call operation M of component C on
// object B, with an optional fixed argument". Code can add listeners too.
// Bindings are checked when the scene loads: the operation exists, and its
// argument (the fixed one, or what the event passes) converts.
class SceneAction {
 public:
  struct Binding {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    JsonValue arg;
    // Found when the scene loads (or at the first call for bindings made in
    // code), so a call does no lookups by name.
    Ref<Component> resolved;
    const TypeInfo* resolvedType = nullptr;
    const MethodInfo* resolvedMethod = nullptr;
  };
  std::vector<Binding> bindings;
  Event<> listeners;
  EventArg carries = EventArg::None;

  void Invoke() const;
  // Bindings without a fixed argument receive `dynamicArg` (events that carry a value).
  void InvokeWith(const Json& dynamicArg) const;
  void AddListener(std::function<void()> fn, const void* owner = nullptr) { listeners.Add(std::move(fn), owner); }
  void RemoveListeners(const void* owner) { listeners.RemoveOwner(owner); }
  void RemoveAllListeners() { listeners.Clear(); }
  bool Empty() const { return bindings.empty() && listeners.Empty(); }
  // Adds a binding in code (tests and tools).
  void Bind(GameObject* target, std::string component, std::string method);
  void Bind(GameObject* target, std::string component, std::string method, const Json& arg);
  // Points the binding at its component and operation; false when either is missing.
  static bool Resolve(Binding& b);

  // Listeners are mutable state; copying an action copies bindings only.
  SceneAction() = default;
  explicit SceneAction(EventArg c) : carries(c) {}
  SceneAction(const SceneAction& o) : bindings(o.bindings), carries(o.carries) {}
  SceneAction& operator=(const SceneAction& o) {
    bindings = o.bindings;
    carries = o.carries;
    return *this;
  }
  ~SceneAction() { *alive_ = false; }

 private:
  // A handler may unload the scene that holds this action: the call loop stops when it goes.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <>
struct FieldIO<SceneAction> {
  static bool Read(SceneAction& v, const Json& j, FieldCtx& ctx);
  static void Remap(SceneAction& v, const RemapTable& t) {
    for (auto& b : v.bindings) {
      FieldIO<Ref<GameObject>>::Remap(b.target, t);
      FieldIO<Ref<Component>>::Remap(b.resolved, t);
    }
  }
};

// Calls a registered operation by name on a component; false when unknown.
bool CallMethod(Component* c, const std::string& method);
bool CallMethod(Component* c, const std::string& method, const Json& arg);
// Finds the component on `go` whose type is or derives from `typeName`.
Component* FindComponentByType(GameObject* go, const std::string& typeName);

}  // namespace rt
