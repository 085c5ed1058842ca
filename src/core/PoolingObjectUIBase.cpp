/*
 * Lets a pooled screen element take another from its pool and hand itself back.
 */
#include "core/PoolingObjectUIBase.h"

#include "core/PoolingManagerUIBase.h"

RT_REGISTER(PoolingObjectUIBase) {
  RT_FIELD(myObj);
  RT_FIELD(myTrf);
  RT_METHOD(DisableObject);
}

PoolingObjectUIBase* PoolingObjectUIBase::PopObject() {
  // An element not yet bound to a pool gives null; its parent is not searched for one.
  return myPoolManager ? myPoolManager->PopObject() : nullptr;
}

void PoolingObjectUIBase::DisableObject() {
  if (rt::GameObject* o = Obj()) o->SetActive(false);
  if (PoolingManagerUIBase* m = myPoolManager.Get()) m->PushObject(this);
}
