/*
 * Plays sprite animations and reports which sprite each animator shows. Animators put themselves
 * on one shared list, and a single world system walks it after Update, calling Advance on the
 * active ones. Advance moves time on, then fires events, shows the frame and tries transitions, in
 * that order; callbacks in between may enter another state or destroy the animator, so it checks
 * before going on. bound_ is the controller in use, values_ runs parallel to its params, and
 * Rebind resets both. Sync adopts a directly assigned controller.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace rt {

namespace {

struct Registry {
  std::vector<Animator*> animators;  // creation order
  Animator::SpriteSink sink;
};

Registry& R() {
  // Never deleted, so animators destroyed during static destruction can still take themselves off
  // the list.
  static auto* r = new Registry();
  return *r;
}

void EnsureSystem() {
  static World* registered = nullptr;
  World* w = &World::Get();
  if (registered == w) return;
  registered = w;
  w->AddSystem(FramePhase::AfterUpdate, [] {
    // Works on a copy of references because events and sprite callbacks can create or destroy
    // animators, which changes the shared list mid-loop. One destroyed earlier in the pass gives
    // null; one created during it waits for the next.
    std::vector<Ref<Animator>> list(R().animators.begin(), R().animators.end());
    for (auto& r : list) {
      Animator* a = r.Get();
      if (!a || !a->IsActiveAndEnabled()) continue;
      a->Advance(a->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
  }, 0);
}

const char* TypeWord(AnimParamType t) {
  switch (t) {
    case AnimParamType::Bool: return "a bool";
    case AnimParamType::Int: return "an int";
    case AnimParamType::Float: return "a float";
    case AnimParamType::Trigger: return "a trigger";
  }
  return "?";
}

}  // namespace

Animator::Animator() {
  R().animators.push_back(this);
  EnsureSystem();
}

Animator::~Animator() { std::erase(R().animators, this); }

Animator::SpriteSink Animator::SetSpriteSink(SpriteSink sink) {
  SpriteSink old = std::move(R().sink);
  R().sink = std::move(sink);
  return old;
}

void Animator::Warn(const std::string& key, const std::string& text) {
  if (!warned_.insert(key).second) return;
  std::string who = gameObject() ? gameObject()->Path() : std::string("?");
  LogWarning("Animator on '{}': {}", who, text);
}

void Animator::SetController(AnimControllerRef c) {
  controller = std::move(c);
  if (controller == bound_ && state_ >= 0) return;
  warned_.clear();
  Rebind();
}

void Animator::Sync() {
  // Compares the public field with what is bound. Advance, Play, the setters and Awake call this;
  // the const getters do not, and read the old binding until one of those has run.
  if (controller != bound_) {
    warned_.clear();
    Rebind();
  }
}

bool Animator::SetController(const std::string& assetName) {
  auto c = AnimatorController::Load(assetName);
  if (!c) return false;
  SetController(c);
  return true;
}

void Animator::Rebind() {
  bound_ = controller;
  values_.clear();
  time_ = 0;
  lastTotal_ = -1;
  if (!bound_) {
    state_ = -1;
    return;
  }
  // values_[i] belongs to params[i]; lookups rely on the two sharing an index. It must be filled
  // before Enter, whose callbacks may already set parameters.
  for (auto& p : bound_->params) values_.push_back(p.defaultValue);
  Enter(bound_->defaultState, 0);
}

const AnimState* Animator::State() const {
  if (!bound_ || state_ < 0 || state_ >= static_cast<int>(bound_->states.size())) return nullptr;
  return &bound_->states[state_];
}

int64_t Animator::TotalFrame(double t) const {
  const AnimState* s = State();
  if (!s) return 0;
  // The small bias keeps sums of frame times (6 x 1/60 s at 10 fps) on the frame they reach.
  return static_cast<int64_t>(std::floor(t * s->fps + 1e-6));
}

void Animator::Enter(int state, float normalizedTime) {
  state_ = state;
  const AnimState* s = State();
  time_ = s ? std::max(0.0f, normalizedTime) * s->Length() : 0;
  // One short of the current frame, so the next Advance still fires the entered frame's events.
  // With 6 frames at 12 fps, entering at 0.5 gives time_ 0.25 and frame 3, so lastTotal_ is 2 and
  // firing starts at 3.
  lastTotal_ = TotalFrame(time_) - 1;
  // Compared before and after callbacks to notice a re-entry, even into the same state, which
  // state_ alone would not show.
  ++entries_;
  ShowFrame(true);
}

void Animator::ShowFrame(bool force) {
  const AnimState* s = State();
  if (!s || s->frames.empty()) return;
  int64_t n = static_cast<int64_t>(s->frames.size());
  int64_t total = std::max<int64_t>(0, TotalFrame(time_));
  // A loop wraps and a single play holds its last frame: with 4 frames, total 6 shows index 2 when
  // looping and 3 when not.
  int64_t idx = s->loop ? total % n : std::min(total, n - 1);
  const std::string& name = s->frames[static_cast<size_t>(idx)];
  if (!force && name == sprite_) return;
  sprite_ = name;
  Ref<Animator> self(this);
  // The callbacks get a local copy, since the sink may enter another state and overwrite sprite_,
  // or destroy the animator.
  std::string copy = sprite_;
  if (R().sink) R().sink(*this, copy);
  if (self) onSpriteChanged.Invoke(copy);
}

void Animator::Advance(float dt) {
  Sync();
  const AnimState* s = State();
  if (!s) return;
  time_ += static_cast<double>(dt) * std::max(0.0f, speed) * s->speed;
  int64_t total = TotalFrame(time_);
  uint64_t entry = entries_;
  Ref<Animator> self(this);
  if (total > lastTotal_) {
    // One update may pass several frames, so the range starts just after the last one handled.
    // lastTotal_ moves on before the events fire, because an event that enters a state sets it
    // anew and must not be overwritten.
    int64_t from = lastTotal_ + 1;
    lastTotal_ = total;
    FireEvents(from, total);
    // An event may have played another state, hidden the object or destroyed it.
    if (!self || entry != entries_ || !IsActiveAndEnabled()) return;
  }
  ShowFrame(false);
  if (!self || entry != entries_) return;
  TryTransitions();
}

void Animator::FireEvents(int64_t fromTotal, int64_t toTotal) {
  AnimControllerRef keep = bound_;  // an event may swap the controller
  const AnimState* s = State();
  if (!s || s->events.empty()) return;
  int64_t n = std::max<int64_t>(1, static_cast<int64_t>(s->frames.size()));
  if (!s->loop) toTotal = std::min(toTotal, n - 1);
  // After a long hitch, one loop's worth of events is enough.
  if (s->loop && toTotal - fromTotal + 1 > n) fromTotal = toTotal - n + 1;
  uint64_t entry = entries_;
  Ref<Animator> self(this);
  // With 4 looping frames, totals 3 to 5 fire frames 3, 0 and 1. After a hitch from 3 to 20 the
  // start moves to 17, which fires 1, 2, 3 and 0 once each.
  for (int64_t k = fromTotal; k <= toTotal; ++k) {
    int frame = static_cast<int>(s->loop ? k % n : k);
    for (const AnimEvent& e : s->events) {
      if (e.frame != frame) continue;
      CallEvent(e);
      // Stops once the event has made the rest of the range stale: animator gone or inactive, a
      // state entered, or another controller bound.
      if (!self || entry != entries_ || bound_ != keep || !IsActiveAndEnabled()) return;
    }
  }
}

void Animator::CallEvent(const AnimEvent& e) {
  GameObject* go = gameObject();
  if (!go) return;
  // Only warnings need the place: events fire every few frames.
  auto place = [&] {
    const AnimState* s = State();
    return (bound_ ? bound_->file : std::string("?")) + " state " + (s ? s->name : "?") + " frame " +
           std::to_string(e.frame);
  };
  if (!e.component.empty()) {
    Component* c = FindComponentByType(go, e.component);
    if (!c)
      Warn("event:" + e.component, "no component " + e.component + " for the event " + e.call + " (" + place() + ")");
    else if (!CallMethod(c, e.call, e.arg.Get()))
      Warn("event:" + e.component + "." + e.call, e.component + " has no operation '" + e.call + "' (" + place() + ")");
    return;
  }
  // References are gathered first because an operation may add or remove components while others
  // are still to be called.
  std::vector<Ref<Component>> comps;
  for (auto& c : go->Components()) comps.emplace_back(c.get());
  int called = 0;
  for (auto& r : comps) {
    Component* c = r.Get();
    if (!c || c->IsDestroying()) continue;
    const TypeInfo* t = TypeRegistry::Get().Of(c);
    if (!t || !t->FindMethod(e.call)) continue;
    CallMethod(c, e.call, e.arg.Get());
    ++called;
  }
  if (!called) Warn("event:" + e.call, "no component has the operation '" + e.call + "' (" + place() + ")");
}

bool Animator::Holds(const AnimTransition& t) const {
  if (t.exitTime && NormalizedTime() + 1e-6f < *t.exitTime) return false;
  for (const AnimCondition& c : t.conditions) {
    // An index outside values_ makes the transition fail, which also guards the params lookup
    // below and the trigger reset in TryTransitions.
    if (c.param < 0 || c.param >= static_cast<int>(values_.size())) return false;
    const AnimValue& v = values_[c.param];
    bool isInt = bound_->params[c.param].type == AnimParamType::Int;
    float x = isInt ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.op) {
      case AnimCondition::Op::IsTrue: ok = v.b; break;
      case AnimCondition::Op::IsFalse: ok = !v.b; break;
      case AnimCondition::Op::Equals: ok = x == c.value; break;
      case AnimCondition::Op::NotEquals: ok = x != c.value; break;
      case AnimCondition::Op::Greater: ok = x > c.value; break;
      case AnimCondition::Op::Less: ok = x < c.value; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::TryTransitions() {
  if (!bound_) return false;
  const AnimTransition* take = nullptr;
  for (const AnimTransition& t : bound_->transitions) {
    // One leading to the current state is skipped unless toSelf, otherwise a condition that stays
    // true would restart the state at every update.
    if (t.from != -1 || (t.to == state_ && !t.toSelf)) continue;
    if (Holds(t)) {
      take = &t;
      break;
    }
  }
  if (!take)
    for (const AnimTransition& t : bound_->transitions)
      if (t.from == state_ && Holds(t)) {
        take = &t;
        break;
      }
  if (!take) return false;
  // Triggers this transition did not test stay pending for later updates. The reset comes before
  // Enter, whose callbacks may swap the controller and with it values_.
  for (const AnimCondition& c : take->conditions)
    if (bound_->params[c.param].type == AnimParamType::Trigger) values_[c.param].b = false;
  Enter(take->to, 0);
  return true;
}

namespace {
uint64_t gAnimatorChanges = 0;
}
uint64_t Animator::ChangeCount() { return gAnimatorChanges; }

void Animator::Play(const std::string& state, float normalizedTime) {
  Sync();
  if (!bound_) {
    Warn("play", "Play('" + state + "') without a controller");
    return;
  }
  int idx = bound_->FindState(state);
  if (idx < 0) {
    Warn("state:" + state, "no state '" + state + "' in " + bound_->file);
    return;
  }
  ++gAnimatorChanges;
  Enter(idx, normalizedTime);
}

// Finds a parameter for writing, or warns and gives null when the name or type does not fit. The
// pointer leads into values_ and is good only until the next Rebind.
AnimValue* Animator::Param(const std::string& name, AnimParamType want, const char* op) {
  Sync();
  if (!bound_) {
    Warn("noctl:" + name, std::string(op) + "('" + name + "') without a controller");
    return nullptr;
  }
  int idx = bound_->FindParam(name);
  if (idx < 0) {
    Warn("param:" + name, "no parameter '" + name + "' in " + bound_->file);
    return nullptr;
  }
  AnimParamType t = bound_->params[idx].type;
  if (t != want) {
    Warn("type:" + name + op, std::string(op) + ": '" + name + "' is " + TypeWord(t) + " parameter");
    return nullptr;
  }
  return &values_[idx];
}

// Reading form: no warning and no type check, so GetBool works on triggers too, and each getter
// just reads its own field of the value.
const AnimValue* Animator::Param(const std::string& name) const {
  if (!bound_) return nullptr;
  int idx = bound_->FindParam(name);
  if (idx < 0 || idx >= static_cast<int>(values_.size())) return nullptr;
  return &values_[idx];
}

void Animator::SetBool(const std::string& name, bool v) {
  if (AnimValue* p = Param(name, AnimParamType::Bool, "SetBool")) {
    if (p->b != v) ++gAnimatorChanges;
    p->b = v;
  }
}
void Animator::SetInteger(const std::string& name, int v) {
  if (AnimValue* p = Param(name, AnimParamType::Int, "SetInteger")) {
    if (p->i != v) ++gAnimatorChanges;
    p->i = v;
  }
}
void Animator::SetFloat(const std::string& name, float v) {
  if (AnimValue* p = Param(name, AnimParamType::Float, "SetFloat")) p->f = v;
}
void Animator::SetTrigger(const std::string& name) {
  if (AnimValue* p = Param(name, AnimParamType::Trigger, "SetTrigger")) {
    ++gAnimatorChanges;
    p->b = true;
  }
}
void Animator::ResetTrigger(const std::string& name) {
  if (AnimValue* p = Param(name, AnimParamType::Trigger, "ResetTrigger")) p->b = false;
}
bool Animator::GetBool(const std::string& name) const {
  const AnimValue* p = Param(name);
  return p && p->b;
}
int Animator::GetInteger(const std::string& name) const {
  const AnimValue* p = Param(name);
  return p ? p->i : 0;
}
float Animator::GetFloat(const std::string& name) const {
  const AnimValue* p = Param(name);
  return p ? p->f : 0.0f;
}
bool Animator::HasParameter(const std::string& name) const { return bound_ && bound_->FindParam(name) >= 0; }

const std::string& Animator::CurrentStateName() const {
  static const std::string none;
  const AnimState* s = State();
  return s ? s->name : none;
}

bool Animator::IsInState(const std::string& state) const {
  const AnimState* s = State();
  return s && s->name == state;
}

float Animator::NormalizedTime() const {
  const AnimState* s = State();
  // Not wrapped or capped: 4 frames at 8 fps last 0.5 s, so 0.75 s in gives 1.5.
  return s ? static_cast<float>(time_ / s->Length()) : 0.0f;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
  AnimatorStateInfo info;
  const AnimState* s = State();
  if (!s) return info;
  info.name = s->name;
  info.normalizedTime = NormalizedTime();
  info.length = s->Length();
  info.loop = s->loop;
  int64_t n = std::max<int64_t>(1, static_cast<int64_t>(s->frames.size()));
  int64_t total = std::max<int64_t>(0, TotalFrame(time_));
  info.frame = static_cast<int>(s->loop ? total % n : std::min(total, n - 1));
  return info;
}

void Animator::Awake() { Sync(); }

void Animator::OnEnable() {
  // The first enable follows no disable, so the state bound in Awake is kept; only a return from
  // being disabled rebinds.
  if (!wasDisabled_) return;
  wasDisabled_ = false;
  if (!keepStateOnDisable) Rebind();
}

void Animator::OnDisable() { wasDisabled_ = true; }

RT_REGISTER(Animator) {
  RT_FIELD(controller);
  RT_FIELD(speed);
  RT_FIELD(unscaledTime);
  RT_FIELD(keepStateOnDisable);
  b.Method("Play", &Animator::PlayState);
  RT_METHOD(SetTrigger);
  RT_METHOD(ResetTrigger);
  RT_METHOD(Rebind);
}

}  // namespace rt
