#pragma once
// A flag saved per stage (and play mode): the key is rebuilt when the current
// stage changes; a stage started afresh puts it back to its default.
#include <string>

#include "engine/scene/reflect.h"

struct BoolStageSaver {
  std::string SaveName;
  std::string SaveKey;
  bool DeafaultValue = false;
  std::string lastStageId = "NotInit";
  bool nowValue = false;

  BoolStageSaver() = default;
  BoolStageSaver(std::string name, bool defaultValue, bool value = false)
      : SaveName(std::move(name)), DeafaultValue(defaultValue), nowValue(value) {}

  void SetSaveName();
  void CheckInit();
  bool GetValue();
  void SetValue(bool v);
  void SetDefault();
  void CheckResetDefault();

  static void RtReflect(rt::TypeBuilder<BoolStageSaver>& b);
};
