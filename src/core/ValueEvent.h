#pragma once
// An event that passes one value: listeners bound in scene data (called with
// the value as their argument unless the binding fixes its own) plus listeners
// added in code. Scenes write it as a plain scene action.
#include <functional>
#include <utility>

#include "engine/core/math.h"
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"

class GoodsInformation;

// What a binding's fixed argument must be, checked when the scene loads.
constexpr rt::EventArg EventArgKind(bool) { return rt::EventArg::Bool; }
constexpr rt::EventArg EventArgKind(int) { return rt::EventArg::Int; }
constexpr rt::EventArg EventArgKind(rt::Vec3) { return rt::EventArg::Vector; }
constexpr rt::EventArg EventArgKind(GoodsInformation*) { return rt::EventArg::Text; }

template <typename T>
struct ValueEvent {
  rt::SceneAction bindings{EventArgKind(T{})};  // editor data
  rt::Event<T> listeners;    // code

  // Bindings get the value as scene data (a goods item as its object path);
  // defined for the four events below.
  void Invoke(T value);
  void AddListener(std::function<void(T)> fn, const void* owner = nullptr) { listeners.Add(std::move(fn), owner); }
  void RemoveListeners(const void* owner) { listeners.RemoveOwner(owner); }
  void RemoveAllListeners() { listeners.Clear(); }

  ValueEvent() = default;
  // Copies carry the scene bindings only, like rt::SceneAction.
  ValueEvent(const ValueEvent& o) : bindings(o.bindings) {}
  ValueEvent& operator=(const ValueEvent& o) {
    bindings = o.bindings;
    return *this;
  }
};

using MyBoolEvent = ValueEvent<bool>;
using MyIntEvent = ValueEvent<int>;
using MyVector3Event = ValueEvent<rt::Vec3>;
using GoodsEvent = ValueEvent<GoodsInformation*>;

template <typename T>
struct rt::FieldIO<ValueEvent<T>> {
  static bool Read(ValueEvent<T>& v, const rt::Json& j, rt::FieldCtx& ctx) {
    return rt::FieldIO<rt::SceneAction>::Read(v.bindings, j, ctx);
  }
  static void Remap(ValueEvent<T>& v, const rt::RemapTable& t) { rt::FieldIO<rt::SceneAction>::Remap(v.bindings, t); }
};
