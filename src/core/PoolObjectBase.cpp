#include "core/PoolObjectBase.h"

#include "core/PoolingManagerBase.h"

RT_REGISTER(PoolObjectBase) {
  RT_FIELD(myObj);
  RT_FIELD(myTrf);
  RT_METHOD(DisableObject);
}

PoolObjectBase* PoolObjectBase::PopObject() {
  return myPoolManager ? myPoolManager->PopObject() : nullptr;
}

void PoolObjectBase::DisableObject() {
  if (rt::GameObject* o = Obj()) o->SetActive(false);
  if (PoolingManagerBase* m = myPoolManager.Get()) m->PushObject(this);
}
