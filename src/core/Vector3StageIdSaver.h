#pragma once
// A 3D vector saved per stage for one numbered placed object (IdObject), as
// three floats under key + ".x", ".y", ".z"; no cache.
#include <string>

#include "engine/core/math.h"
#include "engine/scene/reflect.h"

struct Vector3StageIdSaver {
  std::string SaveId;
  std::string SaveKey;
  rt::Vec3 DeafaultValue;
  int idNumber = 0;

  Vector3StageIdSaver() = default;
  Vector3StageIdSaver(std::string name, rt::Vec3 defaultValue) : SaveId(std::move(name)), DeafaultValue(defaultValue) {}

  void SetSaveName(int num);
  rt::Vec3 GetValue();
  void SetValue(rt::Vec3 v);

  static void RtReflect(rt::TypeBuilder<Vector3StageIdSaver>& b);
};
