#pragma once
// A 3D vector saved per stage for one numbered placed object, as three
// floats under key + ".x", ".y", ".z".
#include "core/SaverTypes.h"

struct Vector3StageIdSaver : StageIdSaver<Vector3StageIdSaver, rt::Vec3> {
  using StageIdSaver::StageIdSaver;
};
