#pragma once
// Small helpers shared by the school's close-up puzzles: showing objects,
// the held item, local positions and the seedable draws of speed runs.
#include <vector>

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/core/log.h"
#include "engine/motion/motion.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/InputArrayPassword.h"

namespace school_pop {

inline void Show(const rt::Ref<rt::GameObject>& go, bool b) {
  if (go) go->SetActive(b);
}

inline ItemInformation* HeldItem() {
  ItemManager* im = ItemManager::Instance();
  return im ? im->GetEquipItemInformation() : nullptr;
}

inline bool Holds(const rt::Ref<ItemInformation>& item) { return item && HeldItem() == item.Get(); }

inline rt::Vec3 Local(rt::GameObject* go) { return go ? go->transform.LocalPosition() : rt::Vec3{}; }

inline void SetLocal(rt::GameObject* go, rt::Vec3 p) {
  if (go) go->transform.SetLocalPosition(p);
}

inline void SetLocal2(rt::GameObject* go, rt::Vec2 v) {
  if (!go) return;
  rt::Vec3 p = go->transform.LocalPosition();
  go->transform.SetLocalPosition({v.x, v.y, p.z});
}

// k distinct values of 0 .. n - 1 in draw order, from the puzzles' draw source
// (seeded by --seed, replaceable in tests).
inline std::vector<int> RandomIndexes(int n, int k) {
  std::vector<int> remaining;
  for (int i = 0; i < n; ++i) remaining.push_back(i);
  std::vector<int> out;
  rt::Random& r = InputArrayPassword::DrawRandom();
  for (int m = 0; m < k && !remaining.empty(); ++m) {
    int pick = r.Range(0, static_cast<int>(remaining.size()));
    out.push_back(remaining[pick]);
    remaining.erase(remaining.begin() + pick);
  }
  return out;
}

inline int RangeInclusive(int lo, int hi) { return InputArrayPassword::DrawRandom().RangeInclusive(lo, hi); }

// A saved index that must name one of `count` entries: anything else reads as
// `fallback`, with a log line naming the owner.
inline int FitIndex(int value, int count, int fallback, const char* owner, const char* what) {
  if (value >= 0 && value < count) return value;
  rt::LogWarning("{}: saved {} {} is out of range (0..{}); reading it as {}", owner, what, value, count - 1, fallback);
  return fallback;
}

// A wrong try on a lock: the door (or pane) rattles where it stands and knocks,
// so no try goes unanswered. A rattle still running ends first, back home.
inline void RattleLock(rt::GameObject* go) {
  if (go) {
    rt::KillTweensOf(go, true);
    rt::DOShakePosition(go, 0.3f, rt::Vec3{1.5f, 0, 0}, 16, 0);
  }
  SoundExtensions::PlayCommon(&SoundManager::woodDoorHitClip);
}

// Stops a rattle at once, the object back where it stood (before it opens or slides).
inline void StopRattle(rt::GameObject* go) {
  if (go) rt::KillTweensOf(go, true);
}

// Which dials of a lock were turned since its close-up opened: once all were,
// each turn that leaves the code wrong is a wrong try.
struct DialsTurned {
  std::vector<bool> turned;
  void Clear() { turned.clear(); }
  // Marks dial i of n turned; true when every dial has been.
  bool Turn(int i, int n) {
    if (n <= 0) return false;
    if (static_cast<int>(turned.size()) != n) turned.assign(n, false);
    if (i >= 0 && i < n) turned[i] = true;
    for (bool t : turned)
      if (!t) return false;
    return true;
  }
};

}  // namespace school_pop
