#pragma once
// A flag saved per stage for one numbered placed object (IdObject); no cache.
#include <string>

#include "engine/scene/reflect.h"

struct BoolStageIdSaver {
  std::string SaveId;   // the name part of the key
  std::string SaveKey;
  bool DeafaultValue = false;
  int idNumber = 0;

  BoolStageIdSaver() = default;
  BoolStageIdSaver(std::string name, bool defaultValue) : SaveId(std::move(name)), DeafaultValue(defaultValue) {}

  // Binds the saver to placed object number num of the current stage.
  void SetSaveName(int num);
  bool GetValue();
  void SetValue(bool v);

  static void RtReflect(rt::TypeBuilder<BoolStageIdSaver>& b);
};
