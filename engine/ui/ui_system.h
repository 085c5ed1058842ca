#pragma once
// The UI's per-frame work: layout, pointer events (FramePhase::PreUpdate,
// right after input) and the list of what to draw, canvas by canvas.
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/ui_draw.h"

namespace rt {

class Canvas;
class Graphic;

// One canvas drawn as a unit: a top-level canvas or a nested one that
// overrides the sorting, with the graphics of its subtree in drawing order
// (parents before children, earlier siblings first).
struct UiBatch {
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  std::vector<Graphic*> graphics;
};

class UiSystem {
 public:
  // Registers the PreUpdate step (layout, then pointer events) once per world
  // and installs the UI raycaster into Input. Canvases call it when enabled.
  static void EnsureSystems();
  // Lays out every canvas now (layout groups, content size fitters).
  static void UpdateLayout();
  // Canvases in drawing order, bottom first; inactive and disabled ones skipped.
  static std::vector<UiBatch> CollectBatches();
  // Lays out and lists what the UI draws this frame.
  static void BuildDrawList(UiDrawList& out);
  static constexpr int kEventOrder = Input::kSystemOrder + 1;
};

}  // namespace rt
