#pragma once
// A global saved int under one fixed key; the store is read once, then cached.
#include <string>

#include "engine/scene/reflect.h"

struct IntSaver {
  std::string SaveName;
  int DeafaultValue = 0;
  bool isInit = false;
  int nowValue = 0;

  IntSaver() = default;
  IntSaver(std::string name, int defaultValue, bool init = false, int value = 0)
      : SaveName(std::move(name)), DeafaultValue(defaultValue), isInit(init), nowValue(value) {}

  int GetValue();
  void SetValue(int v);
  void PlusValue(int d) { SetValue(GetValue() + d); }
  std::string MakeString() { return std::to_string(GetValue()); }

  static void RtReflect(rt::TypeBuilder<IntSaver>& b);
};
