#include "core/PoolObjectBase.h"

#include "core/PoolingManagerBase.h"

RT_REGISTER(PoolObjectBase) {
  RT_FIELD(myObj);
  RT_FIELD(myTrf);
  RT_METHOD(DisableObject);
}

PoolObjectBase* PoolObjectBase::PopObject() {
  // A template laid out under its pool in a scene is bound on first use.
  if (!myPoolManager)
    if (rt::GameObject* parent = gameObject()->Parent())
      if (auto* pool = parent->GetComponent<PoolingManagerBase>(); pool && pool->poolObject.Get() == this)
        pool->PoolManagerSet();
  return myPoolManager ? myPoolManager->PopObject() : nullptr;
}

void PoolObjectBase::DisableObject() {
  if (rt::GameObject* o = Obj()) o->SetActive(false);
  if (PoolingManagerBase* m = myPoolManager.Get()) m->PushObject(this);
}
