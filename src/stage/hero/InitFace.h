#pragma once
// The stage-start hook: the stage root calls DoInit once per stage load on
// every listed component, before the stage is reset or restored.
#include <string>

#include "engine/scene/reflect.h"

class InitFace {
 public:
  virtual ~InitFace() = default;
  virtual void DoInit() = 0;
};

// A scene reference to a component that implements InitFace. Scene data gives
// an object path, optionally with the component type: "Room1/Key" or
// "Room1/Key:EventActionGetItem"; without a type the first InitFace on the
// object is taken.
struct InitFaceRef {
  rt::Ref<rt::Component> component;

  InitFaceRef() = default;
  InitFaceRef(rt::Component* c) : component(c) {}  // NOLINT: lists are built from components
  InitFace* Get() const { return dynamic_cast<InitFace*>(component.Get()); }
  bool operator==(const InitFaceRef& o) const { return component.Get() == o.component.Get(); }
};

template <>
struct rt::FieldIO<InitFaceRef> {
  static bool Read(InitFaceRef& v, const rt::Json& j, rt::FieldCtx& ctx);
  static void Remap(InitFaceRef& v, const rt::RemapTable& t) {
    rt::FieldIO<rt::Ref<rt::Component>>::Remap(v.component, t);
  }
};
