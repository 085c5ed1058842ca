#pragma once
// One screen-sized section of a room (180 x 320 units) through which the camera
// moves. Tiles here are relative to the section's camera tile unless named global.
#include <string>

#include "engine/core/math.h"
#include "engine/scene/reflect.h"

class RoomInformation;

struct SectionInformation {
  rt::Ref<RoomInformation> myRoominformation;  // set at start
  int mySecionIndex = 0;                       // set at start
  rt::Vec2i camPivot{0, 0};
  rt::Vec2i canWalkMinPosition{-4, -5};
  rt::Vec2i canWalkMaxPosition{3, 0};
  rt::Vec2i notBlackAreaCenter{0, -1};
  rt::Vec2i notBlackAreaSize{0, 0};
  std::string bgmClip;  // music asset; empty: the room's
  float volume = -1;    // -1: the room's

  rt::Vec3 GetCameraPosition() const;
  rt::Vec2i GetGlobalTilePosition(rt::Vec2i tilePosition) const;
  rt::Vec3 GetTilePositionToWorldPosition(rt::Vec2i tilePosition) const;
  bool IsContainsBuild(rt::Vec2i globalPosition) const;
  rt::Vec3 GetBlackAreaCenter() const;
  rt::Vec2 GetBlackAreaSize() const;
  std::string GetTargetClip() const;
  float GetVolume() const;

  static void RtReflect(rt::TypeBuilder<SectionInformation>& b);
};
