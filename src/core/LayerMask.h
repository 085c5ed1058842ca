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
  static bool Read(LayerMask& v, const Json& j, FieldCtx& ctx) {
    v.value = 0;
    if (j.is_number_unsigned() || j.is_number_integer()) {
      v.value = j.get<uint32_t>();
      return true;
    }
    if (!j.is_array()) {
      ctx.Error("a layer mask is a list of layer names");
      return false;
    }
    for (const Json& n : j) {
      if (!n.is_string()) {
        ctx.Error("a layer mask is a list of layer names");
        return false;
      }
      v.value |= 1u << Layers::Register(n.get<std::string>());
    }
    return true;
  }
  static void Remap(LayerMask&, const RemapTable&) {}
};
}  // namespace rt
