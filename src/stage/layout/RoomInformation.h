#pragma once
// A room of a stage: its origin, its screen-sized sections and the passages
// between them.
#include <string>
#include <vector>

#include "core/BoxInformation.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "stage/layout/SectionInformation.h"

class SectionChanger;

class RoomInformation : public rt::Component {
  RT_COMPONENT(RoomInformation)
 public:
  int myIndex = 0;                  // set at start
  rt::Ref<rt::GameObject> myTrf;    // the room's origin; none: this object
  std::vector<SectionInformation> sectionInformations{SectionInformation{}};
  std::vector<rt::Ref<SectionChanger>> sectionChangers;
  std::string bgmClip;
  float volume = 1;
  rt::Color wallColor = rt::Color::White();
  rt::Color groundColor = rt::Color::White();

  void Init(int index);
  void SectionChangerRenewal();
  // Null when the stage's section number is not a section of this room.
  SectionInformation* GetTargetSectionInformation();
  // x kept between the lowest and highest camera x of the room's sections, so
  // a camera move never shows what lies beyond the room (x as is without sections).
  float ClampCameraX(float x) const;
  bool IsContainsBuild(rt::Vec2i tile) const;
  BoxInformation GetSectionBoxInformation(const SectionInformation& sectionInforamtion) const;

  // The origin's world position and tile.
  rt::Vec3 OriginPosition() const;
  rt::Vec2i OriginTile() const;
  // Null when out of range.
  SectionInformation* GetSection(int index);
  // Whether scene data's section index `index` (field `field`) is one of this
  // room's sections; false with `why` naming both when it is not.
  bool HasSection(int index, const char* field, std::string& why) const;
};
