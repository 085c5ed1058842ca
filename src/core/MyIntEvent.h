#pragma once
// An event with one int argument: listeners bound in scene data (called with
// the value unless the binding fixes its own argument) plus listeners added in code.
#include <functional>

#include "engine/scene/event.h"
#include "engine/scene/reflect.h"

struct MyIntEvent {
  rt::SceneAction bindings{rt::EventArg::Int};  // editor data
  rt::Event<int> listeners;    // code

  void Invoke(int value);
  void AddListener(std::function<void(int)> fn, const void* owner = nullptr) { listeners.Add(std::move(fn), owner); }
  void RemoveListeners(const void* owner) { listeners.RemoveOwner(owner); }
  void RemoveAllListeners() { listeners.Clear(); }

  MyIntEvent() = default;
  // Copies carry the scene bindings only, like rt::SceneAction.
  MyIntEvent(const MyIntEvent& o) : bindings(o.bindings) {}
  MyIntEvent& operator=(const MyIntEvent& o) {
    bindings = o.bindings;
    return *this;
  }
};

template <>
struct rt::FieldIO<MyIntEvent> {
  static bool Read(MyIntEvent& v, const rt::Json& j, rt::FieldCtx& ctx) {
    return rt::FieldIO<rt::SceneAction>::Read(v.bindings, j, ctx);
  }
  static void Remap(MyIntEvent& v, const rt::RemapTable& t) { rt::FieldIO<rt::SceneAction>::Remap(v.bindings, t); }
};
