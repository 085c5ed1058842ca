#pragma once
// A physics layer mask written in scene data as a list of layer names
// (["Obstacle", "Build"]); unknown names are registered.
#include <cstdint>
#include <string>

#include "engine/scene/reflect.h"
#include "engine/scene/world.h"

struct LayerMask {
  uint32_t value = 0;
  operator uint32_t() const { return value; }
};

namespace rt {
template <>
struct FieldIO<LayerMask> {
  static bool Read(LayerMask& v, const Json& j, FieldCtx& ctx);
  static void Remap(LayerMask&, const RemapTable&) {}
};
}  // namespace rt
