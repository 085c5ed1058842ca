#pragma once
// The screen-element twin of PoolingManagerBase: same rules, for pooled UI elements.
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class PoolingObjectUIBase;

class PoolingManagerUIBase : public rt::Component {
  RT_COMPONENT(PoolingManagerUIBase)
 public:
  rt::Ref<rt::GameObject> myTrf;                     // layout node of free elements and copies
  rt::Ref<PoolingObjectUIBase> poolObject;           // the template
  std::vector<rt::Ref<PoolingObjectUIBase>> poolList;  // free
  std::vector<rt::Ref<PoolingObjectUIBase>> popList;   // in use, in the order taken

  PoolingObjectUIBase* PopObject();
  template <typename T>
  T* PopObject() {
    return dynamic_cast<T*>(PopObject());
  }
  void PushObject(PoolingObjectUIBase* obj);
  void ClearPopList();
  void PoolManagerSet();

  rt::GameObject* PoolNode() const;
};
