#pragma once
// An event with one 3D vector argument: listeners bound in scene data (called with
// the value unless the binding fixes its own argument) plus listeners added in code.
#include <functional>

#include "engine/scene/event.h"
#include "engine/scene/reflect.h"

struct MyVector3Event {
  rt::SceneAction bindings{rt::EventArg::Vector};  // editor data
  rt::Event<rt::Vec3> listeners;    // code

  void Invoke(rt::Vec3 value);
  void AddListener(std::function<void(rt::Vec3)> fn, const void* owner = nullptr) { listeners.Add(std::move(fn), owner); }
  void RemoveListeners(const void* owner) { listeners.RemoveOwner(owner); }
  void RemoveAllListeners() { listeners.Clear(); }

  MyVector3Event() = default;
  // Copies carry the scene bindings only, like rt::SceneAction.
  MyVector3Event(const MyVector3Event& o) : bindings(o.bindings) {}
  MyVector3Event& operator=(const MyVector3Event& o) {
    bindings = o.bindings;
    return *this;
  }
};

template <>
struct rt::FieldIO<MyVector3Event> {
  static bool Read(MyVector3Event& v, const rt::Json& j, rt::FieldCtx& ctx) {
    return rt::FieldIO<rt::SceneAction>::Read(v.bindings, j, ctx);
  }
  static void Remap(MyVector3Event& v, const rt::RemapTable& t) { rt::FieldIO<rt::SceneAction>::Remap(v.bindings, t); }
};
