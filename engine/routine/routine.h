#pragma once
// Timed routines on C++20 coroutines.
//
//   rt::Routine Blink(Foo* self) {
//     co_await rt::Seconds(0.2f);   // scaled game time
//     co_await rt::Frames(1);
//     co_await rt::Until([&] { return ready; });
//     co_await someTween;           // anything with IsAlive(): waits until it ends or is killed
//     co_await OtherRoutine();      // runs a nested routine to its end
//   }
//   handle = component->StartRoutine(Blink(this));
//
// A routine starts at once and runs to its first wait. It belongs to an owner
// (a component); stopping the owner's routines or destroying it ends them.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace rt {

class RoutineScheduler;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, Seconds, RealSeconds, Frames, Until } kind = Kind::None;
  double until = 0;   // time at which a Seconds / RealSeconds wait ends
  int64_t frame = 0;  // frame at which a Frames wait ends
  std::function<bool()> pred;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::coroutine_handle<promise_type> child;   // nested routine being awaited
    std::coroutine_handle<promise_type> parent;  // set when this one is nested
    std::exception_ptr error;
    bool started = false;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    template <typename A>
    decltype(auto) await_transform(A&& a);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Reset(); h_ = o.h_; o.h_ = nullptr; }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { Handle h = h_; h_ = nullptr; return h; }
  bool Valid() const { return static_cast<bool>(h_); }

 private:
  void Reset() { if (h_) { h_.destroy(); h_ = nullptr; } }
  Handle h_;
};

// Awaitables.
struct Seconds { float s; explicit Seconds(float seconds) : s(seconds) {} };
struct RealSeconds { float s; explicit RealSeconds(float seconds) : s(seconds) {} };
struct Frames { int n; explicit Frames(int count = 1) : n(count) {} };
struct Until { std::function<bool()> pred; explicit Until(std::function<bool()> p) : pred(std::move(p)) {} };

// Handle to a started routine; generation-checked, reads as not running once it ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  bool IsAlive() const { return IsRunning(); }  // so routines can co_await a handle
  void Stop();
  explicit operator bool() const { return IsRunning(); }
  bool operator==(const RoutineHandle&) const = default;
 private:
  friend class RoutineScheduler;
  RoutineHandle(RoutineScheduler* s, uint32_t slot, uint32_t gen) : sched_(s), slot_(slot), gen_(gen) {}
  RoutineScheduler* sched_ = nullptr;
  uint32_t slot_ = 0, gen_ = 0;
};

// Runs routines. The loop calls Tick once per frame after Update.
class RoutineScheduler {
 public:
  // Time sources: scaled time, unscaled time, frame count (the loop owns them).
  struct Clock {
    double time = 0, realTime = 0;
    int64_t frame = 0;
  };

  RoutineScheduler();
  ~RoutineScheduler();

  // Starts `r` for `owner` (any stable key; usually the component). Runs it to its first wait.
  RoutineHandle Start(const void* owner, Routine r);
  void Stop(RoutineHandle h);
  void StopAll(const void* owner);
  void StopEverything();
  bool IsRunning(RoutineHandle h) const;
  int RunningCount() const;
  // Routines started so far (never goes back).
  uint64_t StartedTotal() const { return startedTotal_; }

  // Resumes every routine whose wait is over. Routines started during the tick
  // have already run to their first wait and are not resumed again this tick.
  void Tick();
  Clock& GetClock() { return clock_; }
  const Clock& GetClock() const { return clock_; }

  static RoutineScheduler& Global();

 private:
  uint64_t startedTotal_ = 0;
  struct Entry {
    Routine::Handle root;
    const void* owner = nullptr;
    uint32_t gen = 1;
    bool live = false;
    bool running = false;     // inside a resume
    bool stopRequested = false;
    bool startedThisTick = false;
  };
  friend class RoutineHandle;
  friend struct Routine::promise_type;

  bool Ready(Routine::promise_type& p) const;
  Routine::Handle Leaf(Routine::Handle root) const;
  // Resume the routine in slot i until it waits or ends; finalises it when done.
  void Step(uint32_t i);
  void Finish(uint32_t i);
  void DestroyChain(Routine::Handle root);

  // Drops finished entries at the end of the list, so one busy scene does not
  // leave every later tick and stop walking a long list of dead slots.
  void Trim();

  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  // Live slots per owner: stopping an owner's routines needs no walk over all.
  std::unordered_map<const void*, std::vector<uint32_t>> byOwner_;
  // Generations are unique across slots, so a slot freed by Trim and made
  // again never matches an old handle.
  uint32_t nextGen_ = 1;
  Clock clock_;
  bool ticking_ = false;
};

// The scheduler that co_await expressions use to read the time (set by the loop).
RoutineScheduler*& CurrentRoutineScheduler();

namespace detail {
template <typename T>
concept HasIsAlive = requires(const T& t) { { t.IsAlive() } -> std::convertible_to<bool>; };

struct WaitAwaiter {
  RoutineWait w;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(w); }
  void await_resume() const noexcept {}
};

struct ChildAwaiter {
  Routine::Handle child;
  bool await_ready() const noexcept { return !child; }
  bool await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

template <typename A>
decltype(auto) Routine::promise_type::await_transform(A&& a) {
  using T = std::decay_t<A>;
  const auto& c = CurrentRoutineScheduler()->GetClock();
  RoutineWait w;
  if constexpr (std::is_same_v<T, Seconds>) {
    w.kind = RoutineWait::Kind::Seconds;
    w.until = c.time + a.s;
    return detail::WaitAwaiter{std::move(w)};
  } else if constexpr (std::is_same_v<T, RealSeconds>) {
    w.kind = RoutineWait::Kind::RealSeconds;
    w.until = c.realTime + a.s;
    return detail::WaitAwaiter{std::move(w)};
  } else if constexpr (std::is_same_v<T, Frames>) {
    w.kind = RoutineWait::Kind::Frames;
    w.frame = c.frame + (a.n < 1 ? 1 : a.n);
    return detail::WaitAwaiter{std::move(w)};
  } else if constexpr (std::is_same_v<T, Until>) {
    w.kind = RoutineWait::Kind::Until;
    w.pred = std::move(a.pred);
    return detail::WaitAwaiter{std::move(w)};
  } else if constexpr (std::is_same_v<T, Routine>) {
    return detail::ChildAwaiter{a.Release()};
  } else if constexpr (detail::HasIsAlive<T>) {
    w.kind = RoutineWait::Kind::Until;
    T copy = a;
    w.pred = [copy]() { return !copy.IsAlive(); };
    return detail::WaitAwaiter{std::move(w)};
  } else {
    static_assert(sizeof(T) == 0, "cannot co_await this in a routine");
  }
}

// Runs an action after a delay in seconds (scaled game time). Ticked by the loop.
class DelayedCalls {
 public:
  using Id = uint64_t;
  Id After(float seconds, std::function<void()> action, const void* owner = nullptr);
  void Cancel(Id id);
  void CancelAll(const void* owner);
  void Tick(double now);
  void SetNow(double now) { now_ = now; }
  int PendingCount() const { return static_cast<int>(calls_.size()); }
  // Calls scheduled so far (never goes back).
  uint64_t ScheduledTotal() const { return next_ - 1; }
  static DelayedCalls& Global();
 private:
  struct Call { Id id; double at; std::function<void()> action; const void* owner; };
  void Forget(const Call& c);
  std::vector<Call> calls_;
  // Calls waiting per owner: a destroyed component without any costs no walk.
  std::unordered_map<const void*, int> owners_;
  Id next_ = 1;
  double now_ = 0;
};

}  // namespace rt
