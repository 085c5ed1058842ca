#pragma once
// Scene objects, their transforms and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/object.h"

namespace rt {

class GameObject;
class Component;
class Scene;
void Destroy(GameObject* go);
void Destroy(Component* c);
void DontDestroyOnLoad(GameObject* go);

// Position, rotation (degrees about x, y and z) and scale, relative to the parent.
// A rotation of 180 about y mirrors x and about x mirrors y; z turns in the plane.
class Transform {
 public:
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 LocalEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 Position() const;
  void SetPosition(Vec3 p);
  Vec3 EulerAngles() const;
  void SetEulerAngles(Vec3 e);
  Vec3 LossyScale() const;
  // Maps a point from this transform's local space to world space and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  void Translate(Vec3 d) { SetPosition(Position() + d); }

  GameObject* Owner() const { return owner_; }

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
};

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  int Layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroying() const { return destroying_; }

  Transform transform;

  // Hierarchy.
  GameObject* Parent() const { return parent_; }
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  GameObject* Child(int i) const { return i >= 0 && i < ChildCount() ? children_[i] : nullptr; }
  const std::vector<GameObject*>& Children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // "A/B/C" below this object (active or not).
  GameObject* Find(std::string_view path) const;
  GameObject* FindChild(std::string_view name) const;
  std::string Path() const;
  Scene* GetScene() const;

  // Components.
  template <typename T, typename... A>
  T* AddComponent(A&&... a) {
    auto c = std::make_unique<T>(std::forward<A>(a)...);
    T* p = c.get();
    Attach(std::move(c));
    return p;
  }
  Component* AddComponentUnique(std::unique_ptr<Component> c) { return Attach(std::move(c)); }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get()); p && !IsComponentDestroying(c.get())) return p;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get()); p && !IsComponentDestroying(c.get())) out.push_back(p);
    return out;
  }
  // Depth first, this object first. Inactive objects only with includeInactive.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* p = GetComponent<T>()) return p;
    for (auto* ch : children_)
      if (auto* p = ch->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* p = g->GetComponent<T>()) return p;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  bool HasAwoken() const { return awoken_; }
  // Sets the flag without running hooks: for loaders building a tree before it wakes.
  void SetActiveSelfRaw(bool a) { activeSelf_ = a; }

 private:
  friend class World;
  friend class Component;
  friend class Scene;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DontDestroyOnLoad(GameObject*);
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto* p : GetComponents<T>()) out.push_back(p);
    for (auto* ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  static bool IsComponentDestroying(const Component* c);
  Component* Attach(std::unique_ptr<Component> c);

  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroying_ = false;
  bool awoken_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // for root objects; children read their root's
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const { return owner_->transform; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  // Enabled, on an object active in the hierarchy, not being destroyed.
  bool IsActiveAndEnabled() const;
  bool IsDestroying() const { return destroying_; }

  // The component's registered type name (from the reflection registry), or "".
  virtual const char* TypeName() const { return ""; }

  // Hooks, in the order the runtime calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Routines belong to this component: they stop when its object is hidden or
  // it is destroyed. Starting one on an inactive object does nothing.
  RoutineHandle StartRoutine(Routine r);
  void StopRoutine(RoutineHandle& h);
  void StopAllRoutines();
  // Runs after a delay (scaled time) unless this component is gone by then.
  void Invoke(float seconds, std::function<void()> action);
  void CancelInvokes();

 private:
  friend class GameObject;
  friend class World;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DontDestroyOnLoad(GameObject*);
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool destroying_ = false;
  bool startQueued_ = false;
  size_t worldSlot_ = 0;  // place in the world's component list, so removal needs no search
};

// Object lifetime helpers.
void Destroy(GameObject* go);
void Destroy(Component* c);
// Copies `original` (its subtree, components' registered fields) under `parent`
// (or at the root of the original's scene). References inside the copied
// subtree are pointed at the copies.
GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr, bool worldPositionStays = false);
void DontDestroyOnLoad(GameObject* go);

}  // namespace rt
