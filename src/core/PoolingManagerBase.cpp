/*
 * Applies the shared pool rules to scene objects. A take moves an object to the in-use list and a
 * hand-back returns it to the free list.
 */
#include "core/PoolingManagerBase.h"

#include "core/PoolObjectBase.h"
#include "core/PoolRules.h"

RT_REGISTER(PoolingManagerBase) {
  RT_FIELD(myTrf);
  RT_FIELD(poolObject);
  RT_FIELD(poolList);
  RT_METHOD(ClearPopList);
  RT_METHOD(PoolManagerSet);
}

rt::GameObject* PoolingManagerBase::PoolNode() const { return myTrf ? myTrf.Get() : gameObject(); }

PoolObjectBase* PoolingManagerBase::PopObject() { return pool_rules::Pop<PoolObjectBase>(*this); }

void PoolingManagerBase::PushObject(PoolObjectBase* obj) { pool_rules::Push(*this, obj); }

// Objects go back through their own virtual DisableObject, so overrides run too.
void PoolingManagerBase::ClearPopList() { pool_rules::ClearPopList(*this); }

void PoolingManagerBase::PoolManagerSet() { pool_rules::PoolManagerSet(*this); }
