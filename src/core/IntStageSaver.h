#pragma once
// An int saved per stage (and play mode): the key is rebuilt when the current
// stage changes; a stage started afresh puts it back to its default.
#include <string>

#include "engine/scene/reflect.h"

struct IntStageSaver {
  std::string SaveName;  // the tag
  std::string SaveKey;   // built from the current stage before use
  int DeafaultValue = 0;
  std::string lastStageId = "NotInit";
  int nowValue = 0;

  IntStageSaver() = default;
  IntStageSaver(std::string name, int defaultValue, int value = 0)
      : SaveName(std::move(name)), DeafaultValue(defaultValue), nowValue(value) {}

  void SetSaveName();
  void CheckInit();
  int GetValue();
  void SetValue(int v);
  void PlusValue(int d);
  void SetDefault();
  void CheckResetDefault();

  static void RtReflect(rt::TypeBuilder<IntStageSaver>& b);
};
