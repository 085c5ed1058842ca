#pragma once
// A global saved flag under one fixed key; the store is read once, then cached.
#include <string>

#include "engine/scene/reflect.h"

struct BoolSaver {
  std::string SaveName;
  bool DeafaultValue = false;
  bool isInit = false;
  bool nowValue = false;

  BoolSaver() = default;
  BoolSaver(std::string name, bool defaultValue, bool init = false, bool value = false)
      : SaveName(std::move(name)), DeafaultValue(defaultValue), isInit(init), nowValue(value) {}

  bool GetValue();
  void SetValue(bool v);
  // Drops the cache so the next GetValue reads the store again.
  void SetNotInit() {
    isInit = false;
    nowValue = DeafaultValue;
  }

  static void RtReflect(rt::TypeBuilder<BoolSaver>& b);
};
