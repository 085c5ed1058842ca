/*
 * Links a UI element to its pool manager and gives access to its object and layout node, falling
 * back to the component's own object when a reference is not set.
 */
#pragma once
// Base of every pooled screen element.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class PoolingManagerUIBase;

class PoolingObjectUIBase : public rt::Component {
  RT_COMPONENT(PoolingObjectUIBase)
 public:
  rt::Ref<PoolingManagerUIBase> myPoolManager;  // run time
  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::GameObject> myTrf;                // its layout node

  PoolingObjectUIBase* PopObject();
  template <typename T>
  T* PopObject() {
    // Null if the popped element is not a T, although the pop has been made by then.
    return dynamic_cast<T*>(PopObject());
  }
  virtual void DisableObject();

  rt::GameObject* Obj() const { return myObj ? myObj.Get() : gameObject(); }
  rt::GameObject* Trf() const { return myTrf ? myTrf.Get() : gameObject(); }
};
