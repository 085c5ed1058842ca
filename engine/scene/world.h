#pragma once
// The object world: loaded scenes, the frame loop and the lifecycle hooks.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"

namespace rt {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  const std::string& Name() const { return name_; }
  const std::vector<GameObject*>& Roots() const { return roots_; }
  bool IsKept() const { return kept_; }
  // "A/B/C" from this scene's roots; active and inactive objects.
  GameObject* Find(std::string_view path) const;

 private:
  friend class World;
  friend class GameObject;
  friend void DontDestroyOnLoad(GameObject*);
  friend void Destroy(GameObject*);
  std::string name_;
  std::vector<GameObject*> roots_;
  bool kept_ = false;
};

// Named object layers (up to 32) for physics masks and touch layers.
namespace Layers {
int Index(std::string_view name);  // -1 when unknown
std::string Name(int index);
int Register(std::string_view name);  // existing index or a new one
uint32_t Mask(std::initializer_list<std::string_view> names);
}  // namespace Layers

struct TimeState {
  double time = 0;          // scaled, seconds since start
  double unscaledTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.1f;  // a hitch longer than this slows the game instead of jumping
  double fixedTime = 0;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

// Static view of the world's clock, for game code.
struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();
  static double unscaledTime();
  static float timeScale();
  static void SetTimeScale(float s);
  static float fixedDeltaTime();
  static int64_t frameCount();
};

enum class FramePhase { PreUpdate, FixedStep, AfterUpdate, LateUpdate, Render, EndFrame };

class World {
 public:
  static World& Get();
  World();
  ~World();

  // Scenes. The kept scene holds objects that survive scene loads.
  Scene* CreateScene(const std::string& name);
  Scene* ActiveScene() const { return active_; }
  void SetActiveScene(Scene* s) { active_ = s; }
  Scene* KeptScene() { return kept_.get(); }
  std::vector<Scene*> LoadedScenes() const;  // in load order, kept scene last
  Scene* FindScene(const std::string& name) const;
  // Destroys a scene's objects at once (hooks run) and forgets it.
  void UnloadScene(Scene* s);
  // Unloads every scene but the kept one.
  void UnloadAllButKept();

  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr, Scene* scene = nullptr);
  // Creation without hooks: the loader fills fields first, then calls Activate.
  GameObject* CreateObjectInactiveHooks(const std::string& name, GameObject* parent, Scene* scene);
  // Runs Awake/OnEnable for a subtree that became active (used by loader and Instantiate).
  void ActivateTree(GameObject* go);

  // "Scene-less" path lookup: the first root named like the first segment, across scenes.
  GameObject* FindByPath(std::string_view path, bool activeOnly = false) const;
  template <typename T>
  T* FindFirstOfType(bool includeInactive = false) const {
    for (Component* c : OfType<T>()) {
      if (c->IsDestroying()) continue;
      if (includeInactive || c->gameObject()->ActiveInHierarchy()) return dynamic_cast<T*>(c);
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindAllOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : OfType<T>()) {
      if (c->IsDestroying()) continue;
      if (includeInactive || c->gameObject()->ActiveInHierarchy()) out.push_back(dynamic_cast<T*>(c));
    }
    return out;
  }
  // Moves on whenever a component is added or removed or an object changes
  // parent: caches of type lookups hold while it stands still.
  uint64_t StructureVersion() const { return structureVersion_; }
  void StructureChanged() { ++structureVersion_; }

  // One frame of `dt` seconds (unscaled). Order: PreUpdate systems, fixed steps
  // (FixedUpdate, FixedStep systems), Start, Update, routines and delayed calls,
  // AfterUpdate systems, LateUpdate, LateUpdate and Render systems, end-of-frame
  // destroys, EndFrame systems.
  void Frame(double dt);
  // Systems: per-frame work of runtime modules (input, physics, tweens, nav, drawing).
  using SystemId = uint64_t;
  SystemId AddSystem(FramePhase phase, std::function<void()> fn, int order = 0);
  void RemoveSystem(SystemId id);

  TimeState time;
  RoutineScheduler routines;
  DelayedCalls delayed;

  // Runs destroys queued so far (the loop does this at frame end).
  void FlushDestroyed();
  // Destroys everything (all scenes, kept objects) at once; for tests and shutdown.
  void Clear();
  size_t ComponentCount() const;

 private:
  friend class GameObject;
  friend class Component;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DontDestroyOnLoad(GameObject*);
  friend GameObject* Instantiate(GameObject*, GameObject*, bool);

  void Register(Component* c);
  void Unregister(Component* c);
  void Activate(GameObject* go);    // subtree became active in hierarchy
  void ActivateOne(GameObject* go);
  void Deactivate(GameObject* go);  // subtree became inactive
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void RunSystems(FramePhase phase);
  void SortSystems();
  void Compact();

  // Components of one type in creation order, found again only after a change
  // (the singletons and managers ask every frame, mostly for what is absent).
  template <typename T>
  const std::vector<Component*>& OfType() const {
    TypeList& e = typeLists_[std::type_index(typeid(T))];
    if (e.version != structureVersion_) {
      e.list.clear();
      for (Component* c : comps_)
        if (c && dynamic_cast<T*>(c)) e.list.push_back(c);
      e.version = structureVersion_;
    }
    return e.list;
  }
  struct TypeList {
    uint64_t version = 0;
    std::vector<Component*> list;
  };
  mutable std::unordered_map<std::type_index, TypeList> typeLists_;
  uint64_t structureVersion_ = 1;

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> kept_;
  Scene* active_ = nullptr;
  std::vector<Component*> comps_;  // creation order; null where removed
  size_t liveComps_ = 0;
  // Handles, so a destroyed entry reads as null instead of being searched out.
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<GameObject>> pendingObjects_;
  std::vector<Ref<Component>> pendingComps_;
  struct System { SystemId id; FramePhase phase; int order; std::function<void()> fn; bool removed = false; };
  std::vector<System> systems_;
  std::vector<System> addedSystems_;  // added while systems run
  int runningSystems_ = 0;
  SystemId nextSystem_ = 1;
  double fixedAccumulator_ = 0;
  bool clearing_ = false;
};

}  // namespace rt
