/*
 * Runs a tree of game objects in scenes: it keeps their transforms, calls the component hooks, and
 * steps the game one frame at a time. The World singleton owns the scenes, each scene owns its
 * root objects, and each object owns its children and components. The World also keeps a flat list
 * of component pointers, which Frame walks for FixedUpdate, Update and LateUpdate. Showing, hiding
 * or reparenting an object ends in EnableComponent or DisableComponent, which keep OnEnable and
 * OnDisable paired. Destroy only marks and queues; FlushDestroyed later calls OnDestroy and frees
 * the memory, so pointers held during a frame stay readable until then.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace rt {

// ---------- Transform ----------

namespace {
// 2D affine step of one transform level: scale (with x/y mirror from 180-degree
// turns about y and x), then turn about z, then move.
Vec3 Apply(const Transform& t, Vec3 p) {
  Vec3 e = t.LocalEulerAngles(), s = t.LocalScale();
  // remainder folds the angle into -180..180, so 180 and -180 mirror while 360 folds to 0 and does
  // not. With a y turn of 180 and scale 1, x = 2 becomes -2. Exactly 90 degrees does not mirror.
  float sx = s.x * (std::fabs(std::remainder(e.y, 360.0f)) > 90.0f ? -1.0f : 1.0f);
  float sy = s.y * (std::fabs(std::remainder(e.x, 360.0f)) > 90.0f ? -1.0f : 1.0f);
  float x = p.x * sx, y = p.y * sy;
  float a = e.z * kDeg2Rad;
  float c = std::cos(a), sn = std::sin(a);
  Vec3 lp = t.LocalPosition();
  return {lp.x + x * c - y * sn, lp.y + x * sn + y * c, lp.z + p.z * s.z};
}
// Inverse of Apply, so the steps run backwards: undo the move, turn by minus z, then divide by the
// mirrored scale. Both must use the same mirror rule, or a point would not survive the round trip.
Vec3 Unapply(const Transform& t, Vec3 p) {
  Vec3 e = t.LocalEulerAngles(), s = t.LocalScale();
  Vec3 lp = t.LocalPosition();
  float x = p.x - lp.x, y = p.y - lp.y;
  float a = -e.z * kDeg2Rad;
  float c = std::cos(a), sn = std::sin(a);
  float rx = x * c - y * sn, ry = x * sn + y * c;
  float sx = s.x * (std::fabs(std::remainder(e.y, 360.0f)) > 90.0f ? -1.0f : 1.0f);
  float sy = s.y * (std::fabs(std::remainder(e.x, 360.0f)) > 90.0f ? -1.0f : 1.0f);
  // An axis with zero scale has no inverse; it gives 0 instead of dividing by zero.
  return {sx != 0 ? rx / sx : 0, sy != 0 ? ry / sy : 0, s.z != 0 ? (p.z - lp.z) / s.z : 0};
}
// Root first, down to `g`: recursion instead of a list, as SetPosition runs every frame for moving objects.
Vec3 UnapplyChain(const GameObject* g, Vec3 p) {
  return g ? Unapply(g->transform, UnapplyChain(g->Parent(), p)) : p;
}
}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
  // Goes from the owner up to the root, since each Apply yields a point in the space of the next
  // object up.
  Vec3 p = local;
  for (GameObject* g = owner_; g; g = g->Parent()) p = Apply(g->transform, p);
  return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return UnapplyChain(owner_, world); }

Vec3 Transform::Position() const {
  GameObject* parent = owner_ ? owner_->Parent() : nullptr;
  return parent ? parent->transform.TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 p) {
  GameObject* parent = owner_ ? owner_->Parent() : nullptr;
  // The point goes through the parent's inverse chain, not this object's own, because
  // localPosition_ is measured in the parent's space. A root stores the world position as it is.
  localPosition_ = parent ? parent->transform.InverseTransformPoint(p) : p;
}

Vec3 Transform::EulerAngles() const {
  Vec3 e = localEuler_;
  // World angles are the plain per-axis sum of the local ones up the chain. SetEulerAngles
  // subtracts the same sum, so the two must stay in step.
  for (GameObject* g = owner_ ? owner_->Parent() : nullptr; g; g = g->Parent()) e += g->transform.localEuler_;
  return e;
}

void Transform::SetEulerAngles(Vec3 e) {
  Vec3 parentE;
  for (GameObject* g = owner_ ? owner_->Parent() : nullptr; g; g = g->Parent()) parentE += g->transform.localEuler_;
  // With ancestors adding up to z = 30, asking for a world z of 90 stores a local 60.
  localEuler_ = e - parentE;
}

Vec3 Transform::LossyScale() const {
  Vec3 s = localScale_;
  // Scales multiply axis by axis and ancestor rotation plays no part: local x 2 under a parent
  // with x 3 gives 6, however either one is turned.
  for (GameObject* g = owner_ ? owner_->Parent() : nullptr; g; g = g->Parent()) {
    Vec3 ps = g->transform.localScale_;
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return s;
}

// ---------- GameObject ----------

GameObject::GameObject(std::string name) : name_(std::move(name)) { transform.owner_ = this; }

GameObject::~GameObject() {
  // Frees the whole subtree, as each child does the same. No hooks run and the parent's list is
  // not touched, so DestroyNow does both before deleting.
  for (GameObject* c : children_) delete c;
  children_.clear();
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under a hidden ancestor just the flag changes. The hooks follow when that ancestor is shown
  // and ActivateOne walks down to this object.
  bool parentActive = !parent_ || parent_->ActiveInHierarchy();
  activeSelf_ = active;
  if (!parentActive || destroying_) return;
  if (active) World::Get().Activate(this);
  else World::Get().Deactivate(this);
}

Scene* GameObject::GetScene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  // Only roots carry a scene pointer, so it is read at the top of the chain.
  return g->scene_;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  // Walks up from the new parent; meeting this object there would close a loop, and every walk to
  // the root would then never end.
  for (GameObject* g = parent; g; g = g->parent_)
    if (g == this) {
      LogError("SetParent: '{}' cannot become a child of its own descendant", name_);
      return;
    }
  // Activity, world pose and scene are all worked out through the parent chain, so they must be
  // read before the links change.
  bool wasActive = ActiveInHierarchy();
  Vec3 worldPos = transform.Position();
  Vec3 worldEuler = transform.EulerAngles();
  Scene* scene = GetScene();
  if (parent_) {
    std::erase(parent_->children_, this);
  } else if (scene_) {
    std::erase(scene_->roots_, this);
  }
  parent_ = parent;
  World::Get().StructureChanged();
  if (parent) {
    parent->children_.push_back(this);
    // Keeps the rule that a child has no scene pointer of its own; GetScene finds it through the
    // root.
    scene_ = nullptr;
  } else {
    // A detached object becomes a root of the scene it was already in. The active scene is used
    // when it had none.
    scene_ = scene ? scene : World::Get().ActiveScene();
    if (scene_) scene_->roots_.push_back(this);
  }
  // Position and angles are turned back into local values under the new parent; local scale is
  // kept, so the world scale may change. Under an unturned parent at x = 10 with scale 2, world x
  // = 14 becomes local 2.
  if (worldPositionStays) {
    transform.SetPosition(worldPos);
    transform.SetEulerAngles(worldEuler);
  }
  bool nowActive = ActiveInHierarchy();
  // Hooks run only if the move changed whether the object is active; moving between two active
  // parents calls none.
  if (destroying_ || wasActive == nowActive) return;
  if (nowActive) World::Get().Activate(this);
  else World::Get().Deactivate(this);
}

int GameObject::SiblingIndex() const {
  // One branch is a temporary, so the whole expression is a copy of the list, kept alive by the
  // reference.
  const auto& v = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : std::vector<GameObject*>{});
  auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? 0 : static_cast<int>(it - v.begin());
}

void GameObject::SetSiblingIndex(int i) {
  std::vector<GameObject*>* v = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!v) return;
  std::erase(*v, this);
  // Clamped after the removal, so the largest index means last. Moving A to 5 among A, B, C leaves
  // two others, clamps to 2 and gives B, C, A.
  i = std::clamp(i, 0, static_cast<int>(v->size()));
  v->insert(v->begin() + i, this);
}

GameObject* GameObject::FindChild(std::string_view name) const {
  // Objects waiting to be freed are skipped, so a replacement with the same name can be found in
  // the same frame.
  for (GameObject* c : children_)
    if (c->name_ == name && !c->destroying_) return c;
  return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* g = this;
  size_t start = 0;
  // Walks one segment at a time. Empty segments and "." stay in place, so "a//b/" equals "a/b" and
  // an empty path returns this object. Going ".." above a root gives null.
  while (g && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view seg = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (!seg.empty()) {
      if (seg == "..") g = g->parent_;
      else if (seg != ".") g = g->FindChild(seg);
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(g);
}

std::string GameObject::Path() const {
  std::string p = name_;
  for (const GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
  return p;
}

bool GameObject::IsComponentDestroying(const Component* c) { return c->destroying_; }

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  Component* p = c.get();
  p->owner_ = this;
  components_.push_back(std::move(c));
  World::Get().Register(p);
  // awoken_ is set by ActivateOne. Components added before that get no hooks here; they are
  // enabled together when the object is activated.
  if (awoken_ && ActiveInHierarchy() && !destroying_) {
    // Added at run time to a live object: hooks at once.
    World::Get().EnableComponent(p);
  }
  return p;
}

// ---------- Component ----------

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  // Set before the calls below, because EnableComponent tests it. If the object is not awake or is
  // hidden, the flag alone is kept for the next activation.
  enabled_ = e;
  if (!owner_ || !owner_->awoken_ || !owner_->ActiveInHierarchy() || destroying_) return;
  if (e) World::Get().EnableComponent(this);
  else World::Get().DisableComponent(this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroying_ && owner_ && owner_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine r) {
  if (!owner_ || !owner_->ActiveInHierarchy() || destroying_) return {};
  return World::Get().routines.Start(this, std::move(r));
}

void Component::StopRoutine(RoutineHandle& h) {
  World::Get().routines.Stop(h);
  h = {};
}

void Component::StopAllRoutines() { World::Get().routines.StopAll(this); }

void Component::Invoke(float seconds, std::function<void()> action) {
  Ref<Component> self(this);
  World::Get().delayed.After(seconds, [self, a = std::move(action)] {
    // Checked when the delay ends, not when it starts: if the component is gone, disabled or
    // hidden at that moment, the call is dropped, not postponed.
    if (self && self->IsActiveAndEnabled() && a) a();
  }, this);
}

void Component::CancelInvokes() { World::Get().delayed.CancelAll(this); }

// ---------- Scene ----------

Scene::~Scene() {
  for (GameObject* g : roots_) delete g;
}

GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (GameObject* r : roots_) {
    if (r->Name() != first || r->IsDestroying()) continue;
    if (slash == std::string_view::npos) return r;
    // Roots may share a name, so a failed search below one moves on to the next root with that
    // name.
    if (GameObject* g = r->Find(path.substr(slash + 1))) return g;
  }
  return nullptr;
}

// ---------- Layers ----------

namespace Layers {
namespace {
std::vector<std::string>& Names() {
  // A name's position is its layer number and its bit in Mask, so reordering this list would
  // change the number of existing layers.
  static std::vector<std::string> n = {"Default", "TransparentFX", "Ignore Raycast", "Player", "Water", "UI",
                                       "Touch", "Obstacle", "Build", "NPC", "Wall", "Trigger"};
  return n;
}
}  // namespace
int Index(std::string_view name) {
  auto& n = Names();
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return static_cast<int>(i);
  return -1;
}
std::string Name(int index) {
  auto& n = Names();
  return index >= 0 && index < static_cast<int>(n.size()) ? n[index] : std::string();
}
int Register(std::string_view name) {
  int i = Index(name);
  if (i >= 0) return i;
  auto& n = Names();
  if (n.size() >= 32) {
    LogError("layer '{}' cannot be added: all 32 layers are taken", name);
    // When the list is full the caller gets layer 0, "Default", which is still a valid index.
    return 0;
  }
  n.emplace_back(name);
  return static_cast<int>(n.size() - 1);
}
uint32_t Mask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  for (auto n : names) {
    int i = Index(n);
    // Unknown names are skipped without a message. "Player" (3) and "Wall" (10) give 8 + 1024 =
    // 1032.
    if (i >= 0) m |= 1u << i;
  }
  return m;
}
}  // namespace Layers

// ---------- Time ----------

float Time::deltaTime() { return World::Get().time.inFixedStep ? World::Get().time.fixedDeltaTime : World::Get().time.deltaTime; }
float Time::unscaledDeltaTime() { return World::Get().time.unscaledDeltaTime; }
double Time::time() { return World::Get().time.time; }
double Time::unscaledTime() { return World::Get().time.unscaledTime; }
float Time::timeScale() { return World::Get().time.timeScale; }
// Negative values become 0. At 0 scaled time and fixed steps stand still, while unscaled time goes
// on.
void Time::SetTimeScale(float s) { World::Get().time.timeScale = std::max(0.0f, s); }
float Time::fixedDeltaTime() { return World::Get().time.fixedDeltaTime; }
int64_t Time::frameCount() { return World::Get().time.frameCount; }

// ---------- World ----------

World& World::Get() {
  // Never destroyed at exit: other statics (localisation, audio, renderer) may be
  // gone by then. The executable clears the world itself while they still live.
  static World* w = new World();
  return *w;
}

// The kept scene lives outside scenes_, so FindScene does not return it and UnloadAllButKept
// passes it by.
World::World() : kept_(std::make_unique<Scene>("DontDestroyOnLoad")) { kept_->kept_ = true; }

World::~World() { Clear(); }

Scene* World::CreateScene(const std::string& name) {
  scenes_.push_back(std::make_unique<Scene>(name));
  if (!active_) active_ = scenes_.back().get();
  return scenes_.back().get();
}

std::vector<Scene*> World::LoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  out.push_back(kept_.get());
  return out;
}

Scene* World::FindScene(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->Name() == name) return s.get();
  return nullptr;
}

void World::UnloadScene(Scene* s) {
  if (!s || s == kept_.get()) return;
  // A copy, because the OnDisable hooks run by Destroy may change the root list.
  auto roots = s->roots_;
  for (GameObject* g : roots) Destroy(g);
  // The objects must be freed while their scene still exists, since DestroyNow removes each root
  // from the scene's list. This flushes everything pending, not only this scene's objects.
  FlushDestroyed();
  for (auto it = scenes_.begin(); it != scenes_.end(); ++it) {
    if (it->get() == s) {
      scenes_.erase(it);
      break;
    }
  }
  if (active_ == s) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void World::UnloadAllButKept() {
  while (!scenes_.empty()) UnloadScene(scenes_.back().get());
}

// Links a new object into the tree without waking it, so components can be attached quietly. A
// following ActivateTree then calls their Awake with all of them in place. With a parent given,
// `scene` is ignored.
GameObject* World::CreateObjectInactiveHooks(const std::string& name, GameObject* parent, Scene* scene) {
  auto* go = new GameObject(name);
  if (parent) {
    go->parent_ = parent;
    parent->children_.push_back(go);
  } else {
    if (!scene) scene = active_ ? active_ : CreateScene("Untitled");
    go->scene_ = scene;
    scene->roots_.push_back(go);
  }
  return go;
}

GameObject* World::CreateObject(const std::string& name, GameObject* parent, Scene* scene) {
  GameObject* go = CreateObjectInactiveHooks(name, parent, scene);
  ActivateTree(go);
  return go;
}

void World::ActivateTree(GameObject* go) {
  if (go->ActiveInHierarchy()) Activate(go);
}

void World::Register(Component* c) {
  c->worldSlot_ = comps_.size();
  comps_.push_back(c);
  ++liveComps_;
  ++structureVersion_;
}

void World::Unregister(Component* c) {
  size_t i = c->worldSlot_;
  if (i < comps_.size() && comps_[i] == c) {
    // The slot is emptied, not erased, so loops running over comps_ by index keep their place.
    // Compact closes the gaps later.
    comps_[i] = nullptr;
    --liveComps_;
  }
  ++structureVersion_;
}

size_t World::ComponentCount() const { return liveComps_; }

void World::EnableComponent(Component* c) {
  // Awake runs once, even for a disabled component. It may itself disable the component or hide
  // the object, so the conditions for OnEnable are tested afterwards.
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  if (c->enabled_ && !c->enabledCalled_ && !c->destroying_ && c->owner_->ActiveInHierarchy()) {
    c->enabledCalled_ = true;
    c->OnEnable();
    // Start happens once in a component's life, and startQueued_ stops quick off-and-on toggling
    // from queueing it twice.
    if (!c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      startQueue_.emplace_back(c);
    }
  }
}

void World::DisableComponent(Component* c) {
  if (!c->enabledCalled_) return;
  // Cleared before the hook, so an OnDisable that hides or disables again does not call itself a
  // second time.
  c->enabledCalled_ = false;
  c->OnDisable();
}

void World::Activate(GameObject* go) {
  if (!go->activeSelf_ || go->destroying_) return;
  ActivateOne(go);
}

void World::ActivateOne(GameObject* go) {
  go->awoken_ = true;
  Ref<GameObject> self(go);
  // The size is read again each round because a hook may attach more components. Those may already
  // be enabled, and a second EnableComponent then does nothing.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    if (!self || !go->ActiveInHierarchy()) return;  // a hook hid or destroyed it
    Component* c = go->components_[i].get();
    if (c->destroying_) continue;
    EnableComponent(c);
  }
  auto children = go->children_;
  for (GameObject* ch : children) {
    if (!self || !go->ActiveInHierarchy()) return;
    // A hook may have moved or freed this child since the copy was made. Its pointer is only
    // compared here and not followed until it is found in the current list.
    if (std::find(go->children_.begin(), go->children_.end(), ch) == go->children_.end()) continue;
    if (ch->activeSelf_ && !ch->destroying_) ActivateOne(ch);
  }
}

void World::Deactivate(GameObject* go) {
  // `go` itself may already be flagged inactive (SetActive sets the flag first).
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    // Routines stop for disabled components too. Delayed calls are left waiting, and Invoke checks
    // activity when they fall due.
    routines.StopAll(c);
    DisableComponent(c);
  }
  auto children = go->children_;
  for (GameObject* ch : children)
    if (ch->activeSelf_) Deactivate(ch);  // an inactive child's subtree was asleep already
}

void Destroy(GameObject* go) {
  if (!go || go->destroying_) return;
  World& w = World::Get();
  std::function<void(GameObject*)> mark = [&](GameObject* g) {
    g->destroying_ = true;
    for (auto& c : g->components_) {
      if (!c->destroying_) {
        c->destroying_ = true;
        w.routines.StopAll(c.get());
        w.delayed.CancelAll(c.get());
      }
    }
    for (GameObject* ch : g->children_) mark(ch);
  };
  // Hooks see the object as going away but still whole; the memory goes at frame end.
  if (go->ActiveInHierarchy()) {
    // OnDisable runs now, like a hide, so routines and lock reasons are released at once.
    bool self = go->activeSelf_;
    w.Deactivate(go);
    // A hook may have changed the object's own flag while it was being put to sleep; this restores
    // the value it had before.
    go->activeSelf_ = self;
    if (go->destroying_) return;  // an OnDisable destroyed it already; queue it once
  }
  // Marks the whole subtree but queues just the top object, since freeing it frees everything
  // below.
  mark(go);
  w.pendingObjects_.emplace_back(go);
}

void Destroy(Component* c) {
  if (!c || c->destroying_) return;
  World& w = World::Get();
  w.routines.StopAll(c);
  w.delayed.CancelAll(c);
  // Runs before the destroying flag is set, so OnDisable still sees a component that is not
  // marked. The memory stays until the next flush.
  w.DisableComponent(c);
  c->destroying_ = true;
  w.pendingComps_.emplace_back(c);
}

void DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  if (go->parent_) {
    LogWarning("DontDestroyOnLoad works on root objects only ('{}')", go->Path());
    return;
  }
  World& w = World::Get();
  if (go->scene_) std::erase(go->scene_->roots_, go);
  go->scene_ = w.kept_.get();
  w.kept_->roots_.push_back(go);
}

void World::DestroyComponentNow(Component* c) {
  if (c->awoken_) c->OnDestroy();
  // Must come before the erase below, which frees the component while comps_ would still point at
  // it.
  Unregister(c);
  GameObject* go = c->owner_;
  for (auto it = go->components_.begin(); it != go->components_.end(); ++it) {
    if (it->get() == c) {
      go->components_.erase(it);  // frees c
      break;
    }
  }
}

void World::DestroyNow(GameObject* go) {
  // OnDestroy for every component that woke, children first.
  std::function<void(GameObject*)> hooks = [&](GameObject* g) {
    for (GameObject* ch : g->children_) hooks(ch);
    for (auto& c : g->components_)
      if (c->awoken_) c->OnDestroy();
  };
  // All hooks in the subtree finish before anything is unregistered or freed, so an OnDestroy can
  // still reach its parent, children and siblings.
  hooks(go);
  // Queued starts and destroys of these hold handles, which read as null once freed.
  std::function<void(GameObject*)> unregister = [&](GameObject* g) {
    for (auto& c : g->components_) Unregister(c.get());
    for (GameObject* ch : g->children_) unregister(ch);
  };
  unregister(go);
  ++structureVersion_;
  if (go->parent_) std::erase(go->parent_->children_, go);
  else if (go->scene_) std::erase(go->scene_->roots_, go);
  delete go;
}

void World::FlushDestroyed() {
  // OnDestroy may queue more work, so rounds repeat until both queues are empty. The limit of 64
  // stops hooks that keep destroying new objects from hanging the frame; what remains waits for
  // the next flush.
  for (int guard = 0; guard < 64 && (!pendingObjects_.empty() || !pendingComps_.empty()); ++guard) {
    // Taken out of the member first, so a hook that calls Destroy adds to a fresh list and not to
    // the one being walked.
    auto comps = std::move(pendingComps_);
    pendingComps_.clear();
    for (const Ref<Component>& r : comps)
      if (Component* c = r.Get()) DestroyComponentNow(c);
    auto objs = std::move(pendingObjects_);
    pendingObjects_.clear();
    // In queue order; an object freed with an earlier one's subtree reads as null.
    for (const Ref<GameObject>& r : objs)
      if (GameObject* g = r.Get()) DestroyNow(g);
  }
  Compact();
}

void World::Compact() {
  // Runs only when more than 64 slots exist and fewer than half are live: 200 slots with 90 live
  // are packed, with 100 live they are not.
  if (comps_.size() <= 64 || liveComps_ >= comps_.size() / 2) return;
  std::erase(comps_, nullptr);
  // Packing keeps the update order but shifts positions, and Unregister finds a component by its
  // stored slot.
  for (size_t i = 0; i < comps_.size(); ++i) comps_[i]->worldSlot_ = i;
}

void World::Clear() {
  // A hook run from here could call Clear again; the flag makes that inner call do nothing.
  if (clearing_) return;
  clearing_ = true;
  for (auto& s : scenes_)
    for (GameObject* g : std::vector<GameObject*>(s->roots_)) Destroy(g);
  for (GameObject* g : std::vector<GameObject*>(kept_->roots_)) Destroy(g);
  // Hooks run here while scenes, routines and clocks still exist; the resets come after.
  // Registered systems are not removed.
  FlushDestroyed();
  scenes_.clear();
  active_ = nullptr;
  comps_.clear();
  liveComps_ = 0;
  ++structureVersion_;
  startQueue_.clear();
  routines.StopEverything();
  delayed = DelayedCalls();
  time = TimeState();
  routines.GetClock() = {};
  fixedAccumulator_ = 0;
  clearing_ = false;
}

World::SystemId World::AddSystem(FramePhase phase, std::function<void()> fn, int order) {
  SystemId id = nextSystem_++;
  // While systems run the list stays put; the new one joins once they are done.
  (runningSystems_ ? addedSystems_ : systems_).push_back({id, phase, order, std::move(fn)});
  if (!runningSystems_) SortSystems();
  return id;
}

void World::RemoveSystem(SystemId id) {
  auto match = [id](const System& s) { return s.id == id; };
  // Systems still waiting to join are not being walked, so they can be erased at any time.
  std::erase_if(addedSystems_, match);
  if (!runningSystems_) {
    std::erase_if(systems_, match);
    return;
  }
  // The running one may be removing itself: keep its closure alive until the run ends.
  for (System& s : systems_)
    if (match(s)) s.removed = true;
}

void World::SortSystems() {
  // Sorted by phase, then by order. The sort is stable, so systems equal in both keep the order
  // they were added in.
  std::stable_sort(systems_.begin(), systems_.end(), [](const System& a, const System& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
  });
}

void World::RunSystems(FramePhase phase) {
  // In place, not on a copy: this runs several times a frame.
  ++runningSystems_;
  for (System& s : systems_)
    if (s.phase == phase && !s.removed && s.fn) s.fn();
  // Systems may call RunSystems themselves. Only the outermost run changes the list, as an inner
  // one would upset the loop around it.
  if (--runningSystems_ > 0) return;
  std::erase_if(systems_, [](const System& s) { return s.removed; });
  if (addedSystems_.empty()) return;
  for (System& s : addedSystems_) systems_.push_back(std::move(s));
  addedSystems_.clear();
  SortSystems();
}

void World::Frame(double dt) {
  // A negative step counts as 0 and a long stall is cut to maximumDeltaTime, which also limits how
  // many fixed steps one frame must catch up.
  float udt = static_cast<float>(std::clamp(dt, 0.0, static_cast<double>(time.maximumDeltaTime)));
  time.unscaledDeltaTime = udt;
  time.deltaTime = udt * time.timeScale;
  time.time += time.deltaTime;
  time.unscaledTime += udt;
  ++time.frameCount;
  routines.GetClock() = {time.time, time.unscaledTime, time.frameCount};
  CurrentRoutineScheduler() = &routines;
  delayed.SetNow(time.time);  // delays count from this frame's time, as routine waits do

  RunSystems(FramePhase::PreUpdate);

  fixedAccumulator_ += time.deltaTime;
  // Whole steps are taken and the rest is carried over. With a step of 0.02 and frames of 0.05,
  // the first frame runs two and keeps 0.01, the next runs three. The small tolerance lets a sum
  // that rounding left just short still count.
  while (fixedAccumulator_ + 1e-7 >= time.fixedDeltaTime) {
    fixedAccumulator_ -= time.fixedDeltaTime;
    time.fixedTime += time.fixedDeltaTime;
    // While set, Time::deltaTime returns the fixed step, so the same movement code works in
    // FixedUpdate and in Update.
    time.inFixedStep = true;
    // Counted once, so components registered by a hook are not visited in this pass. Slots emptied
    // during the pass read as null and are skipped.
    size_t n = comps_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = comps_[i];
      if (c && c->started_ && c->enabledCalled_ && !c->destroying_) c->FixedUpdate();
    }
    RunSystems(FramePhase::FixedStep);
    time.inFixedStep = false;
  }

  // Start runs before a component's first Update; ones enabled during Start wait a frame.
  auto starts = std::move(startQueue_);
  startQueue_.clear();
  for (const Ref<Component>& r : starts) {
    Component* c = r.Get();
    if (!c) continue;
    // Cleared before the checks, so a component skipped here because it is off can be queued again
    // by EnableComponent.
    c->startQueued_ = false;
    if (c->started_) continue;
    if (!c->IsActiveAndEnabled() || !c->enabledCalled_) continue;  // queued again when enabled
    // Set before the call, so a Start that turns its component off and on does not queue a second
    // Start.
    c->started_ = true;
    c->Start();
  }

  size_t n = comps_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = comps_[i];
    if (c && c->started_ && c->enabledCalled_ && !c->destroying_) c->Update();
  }
  // Routines and then delayed calls run after every Update and before LateUpdate, so LateUpdate
  // sees their results in the same frame.
  routines.Tick();
  delayed.Tick(time.time);
  RunSystems(FramePhase::AfterUpdate);

  n = comps_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = comps_[i];
    if (c && c->started_ && c->enabledCalled_ && !c->destroying_) c->LateUpdate();
  }
  RunSystems(FramePhase::LateUpdate);
  RunSystems(FramePhase::Render);
  // Freed only after rendering, so objects destroyed this frame stay in memory for the systems
  // before it. EndFrame systems run once they are gone.
  FlushDestroyed();
  RunSystems(FramePhase::EndFrame);
}

}  // namespace rt
