/*
 * Applies the shared pool rules to screen elements, so a change in pool_rules affects this pool
 * and the scene-object pool alike.
 */
#include "core/PoolingManagerUIBase.h"

#include "core/PoolingObjectUIBase.h"
#include "core/PoolRules.h"

RT_REGISTER(PoolingManagerUIBase) {
  RT_FIELD(myTrf);
  RT_FIELD(poolObject);
  RT_FIELD(poolList);
  RT_METHOD(ClearPopList);
  RT_METHOD(PoolManagerSet);
}

rt::GameObject* PoolingManagerUIBase::PoolNode() const { return myTrf ? myTrf.Get() : gameObject(); }

// With no free element left, the template is copied under PoolNode; without a template the result
// is null.
PoolingObjectUIBase* PoolingManagerUIBase::PopObject() { return pool_rules::Pop<PoolingObjectUIBase>(*this); }

void PoolingManagerUIBase::PushObject(PoolingObjectUIBase* obj) { pool_rules::Push(*this, obj); }

void PoolingManagerUIBase::ClearPopList() { pool_rules::ClearPopList(*this); }

void PoolingManagerUIBase::PoolManagerSet() { pool_rules::PoolManagerSet(*this); }
