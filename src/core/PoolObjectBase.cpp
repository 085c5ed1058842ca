#include "core/PoolObjectBase.h"

#include "core/PoolingManagerBase.h"

RT_REGISTER(PoolObjectBase) {
  b.Field("myObj", &PoolObjectBase::myObj)
      .Field("myTrf", &PoolObjectBase::myTrf)
      .Method("DisableObject", &PoolObjectBase::DisableObject);
}

PoolObjectBase* PoolObjectBase::PopObject() {
  return myPoolManager ? myPoolManager->PopObject() : nullptr;
}

void PoolObjectBase::DisableObject() {
  if (rt::GameObject* o = Obj()) o->SetActive(false);
  if (PoolingManagerBase* m = myPoolManager.Get()) m->PushObject(this);
}
