#pragma once
#include <limits>
// Named sorting layers, the base of every world renderer, and sorting groups.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {

class DrawContext;

// Sorting layers, back to front. "Default" always exists.
class SortingLayers {
 public:
  // Replaces the list (back to front); "Default" is put first when missing.
  // Layers declared inside others (SetInside) are kept.
  static void Set(std::vector<std::string> backToFront);
  static const std::vector<std::string>& Names();
  // Position in the list (of the host, for a layer inside another); an
  // unknown name logs once and sorts as "Default".
  static int Order(std::string_view name);
  static bool Exists(std::string_view name);
  // Declares `name` as a band inside layer `host`: a renderer on it at order
  // k sorts as one on `host` at order `orderOffset` + k. For a layer that
  // must fall between orders of another (rooms draw their floor and walls in
  // "Default" at negative orders).
  static void SetInside(std::string name, std::string host, int orderOffset);
  // Where a renderer on `name` at `order` sorts: (list position, order).
  static std::pair<int, int> Key(std::string_view name, int order);
  // Back to just "Default", with no layers inside it.
  static void Reset();
};

// Base of components that draw in the world (sprites, tile layers, particles, lighting).
class RendererComponent : public Component {
  RT_COMPONENT(RendererComponent)
 public:
  RendererComponent();
  ~RendererComponent() override;

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // Draws in world space; called only while visible.
  virtual void DrawWorld(DrawContext& ctx) { (void)ctx; }
  // World-space bounds for culling; false when unknown (never culled).
  virtual bool WorldBounds(Rect& out) const {
    (void)out;
    return false;
  }
  virtual bool IsVisible() const { return IsActiveAndEnabled(); }
  // Drawn after every other world renderer whatever its layer (darkness over the world).
  virtual bool DrawsOverWorld() const { return false; }
  // For an over-world renderer: top-level renderers and groups of this sorting order or more
  // still draw over it (close-ups stay out of the dark).
  virtual int OverWorldBelowOrder() const { return std::numeric_limits<int>::max(); }

  // Creation order, the last tie-break of drawing order.
  uint64_t CreationIndex() const { return creation_; }
  // Every live renderer, in no particular order.
  static const std::vector<RendererComponent*>& All();

 private:
  uint64_t creation_;
  size_t slot_ = 0;
};

// Draws everything below its object as one item at its own layer and order;
// renderers inside sort among themselves (groups nest).
class SortingGroup : public Component {
  RT_COMPONENT(SortingGroup)
 public:
  SortingGroup();
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  uint64_t CreationIndex() const { return creation_; }

 private:
  uint64_t creation_;
};

// Shared creation counter of renderers and sorting groups.
uint64_t NextRenderCreationIndex();

}  // namespace rt
