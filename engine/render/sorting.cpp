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
std::set<std::string, std::less<>>& Warned() {
  static std::set<std::string, std::less<>> w;
  return w;
}
std::vector<RendererComponent*>& Renderers() {
  static auto* v = new std::vector<RendererComponent*>();
  return *v;
}
uint64_t g_creation = 0;
}  // namespace

uint64_t NextRenderCreationIndex() { return ++g_creation; }

void SortingLayers::Set(std::vector<std::string> backToFront) {
  std::vector<std::string> out;
  for (auto& n : backToFront)
    if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(std::move(n));
  if (std::find(out.begin(), out.end(), "Default") == out.end()) out.insert(out.begin(), "Default");
  LayerNames() = std::move(out);
  Warned().clear();
}

const std::vector<std::string>& SortingLayers::Names() { return LayerNames(); }

int SortingLayers::Order(std::string_view name) {
  const auto& n = LayerNames();
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return static_cast<int>(i);
  if (Warned().insert(std::string(name)).second)
    LogWarning("render: unknown sorting layer '{}', drawn as \"Default\"", name);
  return Order("Default");
}

bool SortingLayers::Exists(std::string_view name) {
  const auto& n = LayerNames();
  return std::find(n.begin(), n.end(), name) != n.end();
}

void SortingLayers::Reset() { Set({"Default"}); }

RendererComponent::RendererComponent() : creation_(NextRenderCreationIndex()) {
  auto& all = Renderers();
  slot_ = all.size();
  all.push_back(this);
}

RendererComponent::~RendererComponent() {
  auto& all = Renderers();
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
