/*
 * Reads a layer mask from scene data, either as a ready-made number or as an array of layer names.
 */
#include "core/LayerMask.h"

#include <nlohmann/json.hpp>

namespace rt {

bool FieldIO<LayerMask>::Read(LayerMask& v, const Json& j, FieldCtx& ctx) {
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
    // Each name sets one bit: indexes 3 and 5 give 8 + 32 = 40.
    v.value |= 1u << Layers::Register(n.get<std::string>());
  }
  return true;
}

}  // namespace rt
