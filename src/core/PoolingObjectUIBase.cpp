#include "core/PoolingObjectUIBase.h"

#include "core/PoolingManagerUIBase.h"

RT_REGISTER(PoolingObjectUIBase) {
  b.Field("myObj", &PoolingObjectUIBase::myObj)
      .Field("myTrf", &PoolingObjectUIBase::myTrf)
      .Method("DisableObject", &PoolingObjectUIBase::DisableObject);
}

PoolingObjectUIBase* PoolingObjectUIBase::PopObject() {
  return myPoolManager ? myPoolManager->PopObject() : nullptr;
}

void PoolingObjectUIBase::DisableObject() {
  if (rt::GameObject* o = Obj()) o->SetActive(false);
  if (PoolingManagerUIBase* m = myPoolManager.Get()) m->PushObject(this);
}
