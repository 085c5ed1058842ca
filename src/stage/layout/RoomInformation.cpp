/*
 * Gives a room's sections their index and owner, and answers questions about positions within the
 * room. Camera pivots count in steps of 18 world units from the room's origin, so every world
 * position here starts from OriginPosition. Init has to run before anything relies on a section's
 * index or its link back to the room.
 */
#include "stage/layout/RoomInformation.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "stage/layout/SectionChanger.h"
#include "stage/layout/StageInformation.h"

RT_REGISTER(RoomInformation) {
  RT_FIELD(myTrf);
  RT_FIELD(sectionInformations);
  RT_FIELD(sectionChangers);
  RT_FIELD(bgmClip);
  RT_FIELD(volume);
  RT_FIELD(wallColor);
  RT_FIELD(groundColor);
  // The reason is written before the test, so it means something only when the check returns
  // false.
  b.Check([](const RoomInformation& r, std::string& why) {
    why = "sectionInformations: a room needs at least one section";
    return !r.sectionInformations.empty();
  });
}

// Sections keep a plain pointer to this room, so it must outlive their use of it.
void RoomInformation::Init(int index) {
  myIndex = index;
  for (size_t j = 0; j < sectionInformations.size(); ++j) {
    sectionInformations[j].mySecionIndex = static_cast<int>(j);
    sectionInformations[j].myRoominformation = this;
  }
}

void RoomInformation::SectionChangerRenewal() {
  for (auto& changer : sectionChangers)
    if (SectionChanger* c = changer.Get()) c->Renewal();
}

SectionInformation* RoomInformation::GetTargetSectionInformation() {
  GameManager* gm = GameManager::Instance();
  StageInformation* stage = gm ? gm->targetStageInformation.Get() : nullptr;
  // Without a game manager or a current stage, section 0 is taken.
  return GetSection(stage ? stage->targetSectionNumber : 0);
}

float RoomInformation::ClampCameraX(float x) const {
  if (sectionInformations.empty()) return x;
  float origin = OriginPosition().x;
  // Both limits start from the first section, so a room with one section pins x to that section's
  // camera position.
  float lo = origin + sectionInformations.front().camPivot.x * 18.0f, hi = lo;
  for (const SectionInformation& s : sectionInformations) {
    float cx = origin + s.camPivot.x * 18.0f;
    lo = std::min(lo, cx);
    hi = std::max(hi, cx);
  }
  return std::clamp(x, lo, hi);
}

bool RoomInformation::IsContainsBuild(rt::Vec2i tile) const {
  for (const SectionInformation& s : sectionInformations)
    if (s.IsContainsBuild(tile)) return true;
  return false;
}

BoxInformation RoomInformation::GetSectionBoxInformation(const SectionInformation& section) const {
  rt::Vec3 o = OriginPosition();
  BoxInformation box;
  // The centre lies half a step left of the pivot: with the origin at 0 and pivot x 10, it is 180
  // - 9 = 171, and the box spans x 81 to 261.
  box.center = {o.x + section.camPivot.x * 18.0f - 9.0f, o.y + section.camPivot.y * 18.0f};
  box.size = {180, 320};
  return box;
}

rt::Vec3 RoomInformation::OriginPosition() const {
  const rt::GameObject* origin = myTrf.Get() ? myTrf.Get() : gameObject();
  return origin ? origin->transform.Position() : rt::Vec3{};
}

rt::Vec2i RoomInformation::OriginTile() const { return MyExtensions::GetTilePosition(OriginPosition().xy()); }

bool RoomInformation::HasSection(int index, const char* field, std::string& why) const {
  if (index >= 0 && index < static_cast<int>(sectionInformations.size())) return true;
  // The message gives the field, the bad index, the room's path and the section count, so the
  // scene entry can be found.
  why = std::string(field) + " " + std::to_string(index) + " is not a section of room '" + gameObject()->Path() +
        "' (it has " + std::to_string(sectionInformations.size()) + ", from 0)";
  return false;
}

SectionInformation* RoomInformation::GetSection(int index) {
  if (index < 0 || index >= static_cast<int>(sectionInformations.size())) return nullptr;
  // The pointer leads into the vector, so adding or removing sections can leave it dangling.
  return &sectionInformations[static_cast<size_t>(index)];
}
