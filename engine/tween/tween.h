#pragma once
// Tweens: values animated over time through getter/setter closures.
//
//   rt::DoFloat([&] { return img.alpha; }, [&](float a) { img.alpha = a; }, 1.0f, 0.4f)
//       .SetEase(rt::Ease::Linear)
//       .SetTarget(&img)              // for KillByTarget
//       .SetLink([&] { return alive; })  // dead link: killed silently, setter not called again
//       .OnComplete([&] { ... });
//   co_await handle;                  // a routine waits until it completes or is killed
//
// A tween is created playing and starts on the next Tick: the delay runs first,
// then the start value is read through the getter (so relative and speed-based
// tweens measure from where the target is at that moment). The final frame sets
// exactly the end value. A tween that names no ease uses the manager's default
// ease (out-quad); sequences run their own timeline linearly unless given an ease,
// so the parts inside keep their own timing.
//
// Callbacks may create, kill or complete any tween, itself included, while the
// manager ticks: tweens created during a tick first advance on the next tick, and
// a tween killed during a tick is not touched again.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace rt {

class Random;
class TweenManager;
struct TweenCore;

enum class LoopType { Restart, Yoyo };

// Generation-checked handle; reads as dead once its tween completed or was
// killed. Copyable; configuring a dead handle does nothing. Every setter returns
// the handle so calls chain. A handle must not outlive its manager.
class TweenHandle {
 public:
  TweenHandle() = default;

  // Alive until it completes or is killed. Tweens inside a sequence live as long
  // as the sequence (they replay on its loops).
  bool IsAlive() const;
  bool IsActive() const { return IsAlive(); }
  // Alive and not paused.
  bool IsPlaying() const;
  explicit operator bool() const { return IsAlive(); }
  bool operator==(const TweenHandle&) const = default;

  // --- options (before the tween starts, unless noted) ---
  TweenHandle SetEase(EaseSpec ease) const;
  TweenHandle SetDelay(float seconds) const;
  // Total cycles; -1 (any negative) loops without end; 0 counts as 1.
  TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // The end value is an offset from the start value.
  TweenHandle SetRelative(bool relative = true) const;
  // Turns the tween around: the target is set to the given end value at once
  // (read as an offset from the current value when `relative`) and animates back
  // to the value it has now.
  TweenHandle From(bool relative = false) const;
  // The duration given is a speed in units per second; the duration becomes
  // distance / speed when the tween starts.
  TweenHandle SetSpeedBased(bool speedBased = true) const;
  // Values are rounded to whole units.
  TweenHandle SetSnapping(bool snapping = true) const;
  // Advances with unscaled time (runs on while the game is paused).
  TweenHandle SetUnscaledTime(bool unscaled = true) const;
  TweenHandle SetTarget(const void* key) const;
  // Checked every tick and before completing: once it returns false the tween is
  // killed without calling its setter or any callback again.
  TweenHandle SetLink(std::function<bool()> alive) const;

  // --- callbacks (any time) ---
  // start: once, when the delay is over and the start value has been read;
  // update: after every value change; complete: when the last loop ends (also
  // through Complete()); kill: when it dies for any reason but a dead link,
  // after complete when it completed.
  TweenHandle OnStart(std::function<void()> fn) const;
  TweenHandle OnUpdate(std::function<void()> fn) const;
  TweenHandle OnComplete(std::function<void()> fn) const;
  TweenHandle OnKill(std::function<void()> fn) const;

  // --- control ---
  // Pause and Play act on top-level tweens; a tween inside a sequence follows it.
  TweenHandle Pause() const;
  TweenHandle Play() const;
  // Jumps to the end (the end of the current cycle for endless loops), calls
  // update, complete and kill.
  void Complete() const;
  void Kill(bool complete = false) const;

  // --- sequences (on a handle made by MakeSequence, before it starts) ---
  // Append places a tween after everything so far; Join runs it together with
  // the last appended or inserted one; Insert places it at a time. The part's
  // timing (delay, duration, loops) is taken when it is added. A part must be a
  // fresh tween (not started, not in another sequence).
  TweenHandle Append(TweenHandle t) const;
  TweenHandle Join(TweenHandle t) const;
  TweenHandle Insert(float at, TweenHandle t) const;
  TweenHandle AppendInterval(float seconds) const;
  TweenHandle AppendCallback(std::function<void()> fn) const;
  TweenHandle InsertCallback(float at, std::function<void()> fn) const;

  // --- queries (0 / null on a dead handle) ---
  // Seconds of the tween's own timeline played so far, delay excluded, all loops.
  float Elapsed() const;
  // One cycle (known for speed-based tweens once started).
  float Duration() const;
  // All cycles; -1 for endless loops.
  float FullDuration() const;
  float Delay() const;
  int CompletedLoops() const;
  int Loops() const;
  const void* Target() const;
  bool IsSequence() const;

 private:
  friend class TweenManager;
  TweenHandle(TweenManager* m, uint32_t slot, uint32_t gen) : mgr_(m), slot_(slot), gen_(gen) {}
  TweenCore* Core() const;
  TweenManager* mgr_ = nullptr;
  uint32_t slot_ = 0, gen_ = 0;
};

// Owns and advances tweens. One per game loop; Tick once per frame.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();  // drops every tween without calling back
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Tick(float scaledDt, float unscaledDt);

  void SetDefaultEase(EaseSpec ease) { defaultEase_ = std::move(ease); }
  const EaseSpec& DefaultEase() const { return defaultEase_; }
  // Source of the random part of shakes that are given none (null: Random::Global()).
  void SetRandom(Random* random) { random_ = random; }
  Random& GetRandom() const;

  // Plain values through a getter and a setter.
  TweenHandle DoFloat(std::function<float()> get, std::function<void(float)> set, float end, float duration);
  // Rounded to the nearest whole number on every step.
  TweenHandle DoInt(std::function<int()> get, std::function<void(int)> set, int end, float duration);
  TweenHandle DoVec2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
  TweenHandle DoVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
  TweenHandle DoColor(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
  // Moves to `end` while hopping `numJumps` times `jumpPower` high along y.
  TweenHandle DoJump(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float jumpPower,
                     int numJumps, float duration);
  // Shakes around the start position and ends exactly on it. `vibrato` is shakes
  // per second, `randomness` (0..180 degrees) how far each swing may turn from
  // straight back; with `fadeOut` the swings shrink to nothing.
  TweenHandle DoShakePosition(std::function<Vec3()> get, std::function<void(Vec3)> set, float duration,
                              Vec3 strength, int vibrato = 10, float randomness = 90, bool snapping = false,
                              bool fadeOut = true, Random* random = nullptr);
  // Strength `s` shakes x and y (the game is flat).
  TweenHandle DoShakePosition(std::function<Vec3()> get, std::function<void(Vec3)> set, float duration,
                              float strength, int vibrato = 10, float randomness = 90, bool snapping = false,
                              bool fadeOut = true, Random* random = nullptr);
  TweenHandle MakeSequence();

  // Kills every tween with this target, also parts of sequences (the sequence
  // plays on without them). Returns how many were killed.
  int KillByTarget(const void* key, bool complete = false);
  void KillAll(bool complete = false);
  bool IsTweening(const void* key) const;
  // Alive top-level tweens.
  int ActiveCount() const;
  // Tweens and sequences made so far (never goes back).
  uint64_t AddedTotal() const { return addedTotal_; }

  // The manager that the free functions below use: the one set by SetCurrent, or Global().
  static TweenManager& Global();
  static TweenManager& Current();
  static void SetCurrent(TweenManager* m);

 private:
  friend class TweenHandle;

  struct Slot {
    std::unique_ptr<TweenCore> core;
    uint32_t gen = 1;
  };

  TweenHandle Add(std::unique_ptr<TweenCore> core);
  TweenCore* Get(uint32_t slot, uint32_t gen) const;
  void Advance(TweenCore* c, double dt);
  void FreeTree(uint32_t slot, std::vector<std::unique_ptr<TweenCore>>& graveyard);
  void Compact();

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> roots_;  // top-level tweens in creation order
  EaseSpec defaultEase_ = Ease::OutQuad;
  Random* random_ = nullptr;
  int depth_ = 0;  // inside Tick or another operation that calls back
  uint64_t addedTotal_ = 0;
};

// Shortcuts on TweenManager::Current().
TweenHandle DoFloat(std::function<float()> get, std::function<void(float)> set, float end, float duration);
TweenHandle DoInt(std::function<int()> get, std::function<void(int)> set, int end, float duration);
TweenHandle DoVec2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
TweenHandle DoVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
TweenHandle DoColor(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
TweenHandle DoJump(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float jumpPower,
                   int numJumps, float duration);
TweenHandle DoShakePosition(std::function<Vec3()> get, std::function<void(Vec3)> set, float duration,
                            Vec3 strength, int vibrato = 10, float randomness = 90, bool snapping = false,
                            bool fadeOut = true, Random* random = nullptr);
TweenHandle DoShakePosition(std::function<Vec3()> get, std::function<void(Vec3)> set, float duration,
                            float strength, int vibrato = 10, float randomness = 90, bool snapping = false,
                            bool fadeOut = true, Random* random = nullptr);
TweenHandle MakeSequence();
int KillTweens(const void* target, bool complete = false);

}  // namespace rt
