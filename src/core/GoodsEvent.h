#pragma once
// A scene event list that passes one goods item: bindings from scene data
// (called with the item's object path unless they fix an argument) and code
// listeners.
#include <functional>

#include "engine/scene/event.h"
#include "engine/scene/reflect.h"

class GoodsInformation;

struct GoodsEvent {
  rt::SceneAction bindings{rt::EventArg::Text};
  rt::Event<GoodsInformation*> listeners;

  void Invoke(GoodsInformation* goods);
  void AddListener(std::function<void(GoodsInformation*)> fn, const void* owner = nullptr) {
    listeners.Add(std::move(fn), owner);
  }
  void RemoveListeners(const void* owner) { listeners.RemoveOwner(owner); }

  GoodsEvent() = default;
  GoodsEvent(const GoodsEvent& o) : bindings(o.bindings) {}
  GoodsEvent& operator=(const GoodsEvent& o) {
    bindings = o.bindings;
    return *this;
  }
};

template <>
struct rt::FieldIO<GoodsEvent> {
  static bool Read(GoodsEvent& v, const rt::Json& j, rt::FieldCtx& ctx) {
    return rt::FieldIO<rt::SceneAction>::Read(v.bindings, j, ctx);
  }
  static void Remap(GoodsEvent& v, const rt::RemapTable& t) { rt::FieldIO<rt::SceneAction>::Remap(v.bindings, t); }
};
