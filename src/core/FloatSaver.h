#pragma once
// A global saved float under one fixed key; the store is read once, then cached.
#include <string>

#include "engine/scene/reflect.h"

struct FloatSaver {
  std::string SaveName;
  float DeafaultValue = 0;
  bool isInit = false;
  float nowValue = 0;

  FloatSaver() = default;
  FloatSaver(std::string name, float defaultValue, bool init = false, float value = 0)
      : SaveName(std::move(name)), DeafaultValue(defaultValue), isInit(init), nowValue(value) {}

  float GetValue();
  void SetValue(float v);
  void PlusValue(float d) { SetValue(GetValue() + d); }

  static void RtReflect(rt::TypeBuilder<FloatSaver>& b);
};
