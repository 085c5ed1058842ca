#pragma once
// Inside of the tween module: the state every tween shares and the timeline
// logic on top of it. Game code uses tween.h only.
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/tween/tween.h"

namespace rt {

// Slack for float frame times adding up just short of a duration.
constexpr double kTweenTimeEps = 1e-6;

struct TweenCore {
  static constexpr uint32_t kNoParent = std::numeric_limits<uint32_t>::max();

  explicit TweenCore(TweenManager* m) : mgr(m), ease(m->DefaultEase()) {}
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  TweenManager* mgr;
  uint32_t slot = 0;
  uint32_t parent = kNoParent;  // slot of the sequence holding this one

  // Options.
  double duration = 0;  // one cycle; the speed until start when speedBased
  double delay = 0;
  int loops = 1;        // < 0: endless
  LoopType loopType = LoopType::Restart;
  EaseSpec ease;
  bool relative = false, speedBased = false, snapping = false, unscaled = false, paused = false;
  const void* target = nullptr;
  std::function<bool()> link;
  std::function<void()> onStart, onUpdate, onComplete, onKill;

  // State.
  bool started = false;     // start value read, onStart called
  bool dead = false;
  bool completing = false;  // inside CompleteNow or the last frame's complete
  bool reachedEnd = false;  // inside a sequence: complete called for this pass
  double delayElapsed = 0;
  double elapsed = 0;       // own timeline, delay excluded
  int updateDepth = 0;      // onUpdate running (it may replace itself)
  bool hasPendingUpdate = false;
  std::function<void()> pendingUpdate;

  bool Endless() const { return loops < 0; }
  double Total() const { return Endless() ? std::numeric_limits<double>::infinity() : duration * loops; }
  // Length inside a sequence: delay and every cycle.
  double SpanInSequence() const { return delay + duration * loops; }
  bool LinkAlive() const { return !link || link(); }

  // --- hooks of the kinds of tween ---
  // Read the start value (called once, when the delay is over).
  virtual void Startup() {}
  // Set the value for an eased fraction of one cycle.
  virtual void ApplyEased(float) {}
  // Turn into a from-tween now; false when the kind has no from form.
  virtual bool MakeFrom(bool /*relative*/) { return false; }
  // Show the state at a point of the timeline; the default walks the loops and
  // eases one cycle. Sequences walk their parts instead.
  virtual void Render(double at);
  // Back to the start of the first cycle (a sequence restarting a loop).
  virtual void Rewind() { Render(0); }
  virtual void KillChildren(bool /*callbacks*/) {}
  // Parts of a sequence, in no particular order.
  virtual void Children(std::vector<TweenCore*>& /*out*/) const {}
  virtual bool IsSequence() const { return false; }

  // --- timeline (tween.cpp) ---
  // Cycle and time in cycle for a point of the timeline.
  void Locate(double at, long long& cycle, double& local) const;
  // Startup + onStart; false if that killed it.
  bool Begin();
  // Render, then onUpdate. Checks the link first.
  void RenderAt(double at);
  void KillNow(bool callbacks);
  // Jump to the end and finish (Complete()).
  void CompleteNow();
  // Inside a sequence: the sequence's clock reads `t` on this part (delay included).
  void SetNestedTime(double t);
  // Inside a sequence: back to the start for the next loop.
  void RewindNested();

  void FireUpdate();
  void FireComplete();
};

}  // namespace rt
