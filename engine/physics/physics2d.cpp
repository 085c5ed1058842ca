#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <map>
#include <utility>

#include "engine/scene/world.h"

namespace rt {

namespace {

using PairKey = std::pair<uint64_t, uint64_t>;

struct PairEntry {
  Ref<Collider2D> a, b;  // a was created first
};

struct State {
  std::vector<Collider2D*> colliders;  // creation order; null where removed
  size_t liveColliders = 0;
  std::vector<Rigidbody2D*> bodies;
  std::map<PairKey, PairEntry> pairs;
  uint64_t nextCreation = 1;
  bool stepping = false;
};

// Never destroyed: components may outlive static teardown of this file.
State& S() {
  static State* s = new State();
  return *s;
}

bool InMask(const Collider2D* c, uint32_t mask) {
  int l = c->Layer();
  return l >= 0 && l < 32 && (mask & (1u << l)) != 0;
}

template <typename Hit>
std::vector<Collider2D*> Collect(uint32_t mask, bool includeTriggers, Hit hit) {
  struct Item {
    float z;
    uint64_t order;
    Collider2D* c;
  };
  std::vector<Item> items;
  for (Collider2D* c : S().colliders) {
    if (!c || !c->IsLive() || !InMask(c, mask)) continue;
    if (c->isTrigger && !includeTriggers) continue;
    if (!hit(c->WorldShape())) continue;
    items.push_back({c->transform().Position().z, c->CreationIndex(), c});
  }
  std::sort(items.begin(), items.end(), [](const Item& x, const Item& y) {
    return x.z != y.z ? x.z < y.z : x.order < y.order;
  });
  std::vector<Collider2D*> out;
  out.reserve(items.size());
  for (auto& i : items) out.push_back(i.c);
  return out;
}

int CopyOut(const std::vector<Collider2D*>& hits, std::span<Collider2D*> results) {
  size_t n = std::min(hits.size(), results.size());
  std::copy_n(hits.begin(), n, results.begin());
  std::fill(results.begin() + static_cast<std::ptrdiff_t>(n), results.end(), nullptr);
  return static_cast<int>(n);
}

// An enter is told only while its pair stands: a callback that switches a side
// off sends the exits at once, and nobody may hear an enter after its exit.
struct Delivery {
  bool enter;
  PairKey key;
  bool Open() const { return !enter || S().pairs.count(key) != 0; }
};

void NotifyObject(GameObject* go, Collider2D* other, const Delivery& d) {
  if (!go) return;
  std::vector<Ref<Component>> listeners;
  for (auto& c : go->Components())
    if (dynamic_cast<TriggerListener*>(c.get())) listeners.emplace_back(c.get());
  Ref<Collider2D> otherRef(other);
  for (auto& r : listeners) {
    Component* c = r.Get();
    if (!c || c->IsDestroying() || !otherRef || !d.Open()) continue;
    auto* l = dynamic_cast<TriggerListener*>(c);
    if (d.enter) l->OnTriggerEnter2D(other);
    else l->OnTriggerExit2D(other);
  }
}

// Tells `self`'s side that it met or left `other`.
void NotifySide(const Ref<Collider2D>& self, const Ref<Collider2D>& other, const Delivery& d) {
  if (!self || !other) return;
  GameObject* go = self->gameObject();
  Ref<GameObject> bodyObj;
  if (Rigidbody2D* b = self->AttachedRigidbody(); b && b->gameObject() != go) bodyObj = b->gameObject();
  NotifyObject(go, other.Get(), d);
  if (bodyObj) NotifyObject(bodyObj.Get(), other.Get(), d);
  if (!self || !other || !d.Open()) return;
  if (d.enter) self->onTriggerEnter.Invoke(other.Get());
  else self->onTriggerExit.Invoke(other.Get());
}

void NotifyPair(const PairEntry& p, bool enter) {
  Delivery d{enter, {0, 0}};
  if (p.a && p.b) d.key = {p.a->CreationIndex(), p.b->CreationIndex()};
  NotifySide(p.a, p.b, d);
  NotifySide(p.b, p.a, d);
}

struct Live {
  Collider2D* c;
  Shape2D shape;
  Rect bounds;
  Rigidbody2D* body;
};

// Calls `pair(a, b)` once for every two colliders that may form a trigger
// pair. A pair needs a body on one side, and bodies are few (the hero, a
// walker or two): colliders without a body go into a uniform grid of cells
// by their bounds, and each body's collider looks only in the cells it
// covers. Colliders that cover a great many cells (screen covers, room-wide
// areas) are checked against every body instead of being listed. Bodies are
// checked against each other directly. The caller sorts, so order is free.
template <typename Pair>
void BroadPhase(const std::vector<Live>& live, Pair&& pair) {
  constexpr float kCell = 36;     // two tiles
  constexpr int64_t kWide = 256;  // cells; more and a collider is checked against every body
  constexpr float kFar = 1e9f;    // cells must fit the 32-bit halves of the key
  struct Span {
    int64_t x0, y0, x1, y1;
  };
  auto spanOf = [&](const Rect& r, Span& s) {
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) return false;
    if (std::fabs(r.x) > kFar || std::fabs(r.y) > kFar || r.w > kFar || r.h > kFar) return false;
    auto cell = [](float v) { return static_cast<int64_t>(std::floor(v / kCell)); };
    s = {cell(r.x), cell(r.y), cell(r.x + r.w), cell(r.y + r.h)};
    return (s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1) <= kWide;
  };
  auto key = [](int64_t x, int64_t y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
  };
  auto bucketOf = [](uint64_t k, size_t mask) {
    return static_cast<size_t>((k * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  };
  // An open hash of cells with chained entries, kept between steps so a step allocates nothing.
  struct Entry {
    uint64_t cell;
    uint32_t collider;
    int32_t next;
  };
  static std::vector<int32_t> heads;
  static std::vector<Entry> entries;
  static std::vector<uint32_t> seen;
  static std::vector<size_t> bodies, wide;
  bodies.clear();
  wide.clear();
  entries.clear();
  size_t buckets = 64;
  while (buckets < live.size() * 4) buckets *= 2;
  heads.assign(buckets, -1);
  const size_t mask = buckets - 1;
  for (size_t i = 0; i < live.size(); ++i) {
    if (live[i].body) {
      bodies.push_back(i);
      continue;
    }
    Span s;
    if (!spanOf(live[i].bounds, s)) {
      wide.push_back(i);
      continue;
    }
    for (int64_t x = s.x0; x <= s.x1; ++x)
      for (int64_t y = s.y0; y <= s.y1; ++y) {
        uint64_t k = key(x, y);
        size_t b = bucketOf(k, mask);
        entries.push_back({k, static_cast<uint32_t>(i), heads[b]});
        heads[b] = static_cast<int32_t>(entries.size() - 1);
      }
  }
  if (bodies.empty()) return;
  seen.assign(live.size(), 0);  // stamp per body: a collider met in two cells counts once
  uint32_t stamp = 0;
  for (size_t bi = 0; bi < bodies.size(); ++bi) {
    const Live& a = live[bodies[bi]];
    ++stamp;
    Span s;
    if (spanOf(a.bounds, s)) {
      for (int64_t x = s.x0; x <= s.x1; ++x)
        for (int64_t y = s.y0; y <= s.y1; ++y) {
          uint64_t k = key(x, y);
          for (int32_t e = heads[bucketOf(k, mask)]; e >= 0; e = entries[static_cast<size_t>(e)].next) {
            const Entry& en = entries[static_cast<size_t>(e)];
            if (en.cell != k || seen[en.collider] == stamp) continue;
            seen[en.collider] = stamp;
            pair(a, live[en.collider]);
          }
        }
    } else {
      // A body too wide for the grid meets everyone.
      for (size_t j = 0; j < live.size(); ++j)
        if (!live[j].body && seen[j] != stamp) {
          seen[j] = stamp;
          pair(a, live[j]);
        }
    }
    for (size_t w : wide)
      if (seen[w] != stamp) pair(a, live[w]);
    for (size_t bj = bi + 1; bj < bodies.size(); ++bj) pair(a, live[bodies[bj]]);
  }
}

void UpdateTriggers() {
  static std::vector<Live> live;  // kept between steps: a step allocates nothing
  live.clear();
  for (Collider2D* c : S().colliders) {
    if (!c || !c->IsLive()) continue;
    Shape2D sh = c->WorldShape();
    live.push_back({c, sh, sh.Bounds(), c->AttachedRigidbody()});
  }
  static std::vector<std::pair<PairKey, PairEntry>> current;
  current.clear();
  auto consider = [&](const Live& a, const Live& b) {
    if (!a.c->isTrigger && !b.c->isTrigger) return;
    if (!a.body && !b.body) return;
    if (a.body && a.body == b.body) return;
    if (a.c->gameObject() == b.c->gameObject()) return;
    // Bounds first: cheap, and the same strict rule as the shapes.
    const Rect& ra = a.bounds;
    const Rect& rb = b.bounds;
    if (ra.x > rb.x + rb.w || rb.x > ra.x + ra.w || ra.y > rb.y + rb.h || rb.y > ra.y + ra.h) return;
    if (!ShapesOverlap(a.shape, b.shape)) return;
    const Live& first = a.c->CreationIndex() < b.c->CreationIndex() ? a : b;
    const Live& second = &first == &a ? b : a;
    current.push_back({{first.c->CreationIndex(), second.c->CreationIndex()}, {first.c, second.c}});
  };
  BroadPhase(live, consider);
  std::sort(current.begin(), current.end(), [](auto& x, auto& y) { return x.first < y.first; });

  auto& pairs = S().pairs;
  std::vector<PairEntry> exits;
  for (auto it = pairs.begin(); it != pairs.end();) {
    bool still = std::binary_search(current.begin(), current.end(), std::make_pair(it->first, PairEntry{}),
                                    [](auto& x, auto& y) { return x.first < y.first; });
    if (still) {
      ++it;
    } else {
      exits.push_back(it->second);
      it = pairs.erase(it);
    }
  }
  for (auto& e : exits) NotifyPair(e, false);

  for (auto& [key, entry] : current) {
    if (pairs.count(key)) continue;
    // A callback above may have switched one side off already.
    if (!entry.a || !entry.b || !entry.a->IsLive() || !entry.b->IsLive()) continue;
    pairs[key] = entry;
    NotifyPair(entry, true);
  }
}

}  // namespace

namespace physics_detail {
void AddCollider(Collider2D* c) {
  physics_detail_SetSlot(c, S().colliders.size());
  S().colliders.push_back(c);
  ++S().liveColliders;
}
// A hole left at the collider's place; the list closes up when half of it is holes.
void RemoveCollider(Collider2D* c) {
  State& s = S();
  size_t i = physics_detail_Slot(c);
  if (i >= s.colliders.size() || s.colliders[i] != c) return;
  s.colliders[i] = nullptr;
  --s.liveColliders;
  if (s.colliders.size() <= 64 || s.liveColliders >= s.colliders.size() / 2) return;
  std::erase(s.colliders, nullptr);
  for (size_t k = 0; k < s.colliders.size(); ++k) physics_detail_SetSlot(s.colliders[k], k);
}
void AddBody(Rigidbody2D* b) { S().bodies.push_back(b); }
void RemoveBody(Rigidbody2D* b) { std::erase(S().bodies, b); }
uint64_t NextCreationIndex() { return S().nextCreation++; }

void DropPairs(Collider2D* c, bool notify) {
  uint64_t id = c->CreationIndex();
  std::vector<PairEntry> gone;
  auto& pairs = S().pairs;
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->first.first == id || it->first.second == id) {
      gone.push_back(it->second);
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
  if (!notify) return;
  for (auto& p : gone) NotifyPair(p, false);
}
}  // namespace physics_detail

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t mask) {
  auto hits = OverlapPointAll(point, mask);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t mask) {
  return Collect(mask, queriesHitTriggers, [&](const Shape2D& s) { return ShapeContains(s, point); });
}

int Physics2D::OverlapPointAll(Vec2 point, std::span<Collider2D*> results, uint32_t mask) {
  return CopyOut(OverlapPointAll(point, mask), results);
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, uint32_t mask) {
  auto hits = OverlapBoxAll(center, size, angle, mask);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle, uint32_t mask) {
  Shape2D q = Shape2D::Box(center, size, angle);
  return Collect(mask, queriesHitTriggers, [&](const Shape2D& s) { return ShapesOverlap(q, s); });
}

int Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle, std::span<Collider2D*> results, uint32_t mask) {
  return CopyOut(OverlapBoxAll(center, size, angle, mask), results);
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t mask) {
  auto hits = OverlapCircleAll(center, radius, mask);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, uint32_t mask) {
  Shape2D q = Shape2D::Circle(center, radius);
  return Collect(mask, queriesHitTriggers, [&](const Shape2D& s) { return ShapesOverlap(q, s); });
}

int Physics2D::OverlapCircleAll(Vec2 center, float radius, std::span<Collider2D*> results, uint32_t mask) {
  return CopyOut(OverlapCircleAll(center, radius, mask), results);
}

bool Physics2D::AnyOverlap(const Rect& rect, uint32_t mask, bool includeTriggers) {
  Shape2D q = Shape2D::Box(rect.Center(), {rect.w, rect.h});
  for (Collider2D* c : S().colliders) {
    if (!c || !c->IsLive() || !InMask(c, mask)) continue;
    if (c->isTrigger && !includeTriggers) continue;
    if (ShapesOverlap(q, c->WorldShape())) return true;
  }
  return false;
}

std::vector<Rect> Physics2D::ObstacleRects(uint32_t mask, bool includeTriggers) {
  std::vector<Rect> out;
  for (Collider2D* c : S().colliders) {
    if (!c || !c->IsLive() || !InMask(c, mask)) continue;
    if (c->isTrigger && !includeTriggers) continue;
    out.push_back(c->Bounds());
  }
  return out;
}

std::function<bool(const Rect&)> Physics2D::BlockedQuery(uint32_t mask, bool includeTriggers) {
  return [mask, includeTriggers](const Rect& r) { return AnyOverlap(r, mask, includeTriggers); };
}

void Physics2D::Step() {
  State& s = S();
  if (s.stepping) return;
  s.stepping = true;
  float dt = Time::fixedDeltaTime();
  auto bodies = s.bodies;
  for (Rigidbody2D* b : bodies)
    if (b->gameObject() && b->IsActiveAndEnabled()) b->ApplyStep(dt);
  UpdateTriggers();
  s.stepping = false;
}

std::vector<Collider2D*> Physics2D::TriggerContacts(const Collider2D* c) {
  std::vector<Collider2D*> out;
  if (!c) return out;
  uint64_t id = c->CreationIndex();
  for (auto& [key, p] : S().pairs) {
    if (key.first == id && p.b) out.push_back(p.b.Get());
    else if (key.second == id && p.a) out.push_back(p.a.Get());
  }
  return out;
}

void Physics2D::EnsureSystem() {
  static World* registered = nullptr;
  World* w = &World::Get();
  if (registered == w) return;
  registered = w;
  w->AddSystem(FramePhase::FixedStep, [] { Physics2D::Step(); }, 0);
}

}  // namespace rt
