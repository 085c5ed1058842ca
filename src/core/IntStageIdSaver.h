#pragma once
// An int saved per stage for one numbered placed object (IdObject); no cache.
#include <string>

#include "engine/scene/reflect.h"

struct IntStageIdSaver {
  std::string SaveId;   // the name part of the key
  std::string SaveKey;
  int DeafaultValue = 0;
  int idNumber = 0;

  IntStageIdSaver() = default;
  IntStageIdSaver(std::string name, int defaultValue) : SaveId(std::move(name)), DeafaultValue(defaultValue) {}

  // Binds the saver to placed object number num of the current stage.
  void SetSaveName(int num);
  int GetValue();
  void SetValue(int v);

  static void RtReflect(rt::TypeBuilder<IntStageIdSaver>& b);
};
