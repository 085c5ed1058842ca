#pragma once
// A table of angle sectors that maps a direction to a facing vector
// (four sectors for the hero's poses, eight for headings).
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/reflect.h"

struct AngleCollection {
  struct AngleInformation {
    rt::Vec2 myVector;      // the facing this sector stands for
    float centerAngle = 0;  // degrees
    float angleSize = 90;   // degrees; the sector is [center - size/2, center + size/2]
    std::vector<int> sideAngleIndexes{0, 0};  // previous and next sector, filled on first use

    float Lower() const { return centerAngle - angleSize * 0.5f; }
    float Upper() const { return centerAngle + angleSize * 0.5f; }
    static void RtReflect(rt::TypeBuilder<AngleInformation>& b);
  };

  std::vector<AngleInformation> buttonAngleInformations;
  bool isInit = false;  // not serialised

  // The sector of an angle in degrees; the first sector when none holds it.
  // Null only for an empty table.
  AngleInformation* GetPressedButtonByAngle(float angle);
  AngleInformation* GetPressedButtonByAngle(rt::Vec2 v);
  AngleInformation* GetPressedButtonByV2(rt::Vec2 v);
  // The sector vector of a direction (zero for an empty table).
  rt::Vec2 GetVector(rt::Vec2 v);
  // True when b's sector is one of the two neighbours of a's sector.
  bool CheckSide(rt::Vec2 a, rt::Vec2 b);
  void ButtonAnglesInit();

  // The usual tables: right first (-45..45), then up, left, down; and eight-way.
  static AngleCollection Make4();
  static AngleCollection Make8();

  static void RtReflect(rt::TypeBuilder<AngleCollection>& b);
};
