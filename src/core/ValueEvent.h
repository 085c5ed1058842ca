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

// The value as a scene binding receives it.
rt::Json EventArgument(bool v);
rt::Json EventArgument(int v);
rt::Json EventArgument(rt::Vec3 v);  // [x, y, z]
rt::Json EventArgument(GoodsInformation* goods);  // the item's object path, or null

template <typename T>
struct ValueEvent {
  rt::SceneAction bindings;  // editor data
  rt::Event<T> listeners;    // code

  void Invoke(T value) {
    bindings.InvokeWith(EventArgument(value));
    listeners.Invoke(value);
  }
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
