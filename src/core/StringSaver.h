#pragma once
// A global saved text under one fixed key; the store is read once, then cached.
#include <string>

#include "engine/scene/reflect.h"

struct StringSaver {
  std::string SaveName;
  std::string DeafaultValue;
  bool isInit = false;
  std::string nowValue;

  StringSaver() = default;
  StringSaver(std::string name, std::string defaultValue, bool init = false, std::string value = {})
      : SaveName(std::move(name)), DeafaultValue(std::move(defaultValue)), isInit(init), nowValue(std::move(value)) {}

  std::string GetValue();
  void SetValue(const std::string& v);
  void SetNotInit() {
    isInit = false;
    nowValue = DeafaultValue;
  }
  std::string MakeString() { return GetValue(); }

  static void RtReflect(rt::TypeBuilder<StringSaver>& b);
};
