/*
 * Runs coroutines held in reusable slots and, separately, a list of delayed actions. Start puts a
 * routine in a slot and steps it at once; each Tick then steps the slots whose innermost nested
 * routine has finished waiting, and Finish frees the slot and destroys the frames. Resumed code
 * may itself start or stop routines, so slots are addressed by index across a resume and stopping
 * a running routine is put off until it suspends.
 */
#include "engine/routine/routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"

namespace rt {

// Returned by reference so that Step can swap in its own scheduler while a routine runs;
// await_transform reads the clock through it.
RoutineScheduler*& CurrentRoutineScheduler() {
  static RoutineScheduler* current = &RoutineScheduler::Global();
  return current;
}

// The links run both ways: Leaf follows `child` down and Step follows `parent` back up. The
// child's Routine has already released its handle, so the scheduler must destroy the frame.
bool detail::ChildAwaiter::await_suspend(Routine::Handle h) {
  h.promise().child = child;
  h.promise().wait = {};
  child.promise().parent = h;
  // The scheduler's step loop resumes the child right away.
  return true;
}

bool RoutineHandle::IsRunning() const { return sched_ && sched_->IsRunning(*this); }
void RoutineHandle::Stop() { if (sched_) sched_->Stop(*this); }

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineScheduler& RoutineScheduler::Global() {
  static RoutineScheduler s;
  return s;
}

RoutineHandle RoutineScheduler::Start(const void* owner, Routine r) {
  Routine::Handle root = r.Release();
  if (!root) return {};
  ++startedTotal_;
  uint32_t i;
  if (!free_.empty()) {
    i = free_.back();
    free_.pop_back();
  } else {
    i = static_cast<uint32_t>(entries_.size());
    entries_.push_back({});
  }
  // This reference is good only until Step, where the routine may start others and make the vector
  // reallocate. The returned handle may already read as ended if the routine never waited.
  Entry& e = entries_[i];
  e.root = root;
  e.owner = owner;
  e.gen = nextGen_++;
  // Zero is skipped on wrap-around because default handles carry it.
  if (nextGen_ == 0) nextGen_ = 1;
  byOwner_[owner].push_back(i);
  e.live = true;
  e.running = false;
  e.stopRequested = false;
  e.startedThisTick = ticking_;
  RoutineHandle h(this, i, e.gen);
  Step(i);
  return h;
}

// The slot is checked against the size because Trim may have shortened the list. A routine asked
// to stop reads as not running even while its body is still executing.
bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  if (h.sched_ != this || h.slot_ >= entries_.size()) return false;
  const Entry& e = entries_[h.slot_];
  return e.live && e.gen == h.gen_ && !e.stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle h) {
  if (!IsRunning(h)) return;
  Entry& e = entries_[h.slot_];
  // A coroutine may be destroyed only while suspended, so one that is executing is merely flagged
  // here, and Step finishes it.
  if (e.running) {
    e.stopRequested = true;  // ends when it next waits
  } else {
    Finish(h.slot_);
  }
}

void RoutineScheduler::StopAll(const void* owner) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  // In slot order, as a walk over the list would; Finish edits the owner's list.
  std::vector<uint32_t> slots = it->second;
  std::sort(slots.begin(), slots.end());
  for (uint32_t i : slots) {
    Entry& e = entries_[i];
    // Checked again because destructors run by an earlier Finish may have ended this routine or
    // given its slot to another owner.
    if (!e.live || e.owner != owner) continue;
    if (e.running) e.stopRequested = true;
    else Finish(i);
  }
}

void RoutineScheduler::StopEverything() {
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.live) continue;
    if (e.running) e.stopRequested = true;
    else Finish(i);
  }
}

int RoutineScheduler::RunningCount() const {
  int n = 0;
  for (auto& e : entries_) n += (e.live && !e.stopRequested) ? 1 : 0;
  return n;
}

// Only the innermost routine holds a live wait; those above it are suspended on their child.
Routine::Handle RoutineScheduler::Leaf(Routine::Handle root) const {
  Routine::Handle h = root;
  while (h.promise().child) h = h.promise().child;
  return h;
}

// An Until wait without a predicate is over at once. Otherwise the predicate is called on every
// check until it returns true.
bool RoutineScheduler::Ready(Routine::promise_type& p) const {
  switch (p.wait.kind) {
    case RoutineWait::Kind::None: return true;
    // A small tolerance so a wait of 0.2 s ends on frame 12 at 60 fps, not 13.
    case RoutineWait::Kind::Seconds: return clock_.time + 1e-6 >= p.wait.until;
    case RoutineWait::Kind::RealSeconds: return clock_.realTime + 1e-6 >= p.wait.until;
    case RoutineWait::Kind::Frames: return clock_.frame >= p.wait.frame;
    case RoutineWait::Kind::Until: return !p.wait.pred || p.wait.pred();
  }
  return true;
}

// Resumes the innermost routine repeatedly until something really waits, the root ends or a stop
// is requested. The entry is indexed afresh each time because a resume can grow the vector. The
// previous scheduler is restored at the end, since a routine may start another from within its own
// step.
void RoutineScheduler::Step(uint32_t i) {
  RoutineScheduler* prev = CurrentRoutineScheduler();
  CurrentRoutineScheduler() = this;
  entries_[i].running = true;
  for (;;) {
    if (entries_[i].stopRequested) break;
    Routine::Handle leaf = Leaf(entries_[i].root);
    // Cleared before the resume, because the next co_await writes its new wait during it.
    leaf.promise().wait = {};
    leaf.promise().started = true;
    leaf.resume();
    leaf = Leaf(entries_[i].root);
    if (!leaf.done()) {
      if (!leaf.promise().started) continue;  // a nested routine just awaited: start it now
      break;
    }
    // An exception ends the whole chain. It is logged, not passed to the awaiting routine, so a
    // try block around a nested co_await does not see it.
    if (leaf.promise().error) {
      try {
        std::rethrow_exception(leaf.promise().error);
      } catch (const std::exception& ex) {
        LogError("routine ended by an exception: {}", ex.what());
      } catch (...) {
        LogError("routine ended by an unknown exception");
      }
      entries_[i].stopRequested = true;
      break;
    }
    Routine::Handle parent = leaf.promise().parent;
    if (!parent) {
      entries_[i].stopRequested = true;  // finished normally
      break;
    }
    // Unlinked before the frame is destroyed, or Leaf would follow a dangling handle. The loop
    // then resumes the parent in the same step, so returning from a nested routine costs no frame.
    parent.promise().child = nullptr;
    leaf.destroy();
  }
  entries_[i].running = false;
  if (entries_[i].stopRequested) Finish(i);
  CurrentRoutineScheduler() = prev;
}

// Destroys the innermost frame first, since a nested routine may refer to locals of the one
// awaiting it. Destroying a parent does not free its child, as the awaiter holds a bare handle.
void RoutineScheduler::DestroyChain(Routine::Handle root) {
  std::vector<Routine::Handle> chain;
  for (Routine::Handle h = root; h; h = h.promise().child) chain.push_back(h);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

// The slot is fully released before the frames are destroyed, because a destructor may call Start
// and reuse it or move the vector. `e` must not be touched after that point. Raising the
// generation invalidates old handles, and a second call does nothing.
void RoutineScheduler::Finish(uint32_t i) {
  Entry& e = entries_[i];
  if (!e.live) return;
  Routine::Handle root = e.root;
  e.root = nullptr;
  e.live = false;
  e.stopRequested = false;
  if (auto it = byOwner_.find(e.owner); it != byOwner_.end()) {
    std::erase(it->second, i);
    if (it->second.empty()) byOwner_.erase(it);
  }
  e.owner = nullptr;
  ++e.gen;
  free_.push_back(i);
  // Destroying frames runs local destructors, which may start or stop routines.
  if (root) DestroyChain(root);
}

void RoutineScheduler::Tick() {
  bool wasTicking = ticking_;
  ticking_ = true;
  // The count is fixed up front to leave out slots appended during the tick; startedThisTick
  // covers freed slots that are reused.
  size_t n = entries_.size();
  for (uint32_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.live || e.startedThisTick || e.running) continue;
    if (Ready(Leaf(e.root).promise())) Step(i);
  }
  for (auto& e : entries_) e.startedThisTick = false;
  ticking_ = wasTicking;
  // Only the outermost tick trims, so an outer loop does not have the list shortened by a nested
  // one.
  if (!ticking_) Trim();
}

// Free indices past the new end must go too, or Start would pick a slot that no longer exists.
// With five slots and only slot 1 live, two remain and the free list keeps just 0.
void RoutineScheduler::Trim() {
  size_t n = entries_.size();
  while (n > 0 && !entries_[n - 1].live && !entries_[n - 1].running) --n;
  if (n == entries_.size()) return;
  entries_.resize(n);
  std::erase_if(free_, [n](uint32_t i) { return i >= n; });
}

DelayedCalls& DelayedCalls::Global() {
  static DelayedCalls d;
  return d;
}

// The delay counts from the last time given to Tick or SetNow, and a negative one counts as zero.
// An action that schedules a zero delay sees it run on the next Tick, as the due list is already
// made.
DelayedCalls::Id DelayedCalls::After(float seconds, std::function<void()> action, const void* owner) {
  Id id = next_++;
  calls_.push_back({id, now_ + std::max(0.0f, seconds), std::move(action), owner});
  ++owners_[owner];
  return id;
}

void DelayedCalls::Forget(const Call& c) {
  auto it = owners_.find(c.owner);
  if (it != owners_.end() && --it->second <= 0) owners_.erase(it);
}

void DelayedCalls::Cancel(Id id) {
  std::erase_if(calls_, [&](const Call& c) {
    if (c.id != id) return false;
    Forget(c);
    return true;
  });
}

// The owner's count is dropped whole because all its calls have just been removed.
void DelayedCalls::CancelAll(const void* owner) {
  if (!owners_.count(owner)) return;
  std::erase_if(calls_, [owner](const Call& c) { return c.owner == owner; });
  owners_.erase(owner);
}

void DelayedCalls::Tick(double now) {
  now_ = now;
  // Due calls stay listed until their turn, so one that an earlier call cancels does not run.
  std::vector<std::pair<double, Id>> due;
  for (const Call& c : calls_)
    if (c.at <= now + 1e-6) due.push_back({c.at, c.id});
  if (due.empty()) return;
  // Calls due at 2.0 with ids 5 and 3 and one at 1.5 with id 7 run as 7, 3, 5.
  std::sort(due.begin(), due.end());  // by time, then by order of creation
  for (const auto& [at, id] : due) {
    // Looked up by id each time, since earlier actions may have added or removed calls and shifted
    // positions.
    auto it = std::find_if(calls_.begin(), calls_.end(), [id = id](const Call& c) { return c.id == id; });
    if (it == calls_.end()) continue;
    // The action is moved out and its entry erased before it runs, so it may freely schedule or
    // cancel calls; cancelling itself does nothing.
    std::function<void()> action = std::move(it->action);
    Forget(*it);
    calls_.erase(it);
    if (action) action();
  }
}

}  // namespace rt
