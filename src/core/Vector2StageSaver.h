#pragma once
// A 2D vector saved per stage (and play mode): the key is rebuilt when the
// current stage changes; a stage started afresh puts it back to its default.
#include <string>

#include "engine/core/math.h"
#include "engine/scene/reflect.h"

struct Vector2StageSaver {
  std::string SaveName;
  std::string SaveKey;
  rt::Vec2 DeafaultValue;
  std::string lastStageId = "NotInit";
  rt::Vec2 nowValue;

  Vector2StageSaver() = default;
  Vector2StageSaver(std::string name, rt::Vec2 defaultValue, rt::Vec2 value = {})
      : SaveName(std::move(name)), DeafaultValue(defaultValue), nowValue(value) {}

  void SetSaveName();
  void CheckInit();
  rt::Vec2 GetValue();
  void SetValue(rt::Vec2 v);
  void SetDefault();
  void CheckResetDefault();

  static void RtReflect(rt::TypeBuilder<Vector2StageSaver>& b);
};
