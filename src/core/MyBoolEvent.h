#pragma once
// An event with one bool argument: listeners bound in scene data (called with
// the value unless the binding fixes its own argument) plus listeners added in code.
#include <functional>

#include "engine/scene/event.h"
#include "engine/scene/reflect.h"

struct MyBoolEvent {
  rt::SceneAction bindings{rt::EventArg::Bool};  // editor data
  rt::Event<bool> listeners;    // code

  void Invoke(bool value);
  void AddListener(std::function<void(bool)> fn, const void* owner = nullptr) { listeners.Add(std::move(fn), owner); }
  void RemoveListeners(const void* owner) { listeners.RemoveOwner(owner); }
  void RemoveAllListeners() { listeners.Clear(); }

  MyBoolEvent() = default;
  // Copies carry the scene bindings only, like rt::SceneAction.
  MyBoolEvent(const MyBoolEvent& o) : bindings(o.bindings) {}
  MyBoolEvent& operator=(const MyBoolEvent& o) {
    bindings = o.bindings;
    return *this;
  }
};

template <>
struct rt::FieldIO<MyBoolEvent> {
  static bool Read(MyBoolEvent& v, const rt::Json& j, rt::FieldCtx& ctx) {
    return rt::FieldIO<rt::SceneAction>::Read(v.bindings, j, ctx);
  }
  static void Remap(MyBoolEvent& v, const rt::RemapTable& t) { rt::FieldIO<rt::SceneAction>::Remap(v.bindings, t); }
};
