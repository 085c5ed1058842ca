/*
 * Drives tweens from creation to release. Tick hands the top-level tweens to Advance, which counts
 * down the delay, starts the tween, renders it at its new time and, at the end, completes and
 * kills it; sequences drive their parts through SetNestedTime instead. Handles hold a slot index
 * and a generation and look the tween up again when used, so one whose tween is dead finds
 * nothing. Killing just marks a tween dead; Compact frees it at the end of a Tick. Tick refuses to
 * run while depth_ shows that an operation calling game code is in progress.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween_core.h"

namespace rt {

// ---------------------------------------------------------------------------
// Timeline shared by every kind of tween.

void TweenCore::Locate(double at, long long& cycle, double& local) const {
  // Handled first, as the division below needs a positive duration.
  if (duration <= 0) {
    cycle = Endless() ? 0 : loops - 1;
    local = 0;
    return;
  }
  // The end belongs to the last cycle and not to the start of one more: with duration 2 and 3
  // loops, time 6 gives cycle 2 at local 2, where the division would give cycle 3 at local 0.
  if (!Endless() && at + kTweenTimeEps >= Total()) {
    cycle = loops - 1;
    local = duration;
    return;
  }
  double c = std::floor(at / duration);
  cycle = static_cast<long long>(c);
  // At time 5 with duration 2 this is cycle 2, local 1. The max absorbs a rounding error that
  // would dip below 0.
  local = std::max(0.0, at - c * duration);
}

void TweenCore::Render(double at) {
  long long cycle = 0;
  double local = 0;
  Locate(at, cycle, local);
  bool backward = loopType == LoopType::Yoyo && (cycle % 2) == 1;
  float t;
  // A tween without length shows its end value at once, or its start value when its last yoyo
  // cycle runs backwards. Otherwise an odd yoyo cycle mirrors the time: duration 2 and local 0.5
  // give t = 0.75.
  if (duration <= 0) t = backward ? 0.0f : 1.0f;
  else t = static_cast<float>((backward ? duration - local : local) / duration);
  ApplyEased(ease.Evaluate(t));
}

// Sets `started` before onStart runs, so the callback can no longer change options that close at
// the start. The closure is moved out first and so fires once. Returns false when the callback
// killed the tween, and callers must then stop.
bool TweenCore::Begin() {
  Startup();
  started = true;
  if (onStart) {
    auto fn = std::move(onStart);
    onStart = nullptr;
    fn();
  }
  return !dead;
}

// The link is checked before rendering, so the setter does not run on a target that has gone.
// `elapsed` is stored first, so callbacks that ask for Elapsed() see the new time.
void TweenCore::RenderAt(double at) {
  if (!LinkAlive()) {
    KillNow(false);
    return;
  }
  elapsed = at;
  Render(at);
  if (!dead) FireUpdate();
}

void TweenCore::FireUpdate() {
  if (!onUpdate) return;
  // onUpdate runs in place, without a copy, so assigning to it now would destroy the closure while
  // it executes. OnUpdate parks a replacement in pendingUpdate instead, and the outermost call
  // installs it; calls nest when the callback completes its own tween.
  ++updateDepth;
  onUpdate();
  if (--updateDepth == 0 && hasPendingUpdate) {
    onUpdate = std::move(pendingUpdate);
    pendingUpdate = nullptr;
    hasPendingUpdate = false;
  }
}

void TweenCore::FireComplete() {
  if (!onComplete) return;
  auto fn = onComplete;  // a copy: the callback may replace itself
  fn();
}

// Marks the tween dead before any callback, so a kill from inside onKill returns at once and
// handles already read it as dead. Children die first, so their kill callbacks come before the
// parent's. The memory stays until Compact, since callers up the stack still use the object.
void TweenCore::KillNow(bool callbacks) {
  if (dead) return;
  dead = true;
  KillChildren(callbacks);
  if (callbacks && onKill) {
    auto fn = std::move(onKill);
    onKill = nullptr;
    fn();
  }
}

void TweenCore::CompleteNow() {
  if (dead || completing) return;  // Complete() from its own update or complete callback
  completing = true;
  if (!LinkAlive()) {
    KillNow(false);
    return;
  }
  // A tween still in its delay is started here, because the end cannot be rendered before the
  // start values are set up.
  if (!started && !Begin()) return;
  if (Endless()) {
    // Endless loops complete at the end of the cycle they are in.
    long long cycle = 0;
    double local = 0;
    Locate(elapsed, cycle, local);
    // Turns the endless loop into a finite one so that Total() is a real end: with duration 2 and
    // elapsed 3 the tween is in cycle 1, and loops becomes 2.
    loops = static_cast<int>(std::min<long long>(cycle + 1, INT_MAX));
  }
  RenderAt(Total());
  if (dead) return;
  // A part that already reached its end inside a sequence has reported completion, so it is not
  // reported twice.
  if (parent == kNoParent || !reachedEnd) {
    reachedEnd = true;
    FireComplete();
  }
  KillNow(true);
}

void TweenCore::SetNestedTime(double t) {
  if (dead) return;
  if (!LinkAlive()) {
    KillNow(false);
    return;
  }
  if (!started) {
    if (t + kTweenTimeEps < delay) return;
    if (!Begin()) return;
  }
  double total = Total();
  // Once started, moving back into the delay holds the part at its start value.
  double at = std::clamp(t - delay, 0.0, total);
  RenderAt(at);
  if (dead) return;
  if (at + kTweenTimeEps >= total) {
    if (!reachedEnd) {
      reachedEnd = true;
      FireComplete();
    }
  } else {
    // Having left the end, the part may report completion again when it gets there on a later
    // pass.
    reachedEnd = false;
  }
}

void TweenCore::RewindNested() {
  // A part that has not started has changed nothing, so there is nothing to restore. A started one
  // stays started: its start callback does not fire again on the next cycle.
  if (dead || !started) return;
  if (!LinkAlive()) {
    KillNow(false);
    return;
  }
  reachedEnd = false;
  elapsed = 0;
  Rewind();
}

// ---------------------------------------------------------------------------
// Manager.

namespace {
TweenManager* gCurrent = nullptr;

// Marks a manager operation that calls back into game code, so a nested Tick
// cannot free tweens that the operation still holds.
struct OpScope {
  explicit OpScope(int& d) : depth(d) { ++depth; }
  ~OpScope() { --depth; }
  int& depth;
};
}  // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
  // Lookups through stray handles while closures are destroyed must see nothing.
  auto slots = std::move(slots_);
  slots_.clear();
  roots_.clear();
  free_.clear();
  if (gCurrent == this) gCurrent = nullptr;
}

TweenManager& TweenManager::Global() {
  static TweenManager m;
  return m;
}

TweenManager& TweenManager::Current() { return gCurrent ? *gCurrent : Global(); }
void TweenManager::SetCurrent(TweenManager* m) { gCurrent = m; }

Random& TweenManager::GetRandom() const { return random_ ? *random_ : Random::Global(); }

// Reuses a freed slot before growing the list. Growing may move the Slot objects, so references to
// them must not be kept across an Add; TweenCore pointers stay valid because the cores live on the
// heap.
TweenHandle TweenManager::Add(std::unique_ptr<TweenCore> core) {
  ++addedTotal_;
  uint32_t idx;
  if (!free_.empty()) {
    idx = free_.back();
    free_.pop_back();
  } else {
    idx = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  core->slot = idx;
  slots_[idx].core = std::move(core);
  roots_.push_back(idx);
  return TweenHandle(this, idx, slots_[idx].gen);
}

TweenCore* TweenManager::Get(uint32_t slot, uint32_t gen) const {
  if (slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[slot];
  // A reused slot has a newer generation, and a dead tween may still await Compact; both must read
  // as gone.
  if (s.gen != gen || !s.core || s.core->dead) return nullptr;
  return s.core.get();
}

void TweenManager::Tick(float scaledDt, float unscaledDt) {
  if (depth_ > 0) {
    LogError("TweenManager::Tick called from inside a tween callback; ignored");
    return;
  }
  {
    OpScope scope(depth_);
    double sdt = std::max(0.0f, scaledDt), udt = std::max(0.0f, unscaledDt);
    // Tweens made by callbacks during this tick land past `n` and wait for the next one.
    size_t n = roots_.size();
    // Indexed rather than iterated, because a callback that creates a tween may reallocate roots_.
    // Parts of sequences are skipped here, or they would advance twice.
    for (size_t i = 0; i < n; ++i) {
      TweenCore* c = slots_[roots_[i]].core.get();
      if (!c || c->dead || c->parent != TweenCore::kNoParent) continue;
      Advance(c, c->unscaled ? udt : sdt);
    }
  }
  // Runs after the loop, when Advance no longer holds pointers to the tweens being freed.
  Compact();
}

void TweenManager::Advance(TweenCore* c, double dt) {
  if (!c->LinkAlive()) {
    c->KillNow(false);
    return;
  }
  if (c->paused) return;
  if (!c->started) {
    c->delayElapsed += dt;
    if (c->delayElapsed + kTweenTimeEps < c->delay) return;
    // Time left over from the delay carries into the tween: with delay 0.5 and ticks of 0.2, the
    // third tick starts it 0.1 in.
    dt = std::max(0.0, c->delayElapsed - c->delay);
    if (!c->Begin()) return;
  }
  double at = c->elapsed + dt;
  bool done = !c->Endless() && at + kTweenTimeEps >= c->Total();
  if (done) at = c->Total();
  c->RenderAt(at);
  if (c->dead || !done) return;
  // Set before the callback, so a Complete() call from inside it returns at once instead of
  // completing a second time.
  c->completing = true;
  c->reachedEnd = true;
  c->FireComplete();
  c->KillNow(true);
}

void TweenManager::FreeTree(uint32_t idx, std::vector<std::unique_ptr<TweenCore>>& graveyard) {
  std::unique_ptr<TweenCore> core = std::move(slots_[idx].core);
  if (!core) return;
  // The new generation makes old handles to this slot stale. On wrap-around 0 is skipped, as it is
  // the generation of a default-made handle.
  if (++slots_[idx].gen == 0) slots_[idx].gen = 1;
  free_.push_back(idx);
  std::vector<TweenCore*> kids;
  if (core->IsSequence()) core->Children(kids);
  graveyard.push_back(std::move(core));
  for (TweenCore* k : kids) FreeTree(k->slot, graveyard);
}

// Filters roots_ in place, keeping creation order: with 5 dead, [3, 5, 7] becomes [3, 7]. A part
// killed on its own stays allocated until its sequence is freed, because the sequence's items
// still point to it.
void TweenManager::Compact() {
  std::vector<std::unique_ptr<TweenCore>> graveyard;
  size_t w = 0;
  for (size_t r = 0; r < roots_.size(); ++r) {
    uint32_t idx = roots_[r];
    TweenCore* c = slots_[idx].core.get();
    if (!c || c->parent != TweenCore::kNoParent) continue;  // freed, or now inside a sequence
    if (c->dead) {
      FreeTree(idx, graveyard);
      continue;
    }
    roots_[w++] = idx;
  }
  roots_.resize(w);
  // Closures die last, once the lists are consistent again.
  graveyard.clear();
}

namespace {
void CollectTarget(TweenCore* c, const void* key, std::vector<TweenCore*>& out) {
  if (c->dead) return;
  if (c->target == key) {
    out.push_back(c);
    // No need to look inside a matching sequence: its parts die with it.
    return;
  }
  if (!c->IsSequence()) return;
  std::vector<TweenCore*> kids;
  c->Children(kids);
  for (TweenCore* k : kids) CollectTarget(k, key, out);
}
}  // namespace

int TweenManager::KillByTarget(const void* key, bool complete) {
  if (!key) return 0;
  OpScope scope(depth_);
  // Collected before anything is killed, since the callbacks may add tweens and so change roots_
  // during the walk.
  std::vector<TweenCore*> found;
  for (uint32_t idx : roots_) {
    TweenCore* c = slots_[idx].core.get();
    if (c && c->parent == TweenCore::kNoParent) CollectTarget(c, key, found);
  }
  int n = 0;
  for (TweenCore* c : found) {
    if (c->dead) continue;  // went with an earlier one
    if (complete) c->CompleteNow();
    else c->KillNow(true);
    ++n;
  }
  return n;
}

void TweenManager::KillAll(bool complete) {
  OpScope scope(depth_);
  // Tweens that the callbacks create are not in this list and so survive.
  std::vector<TweenCore*> found;
  for (uint32_t idx : roots_) {
    TweenCore* c = slots_[idx].core.get();
    if (c && !c->dead && c->parent == TweenCore::kNoParent) found.push_back(c);
  }
  for (TweenCore* c : found) {
    if (complete) c->CompleteNow();
    else c->KillNow(true);
  }
}

// Paused and delayed tweens count too, as do parts of sequences.
bool TweenManager::IsTweening(const void* key) const {
  if (!key) return false;
  std::vector<TweenCore*> found;
  for (uint32_t idx : roots_) {
    TweenCore* c = slots_[idx].core.get();
    if (c && c->parent == TweenCore::kNoParent) CollectTarget(c, key, found);
    if (!found.empty()) return true;
  }
  return false;
}

int TweenManager::ActiveCount() const {
  int n = 0;
  for (uint32_t idx : roots_) {
    const TweenCore* c = slots_[idx].core.get();
    if (c && !c->dead && c->parent == TweenCore::kNoParent) ++n;
  }
  return n;
}

// ---------------------------------------------------------------------------
// Handle.

TweenCore* TweenHandle::Core() const { return mgr_ ? mgr_->Get(slot_, gen_) : nullptr; }

bool TweenHandle::IsAlive() const { return Core() != nullptr; }

bool TweenHandle::IsPlaying() const {
  const TweenCore* c = Core();
  return c && !c->paused;
}

TweenHandle TweenHandle::SetEase(EaseSpec ease) const {
  if (auto* c = Core()) c->ease = std::move(ease);
  return *this;
}

// Timing options only hold before the start, and not once a sequence has laid
// the tween out.
static bool TimingOpen(const TweenCore* c) { return !c->started && c->parent == TweenCore::kNoParent; }

TweenHandle TweenHandle::SetDelay(float seconds) const {
  if (auto* c = Core(); c && TimingOpen(c)) c->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
  // Stays open after the start, unlike the delay, but is closed to parts, whose length the
  // sequence has already taken. 0 becomes 1, and -5 becomes -1.
  if (auto* c = Core(); c && c->parent == TweenCore::kNoParent) {
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loopType = type;
  }
  return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
  if (auto* c = Core(); c && !c->started) c->relative = relative;
  return *this;
}

TweenHandle TweenHandle::From(bool relative) const {
  TweenCore* c = Core();
  if (!c || c->started) return *this;
  // MakeFrom may run the tween's getter and setter, so a Tick from inside them has to be refused.
  OpScope scope(mgr_->depth_);
  if (!c->LinkAlive()) {
    c->KillNow(false);
    return *this;
  }
  if (!c->MakeFrom(relative)) LogWarning("tween: From() has no meaning for this kind of tween; ignored");
  return *this;
}

TweenHandle TweenHandle::SetSpeedBased(bool speedBased) const {
  if (auto* c = Core(); c && TimingOpen(c)) c->speedBased = speedBased;
  return *this;
}

TweenHandle TweenHandle::SetSnapping(bool snapping) const {
  if (auto* c = Core()) c->snapping = snapping;
  return *this;
}

TweenHandle TweenHandle::SetUnscaledTime(bool unscaled) const {
  // Matters for top-level tweens, where Tick picks the time step; a part follows the clock of its
  // sequence.
  if (auto* c = Core()) c->unscaled = unscaled;
  return *this;
}

TweenHandle TweenHandle::SetTarget(const void* key) const {
  if (auto* c = Core()) c->target = key;
  return *this;
}

TweenHandle TweenHandle::SetLink(std::function<bool()> alive) const {
  if (auto* c = Core()) c->link = std::move(alive);
  return *this;
}

TweenHandle TweenHandle::OnStart(std::function<void()> fn) const {
  if (auto* c = Core(); c && !c->started) c->onStart = std::move(fn);
  return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
  if (auto* c = Core()) {
    if (c->updateDepth > 0) {
      c->pendingUpdate = std::move(fn);
      c->hasPendingUpdate = true;
    } else {
      c->onUpdate = std::move(fn);
    }
  }
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
  if (auto* c = Core()) c->onComplete = std::move(fn);
  return *this;
}

TweenHandle TweenHandle::OnKill(std::function<void()> fn) const {
  if (auto* c = Core()) c->onKill = std::move(fn);
  return *this;
}

TweenHandle TweenHandle::Pause() const {
  if (auto* c = Core(); c && c->parent == TweenCore::kNoParent) c->paused = true;
  return *this;
}

TweenHandle TweenHandle::Play() const {
  if (auto* c = Core(); c && c->parent == TweenCore::kNoParent) c->paused = false;
  return *this;
}

void TweenHandle::Complete() const {
  if (auto* c = Core()) {
    // Keeps a Tick made from a callback from freeing this tween while CompleteNow is still using
    // it.
    OpScope scope(mgr_->depth_);
    c->CompleteNow();
  }
}

void TweenHandle::Kill(bool complete) const {
  if (auto* c = Core()) {
    OpScope scope(mgr_->depth_);
    if (complete) c->CompleteNow();
    else c->KillNow(true);
  }
}

float TweenHandle::Elapsed() const {
  const TweenCore* c = Core();
  return c ? static_cast<float>(c->elapsed) : 0.0f;
}

float TweenHandle::Duration() const {
  const TweenCore* c = Core();
  // Until a speed-based tween starts, `duration` holds a speed and not seconds, so 0 is reported.
  if (!c || (c->speedBased && !c->started)) return 0.0f;
  return static_cast<float>(c->duration);
}

float TweenHandle::FullDuration() const {
  const TweenCore* c = Core();
  if (!c || (c->speedBased && !c->started)) return 0.0f;
  return c->Endless() ? -1.0f : static_cast<float>(c->Total());
}

float TweenHandle::Delay() const {
  const TweenCore* c = Core();
  return c ? static_cast<float>(c->delay) : 0.0f;
}

int TweenHandle::CompletedLoops() const {
  const TweenCore* c = Core();
  if (!c || c->duration <= 0) return 0;
  // The epsilon counts a loop as done when rounding leaves elapsed just short of its end. With
  // duration 2, elapsed 5 gives 2 completed loops.
  auto n = static_cast<long long>(std::floor((c->elapsed + kTweenTimeEps) / c->duration));
  if (!c->Endless()) n = std::min<long long>(n, c->loops);
  return static_cast<int>(std::min<long long>(n, INT_MAX));
}

int TweenHandle::Loops() const {
  const TweenCore* c = Core();
  return c ? c->loops : 0;
}

const void* TweenHandle::Target() const {
  const TweenCore* c = Core();
  return c ? c->target : nullptr;
}

bool TweenHandle::IsSequence() const {
  const TweenCore* c = Core();
  return c && c->IsSequence();
}

// ---------------------------------------------------------------------------
// Shortcuts on the current manager.

TweenHandle DoFloat(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  // The current manager is looked up at the time of the call; a later SetCurrent does not move the
  // tween to another one.
  return TweenManager::Current().DoFloat(std::move(get), std::move(set), end, duration);
}
TweenHandle DoInt(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
  return TweenManager::Current().DoInt(std::move(get), std::move(set), end, duration);
}
TweenHandle DoVec2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
  return TweenManager::Current().DoVec2(std::move(get), std::move(set), end, duration);
}
TweenHandle DoVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
  return TweenManager::Current().DoVec3(std::move(get), std::move(set), end, duration);
}
TweenHandle DoColor(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  return TweenManager::Current().DoColor(std::move(get), std::move(set), end, duration);
}
TweenHandle DoJump(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float jumpPower,
                   int numJumps, float duration) {
  return TweenManager::Current().DoJump(std::move(get), std::move(set), end, jumpPower, numJumps, duration);
}
TweenHandle DoShakePosition(std::function<Vec3()> get, std::function<void(Vec3)> set, float duration,
                            Vec3 strength, int vibrato, float randomness, bool snapping, bool fadeOut,
                            Random* random) {
  return TweenManager::Current().DoShakePosition(std::move(get), std::move(set), duration, strength, vibrato,
                                                 randomness, snapping, fadeOut, random);
}
TweenHandle DoShakePosition(std::function<Vec3()> get, std::function<void(Vec3)> set, float duration,
                            float strength, int vibrato, float randomness, bool snapping, bool fadeOut,
                            Random* random) {
  return TweenManager::Current().DoShakePosition(std::move(get), std::move(set), duration, strength, vibrato,
                                                 randomness, snapping, fadeOut, random);
}
TweenHandle MakeSequence() { return TweenManager::Current().MakeSequence(); }
// Reaches tweens of the current manager alone; those made on another one live on.
int KillTweens(const void* target, bool complete) { return TweenManager::Current().KillByTarget(target, complete); }

}  // namespace rt
