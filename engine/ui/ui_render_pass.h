#pragma once
// Plays the UI's draw list on the renderer's draw context: the overlay pass
// drawn after the world.
#include "engine/ui/ui_draw.h"

namespace rt {

class DrawContext;

void PlayUiDrawList(const UiDrawList& list, DrawContext& ctx);
// Adds the UI overlay pass to the renderer once (UiSystem::EnsureSystems does it).
void EnsureUiOverlayPass();
// Order of the UI among the renderer's overlay passes.
constexpr int kUiOverlayOrder = 0;

}  // namespace rt
