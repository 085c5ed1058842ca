#pragma once
// Base of every pooled scene object.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class PoolingManagerBase;

class PoolObjectBase : public rt::Component {
  RT_COMPONENT(PoolObjectBase)
 public:
  rt::Ref<PoolingManagerBase> myPoolManager;  // run time: the pool that took it out
  rt::Ref<rt::GameObject> myObj;              // its scene object (own object when unset)
  rt::Ref<rt::GameObject> myTrf;              // its scene node (own object when unset)

  // Another object from the same pool; on a template, a copy of it.
  PoolObjectBase* PopObject();
  template <typename T>
  T* PopObject() {
    return dynamic_cast<T*>(PopObject());
  }
  // Hides the object and hands it back to its pool.
  virtual void DisableObject();

  rt::GameObject* Obj() const { return myObj ? myObj.Get() : gameObject(); }
  rt::GameObject* Trf() const { return myTrf ? myTrf.Get() : gameObject(); }
};
