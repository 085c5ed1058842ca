#pragma once
// A 2D vector saved per stage (and play mode).
#include "core/SaverTypes.h"

struct Vector2StageSaver : StageSaver<Vector2StageSaver, rt::Vec2> {
  using StageSaver::StageSaver;
};
