#pragma once
// The four facings, stored by number in saves and scene data.
#include "engine/core/math.h"
#include "engine/scene/reflect.h"

enum class Dir4 { Down = 0, Up = 1, Left = 2, Right = 3 };

RT_ENUM_NAMES(Dir4, "Down", "Up", "Left", "Right")

// Unit vector of a facing: down (0,-1), up (0,1), left (-1,0), right (1,0).
inline rt::Vec2 Dir4ToVector2(Dir4 d) {
  switch (d) {
    case Dir4::Up: return {0, 1};
    case Dir4::Left: return {-1, 0};
    case Dir4::Right: return {1, 0};
    case Dir4::Down: default: return {0, -1};
  }
}
