#pragma once
// One palette: the four colours a palette goods item, a skin or a default slot brings.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/reflect.h"

struct ColorGradation {
  std::vector<rt::Color> colors{rt::Color{0, 0, 0, 1}, rt::Color{0, 0, 0, 1}, rt::Color{0, 0, 0, 1},
                                rt::Color{0, 0, 0, 1}};

  static void RtReflect(rt::TypeBuilder<ColorGradation>& b) { RT_FIELD(colors); }
};
