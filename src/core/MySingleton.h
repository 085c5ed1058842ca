#pragma once
// Managers that live for the whole run: one scene object each, kept across
// scene loads. A copy brought in by a later scene load removes itself.
//
//   class UIManager : public MySingleton<UIManager> {
//     RT_COMPONENT(UIManager)
//    protected:
//     void SingletonAwake() override;   // instead of Awake (Awake is taken)
//   };
//   // UIManager.cpp
//   RT_REGISTER(UIManager) { b.Field(...); }
//
// UIManager::Instance() looks the live object up and never creates it:
// null until the manager's scene is loaded. Always null-check.
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace singleton_detail {

inline rt::GameObject* RootOf(rt::GameObject* go) {
  while (go && go->Parent()) go = go->Parent();
  return go;
}

// One cached handle per manager type.
template <typename T>
struct Lookup {
  static rt::Ref<T>& Cache() {
    static rt::Ref<T> instance;
    return instance;
  }
  static T* Instance() {
    rt::Ref<T>& instance = Cache();
    T* p = instance.Get();
    if (!p || p->IsDestroying()) {
      p = rt::World::Get().FindFirstOfType<T>();
      instance = p;
    }
    return p;
  }
};

}  // namespace singleton_detail

template <typename T>
class MySingleton : public rt::Component {
 public:
  // The live object of type T, or null. Looked up again while empty or gone.
  static T* Instance() { return singleton_detail::Lookup<T>::Instance(); }

  // Kept across loads; a second active copy destroys its own object (the one
  // that was there first survives). Derived classes put their own wake-up work
  // in SingletonAwake, which a removed copy never runs.
  void Awake() final {
    rt::DontDestroyOnLoad(singleton_detail::RootOf(gameObject()));
    if (rt::World::Get().FindAllOfType<T>().size() > 1) {
      isDuplicateCopy = true;
      rt::Destroy(gameObject());
      return;
    }
    SingletonAwake();
  }

  // Set on a copy that removed itself at creation.
  bool isDuplicateCopy = false;

 protected:
  virtual void SingletonAwake() {}
};

// Same rule, for managers whose editor data holds maps and nested records
// (the reflection layer reads those directly, so only the name differs).
template <typename T>
class MySerializedSingleton : public MySingleton<T> {};
