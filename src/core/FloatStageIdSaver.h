#pragma once
// A float saved per stage for one numbered placed object (IdObject); no cache.
#include <string>

#include "engine/scene/reflect.h"

struct FloatStageIdSaver {
  std::string SaveId;   // the name part of the key
  std::string SaveKey;
  float DeafaultValue = 0;
  int idNumber = 0;

  FloatStageIdSaver() = default;
  FloatStageIdSaver(std::string name, float defaultValue) : SaveId(std::move(name)), DeafaultValue(defaultValue) {}

  // Binds the saver to placed object number num of the current stage.
  void SetSaveName(int num);
  float GetValue();
  void SetValue(float v);

  static void RtReflect(rt::TypeBuilder<FloatStageIdSaver>& b);
};
