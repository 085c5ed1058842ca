#pragma once
// The reuse rules shared by the scene-object and screen-element pools, so the
// two families cannot drift apart.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace pool_rules {

template <typename Obj, typename Mgr>
Obj* Pop(Mgr& m) {
  Obj* o = nullptr;
  // A free object destroyed behind the pool's back reads as null: skip it.
  while (!o && !m.poolList.empty()) {
    o = m.poolList.back().Get();
    m.poolList.pop_back();
  }
  if (!o) {
    Obj* tmpl = m.poolObject.Get();
    if (!tmpl) {
      rt::LogError("pool '{}' has no template to copy", m.gameObject() ? m.gameObject()->Name() : "?");
      return nullptr;
    }
    // The copy's component sits at the same place among the template's pooled components.
    auto onTemplate = tmpl->gameObject()->template GetComponents<Obj>();
    size_t index = static_cast<size_t>(std::find(onTemplate.begin(), onTemplate.end(), tmpl) - onTemplate.begin());
    rt::GameObject* copy = rt::Instantiate(tmpl->gameObject(), m.PoolNode());
    auto onCopy = copy->template GetComponents<Obj>();
    o = index < onCopy.size() ? onCopy[index] : (onCopy.empty() ? nullptr : onCopy.front());
    if (!o) return nullptr;
  }
  m.popList.push_back(o);
  o->myPoolManager = &m;
  return o;
}

template <typename Obj, typename Mgr>
void Push(Mgr& m, Obj* obj) {
  if (!obj) return;
  if (rt::GameObject* node = obj->Trf(); node && node != m.PoolNode()) node->SetParent(m.PoolNode());
  auto inUse = std::find_if(m.popList.begin(), m.popList.end(), [&](const auto& r) { return r.Get() == obj; });
  if (inUse != m.popList.end()) m.popList.erase(inUse);
  // Already free: a second hand-back must not put it in the free list twice, or
  // two later takes would hand the same object to two users.
  bool isFree = std::any_of(m.poolList.begin(), m.poolList.end(), [&](const auto& r) { return r.Get() == obj; });
  if (!isFree) m.poolList.push_back(obj);
}

template <typename Mgr>
void ClearPopList(Mgr& m) {
  size_t n = m.popList.size();
  for (size_t i = 0; i < n && !m.popList.empty(); ++i) {
    auto* last = m.popList.back().Get();
    if (!last) {
      m.popList.pop_back();
      continue;
    }
    last->DisableObject();
  }
}

template <typename Mgr>
void PoolManagerSet(Mgr& m) {
  if (auto* t = m.poolObject.Get()) t->myPoolManager = &m;
  for (auto& r : m.poolList)
    if (auto* o = r.Get()) o->myPoolManager = &m;
}

}  // namespace pool_rules
