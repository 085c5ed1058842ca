// Sequences: tweens and callbacks laid out on one timeline.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween_core.h"

namespace rt {

namespace {
// A zero-length or very short looping sequence must not stall a frame.
constexpr int kMaxCyclesPerRender = 10000;
}  // namespace

// Plays its parts by moving one playhead, curPos, from the last rendered position to the new one.
// Parts get their time from Move, through SetNestedTime, and not from the manager's Tick.
struct SequenceCore final : TweenCore {
  struct Item {
    double at = 0;
    double len = 0;
    TweenCore* tween = nullptr;       // owned through its slot; freed with the sequence
    std::function<void()> callback;   // when there is no tween
  };

  explicit SequenceCore(TweenManager* m) : TweenCore(m) {
    // The parts keep their own timing unless the sequence is given an ease.
    ease = Ease::Linear;
  }

  std::vector<Item> items;
  double lastInsertAt = 0;
  long long curCycle = 0;
  double curPos = -1;  // where the parts stand in the current cycle; -1: before its start

  bool IsSequence() const override { return true; }

  // Runs from Begin, after which OpenSequence takes no more parts, so one sort is enough. The sort
  // is stable: parts at the same time run in the order they were added.
  void Startup() override {
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
  }

  void Children(std::vector<TweenCore*>& out) const override {
    for (const Item& it : items)
      if (it.tween) out.push_back(it.tween);
  }

  void KillChildren(bool callbacks) override {
    for (Item& it : items)
      if (it.tween) it.tween->KillNow(callbacks);
  }

  // Resets the cycle counter along with the parts, so a sequence nested in a looping one plays its
  // own loops from the first again.
  void Rewind() override {
    RewindParts();
    curCycle = 0;
    curPos = -1;
  }

  void RewindParts() {
    // Backwards, so the earliest part's start value is what remains.
    for (size_t i = items.size(); i-- > 0 && !dead;)
      if (items[i].tween) items[i].tween->RewindNested();
  }

  void Render(double at) override {
    long long cycle = 0;
    double local = 0;
    Locate(at, cycle, local);
    bool yoyo = loopType == LoopType::Yoyo;
    int guard = 0;
    // Whole cycles passed since the last render are played one at a time, so their callbacks and
    // end values are not skipped. With duration 2 and restart loops, a jump from 0 to 5 moves to 2
    // and rewinds, twice, then moves to 1 in cycle 2.
    while (curCycle < cycle && !dead) {
      bool backward = yoyo && curCycle % 2 == 1;
      Move(backward ? 0.0 : duration);
      if (dead) return;
      ++curCycle;
      if (!yoyo) {
        RewindParts();
        if (dead) return;
        // Before 0 rather than at 0, because Move fires a callback when from < at; starting from 0
        // would miss one placed at 0.
        curPos = -1;
      } else if (curCycle % 2 == 0) {
        curPos = -1;  // a forward pass fires the callbacks at 0 again
      }
      if (++guard >= kMaxCyclesPerRender) {
        // Gives up on the cycles in between and goes straight to the one asked for; their
        // callbacks do not fire.
        curCycle = cycle;
        break;
      }
    }
    bool backward = yoyo && cycle % 2 == 1;
    double pos;
    if (duration <= 0) {
      pos = 0;
    } else if (ease.IsLinear()) {
      pos = backward ? duration - local : local;  // exact: parts start on their own times
    } else {
      double raw = backward ? duration - local : local;
      pos = std::clamp(static_cast<double>(ease.Evaluate(static_cast<float>(raw / duration))) * duration, 0.0,
                       duration);
      // Float easing must not stop the last part just short of its end.
      if (raw >= duration) pos = duration;
    }
    Move(pos);
  }

  // Moves the parts from curPos to `to`, forwards or backwards.
  void Move(double to) {
    double from = curPos;
    if (to >= from) {
      for (size_t i = 0; i < items.size() && !dead; ++i) {
        const Item& it = items[i];
        if (!it.tween) {
          if (from < it.at && it.at <= to && it.callback) {
            auto fn = it.callback;
            fn();
          }
          continue;
        }
        double s = it.at, e = it.at + it.len;
        // The test on `from` leaves out parts that had already ended, and min(to, e) lands a part
        // on its exact end when the step passes it: a part at 1 with length 2, moved from 0 to 5,
        // gets nested time 2.
        if (to >= s && from < e) it.tween->SetNestedTime(std::min(to, e) - s);
      }
    } else {
      // The last part goes first, so where parts share a target the earliest one sets the final
      // value. Callbacks stay silent in this direction.
      for (size_t i = items.size(); i-- > 0 && !dead;) {
        const Item& it = items[i];
        if (!it.tween) continue;
        double s = it.at, e = it.at + it.len;
        if (from > s && to < e) it.tween->SetNestedTime(std::max(to, s) - s);
      }
    }
    curPos = to;
  }

  void AddTween(double at, TweenCore* child) {
    Item it;
    it.at = std::max(0.0, at);
    it.len = child->SpanInSequence();
    it.tween = child;
    items.push_back(std::move(it));
    lastInsertAt = items.back().at;
    duration = std::max(duration, items.back().at + items.back().len);
  }

  void AddCallback(double at, std::function<void()> fn) {
    Item it;
    it.at = std::max(0.0, at);
    it.callback = std::move(fn);
    duration = std::max(duration, it.at);
    items.push_back(std::move(it));
  }
};

TweenHandle TweenManager::MakeSequence() { return Add(std::make_unique<SequenceCore>(this)); }

namespace {

SequenceCore* OpenSequence(TweenCore* c, const char* op) {
  if (!c) return nullptr;
  if (!c->IsSequence()) {
    LogWarning("tween: {} on a tween that is not a sequence; ignored", op);
    return nullptr;
  }
  // Once started, the items are sorted and playing; once nested, the outer sequence has already
  // taken this one's length. A new part would upset either.
  if (c->started || c->parent != TweenCore::kNoParent) {
    LogWarning("tween: {} on a sequence that has started or sits in another sequence; ignored", op);
    return nullptr;
  }
  return static_cast<SequenceCore*>(c);
}

TweenCore* Adopt(SequenceCore* seq, TweenCore* child, const char* op) {
  if (!child) {
    LogWarning("tween: {} of a tween that is no longer alive; ignored", op);
    return nullptr;
  }
  // Together with the parent check in OpenSequence this keeps the nesting a tree: no sequence can
  // end up inside itself.
  if (child == seq || child->mgr != seq->mgr || child->started || child->parent != TweenCore::kNoParent) {
    LogWarning("tween: {} needs a fresh tween of the same manager (not started, not in a sequence); ignored", op);
    return nullptr;
  }
  if (child->Endless()) {
    LogWarning("tween: endless loops inside a sequence play once");
    child->loops = 1;
  }
  if (child->speedBased) {
    LogWarning("tween: a speed-based tween inside a sequence takes its speed as the duration");
    child->speedBased = false;
  }
  // From here on Tick skips the child and Compact drops it from the roots; it is freed with the
  // sequence.
  child->parent = seq->slot;
  child->paused = false;
  return child;
}

}  // namespace

TweenHandle TweenHandle::Append(TweenHandle t) const {
  if (SequenceCore* s = OpenSequence(Core(), "Append"))
    if (TweenCore* c = Adopt(s, t.Core(), "Append")) s->AddTween(s->duration, c);
  return *this;
}

TweenHandle TweenHandle::Join(TweenHandle t) const {
  // lastInsertAt starts at 0 and callbacks leave it alone, so a Join after AppendCallback still
  // lines up with the last tween.
  if (SequenceCore* s = OpenSequence(Core(), "Join"))
    if (TweenCore* c = Adopt(s, t.Core(), "Join")) s->AddTween(s->lastInsertAt, c);
  return *this;
}

TweenHandle TweenHandle::Insert(float at, TweenHandle t) const {
  if (SequenceCore* s = OpenSequence(Core(), "Insert"))
    if (TweenCore* c = Adopt(s, t.Core(), "Insert")) s->AddTween(at, c);
  return *this;
}

TweenHandle TweenHandle::AppendInterval(float seconds) const {
  // Just lengthens the timeline: after a 1 s part, an interval of 0.5 puts the next Append at 1.5.
  if (SequenceCore* s = OpenSequence(Core(), "AppendInterval")) s->duration += std::max(0.0f, seconds);
  return *this;
}

TweenHandle TweenHandle::AppendCallback(std::function<void()> fn) const {
  if (SequenceCore* s = OpenSequence(Core(), "AppendCallback")) s->AddCallback(s->duration, std::move(fn));
  return *this;
}

TweenHandle TweenHandle::InsertCallback(float at, std::function<void()> fn) const {
  if (SequenceCore* s = OpenSequence(Core(), "InsertCallback")) s->AddCallback(at, std::move(fn));
  return *this;
}

}  // namespace rt
