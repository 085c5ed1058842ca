#pragma once
// A pool of copies of one template scene object. Free objects wait hidden under
// `myTrf`; a take reuses the free object handed back last, or copies the template.
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class PoolObjectBase;

class PoolingManagerBase : public rt::Component {
  RT_COMPONENT(PoolingManagerBase)
 public:
  rt::Ref<rt::GameObject> myTrf;                // parent of free objects and new copies
  rt::Ref<PoolObjectBase> poolObject;           // the template
  std::vector<rt::Ref<PoolObjectBase>> poolList;  // free (editor data: made in advance)
  std::vector<rt::Ref<PoolObjectBase>> popList;   // in use, in the order taken

  // Never null while a template is set: an empty free list makes a new copy.
  // The object is not shown here; the caller shows and places it.
  PoolObjectBase* PopObject();
  // The taken object as a T, or null when it is not a T (it is taken all the same).
  template <typename T>
  T* PopObject() {
    return dynamic_cast<T*>(PopObject());
  }
  // Takes an object back. Handing back an object that is already free changes nothing.
  void PushObject(PoolObjectBase* obj);
  // Hands back every object in use, newest first.
  void ClearPopList();
  // Points the template and every free object at this pool.
  void PoolManagerSet();

  // The node free objects live under (the pool's own object when `myTrf` is unset).
  rt::GameObject* PoolNode() const;
};
