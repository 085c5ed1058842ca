/*
 * Turns a layer name and order into a pair of ints that drawing can compare, and keeps the
 * registry of live renderers. The layer list, the bands inside layers and the creation counter are
 * process-wide. Names are resolved at each Key call, so a changed list takes effect at the next
 * sort.
 */
#include "engine/render/sorting.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"

namespace rt {

namespace {
std::vector<std::string>& LayerNames() {
  static std::vector<std::string> n{"Default"};
  return n;
}
struct InsideLayer {
  std::string name, host;
  int orderOffset = 0;
};
std::vector<InsideLayer>& Insides() {
  static std::vector<InsideLayer> v;
  return v;
}
const InsideLayer* FindInside(std::string_view name) {
  for (const InsideLayer& l : Insides())
    if (l.name == name) return &l;
  return nullptr;
}
std::set<std::string, std::less<>>& Warned() {
  static std::set<std::string, std::less<>> w;
  return w;
}
// Heap allocated and never freed, so a renderer destroyed during static teardown can still take
// itself off the list.
std::vector<RendererComponent*>& Renderers() {
  static auto* v = new std::vector<RendererComponent*>();
  return *v;
}
uint64_t g_creation = 0;
}  // namespace

uint64_t NextRenderCreationIndex() { return ++g_creation; }

// Later duplicates are dropped: Back, Front, Back becomes Default, Back, Front, so Front is at 2.
// The warned names are cleared, so a name that is still unknown logs again.
void SortingLayers::Set(std::vector<std::string> backToFront) {
  std::vector<std::string> out;
  for (auto& n : backToFront)
    if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(std::move(n));
  if (std::find(out.begin(), out.end(), "Default") == out.end()) out.insert(out.begin(), "Default");
  LayerNames() = std::move(out);
  Warned().clear();
}

const std::vector<std::string>& SortingLayers::Names() { return LayerNames(); }

namespace {
int ListIndex(std::string_view name) {
  const auto& n = LayerNames();
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return static_cast<int>(i);
  return -1;
}
}  // namespace

// The fallback cannot recurse forever, because the initial list and each list made by Set contain
// "Default".
int SortingLayers::Order(std::string_view name) {
  if (int i = ListIndex(name); i >= 0) return i;
  if (const InsideLayer* in = FindInside(name)) return Order(in->host);
  if (Warned().insert(std::string(name)).second)
    LogWarning("render: unknown sorting layer '{}', drawn as \"Default\"", name);
  return Order("Default");
}

bool SortingLayers::Exists(std::string_view name) { return ListIndex(name) >= 0 || FindInside(name); }

void SortingLayers::SetInside(std::string name, std::string host, int orderOffset) {
  auto& v = Insides();
  // A band inside a band would need a chain of offsets; hosts are list layers.
  if (FindInside(host) || name == host) {
    LogWarning("render: sorting layer '{}' cannot sit inside '{}'", name, host);
    return;
  }
  if (ListIndex(name) >= 0) {
    LogWarning("render: sorting layer '{}' is already in the list", name);
    return;
  }
  for (InsideLayer& l : v)
    if (l.name == name) {
      l.host = std::move(host);
      l.orderOffset = orderOffset;
      return;
    }
  v.push_back({std::move(name), std::move(host), orderOffset});
}

std::pair<int, int> SortingLayers::Key(std::string_view name, int order) {
  // A listed name wins over a band of the same name, which can arise when Set runs after
  // SetInside. A band at offset -100 turns order 5 into -95 on its host.
  const InsideLayer* in = ListIndex(name) < 0 ? FindInside(name) : nullptr;
  if (in) return {Order(in->host), in->orderOffset + order};
  return {Order(name), order};
}

void SortingLayers::Reset() {
  Insides().clear();
  Set({"Default"});
}

RendererComponent::RendererComponent() : creation_(NextRenderCreationIndex()) {
  auto& all = Renderers();
  slot_ = all.size();
  all.push_back(this);
}

RendererComponent::~RendererComponent() {
  auto& all = Renderers();
  // Swap removal in constant time: with A, B, C in slots 0 to 2, destroying A moves C to slot 0
  // and updates its slot_. This is why the list has no lasting order.
  if (slot_ < all.size() && all[slot_] == this) {
    all[slot_] = all.back();
    all[slot_]->slot_ = slot_;
    all.pop_back();
  }
}

const std::vector<RendererComponent*>& RendererComponent::All() { return Renderers(); }

SortingGroup::SortingGroup() : creation_(NextRenderCreationIndex()) {}

RT_REGISTER(RendererComponent) {
  RT_FIELD(sortingLayerName);
  RT_FIELD(sortingOrder);
}

RT_REGISTER(SortingGroup) {
  RT_FIELD(sortingLayerName);
  RT_FIELD(sortingOrder);
}

}  // namespace rt
