/*
 * Turns a section's tile data into world positions, global tiles and sound settings. The
 * conversions start from the owning room's origin, add camPivot and count 18 units to a tile.
 * myRoominformation and mySecionIndex are set at start and not reflected; until the room is set,
 * origins are zero.
 */
#include "stage/layout/SectionInformation.h"

#include "stage/layout/RoomInformation.h"

void SectionInformation::RtReflect(rt::TypeBuilder<SectionInformation>& b) {
  RT_FIELD(camPivot);
  RT_FIELD(canWalkMinPosition);
  RT_FIELD(canWalkMaxPosition);
  RT_FIELD(notBlackAreaCenter);
  RT_FIELD(notBlackAreaSize);
  RT_FIELD(bgmClip);
  RT_FIELD(volume);
}

namespace {
rt::Vec3 RoomOrigin(const SectionInformation& s) {
  const RoomInformation* room = s.myRoominformation.Get();
  return room ? room->OriginPosition() : rt::Vec3{};
}
rt::Vec2i RoomOriginTile(const SectionInformation& s) {
  const RoomInformation* room = s.myRoominformation.Get();
  return room ? room->OriginTile() : rt::Vec2i{};
}
}  // namespace

rt::Vec3 SectionInformation::GetCameraPosition() const {
  rt::Vec3 o = RoomOrigin(*this);
  return {o.x + camPivot.x * 18.0f, o.y + camPivot.y * 18.0f, 0};
}

rt::Vec2i SectionInformation::GetGlobalTilePosition(rt::Vec2i tilePosition) const {
  rt::Vec2i o = RoomOriginTile(*this);
  return {o.x + camPivot.x + tilePosition.x, o.y + camPivot.y + tilePosition.y};
}

rt::Vec3 SectionInformation::GetTilePositionToWorldPosition(rt::Vec2i tilePosition) const {
  rt::Vec3 o = RoomOrigin(*this);
  return {o.x + (tilePosition.x + camPivot.x) * 18.0f, o.y + (tilePosition.y + camPivot.y) * 18.0f, 0};
}

// Both corners belong to the walkable area. With room origin tile 10 and camPivot.x 0, the default
// range -4 to 3 accepts global x from 6 to 13.
bool SectionInformation::IsContainsBuild(rt::Vec2i p) const {
  rt::Vec2i lo = GetGlobalTilePosition(canWalkMinPosition);
  rt::Vec2i hi = GetGlobalTilePosition(canWalkMaxPosition);
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

rt::Vec3 SectionInformation::GetBlackAreaCenter() const {
  rt::Vec3 c = GetCameraPosition();
  c.x += notBlackAreaCenter.x * 18.0f;
  c.y += notBlackAreaCenter.y * 18.0f;
  // An even-sized area is centred on a tile border.
  if (notBlackAreaSize.x % 2 == 0) c.x -= 9;
  // The shift is half a tile. A height of 8 with centre 0 then spans -81 to 63 units around the
  // camera.
  if (notBlackAreaSize.y % 2 == 0) c.y -= 9;
  return c;
}

rt::Vec2 SectionInformation::GetBlackAreaSize() const {
  return {notBlackAreaSize.x * 18.0f, notBlackAreaSize.y * 18.0f};
}

std::string SectionInformation::GetTargetClip() const {
  if (!bgmClip.empty()) return bgmClip;
  const RoomInformation* room = myRoominformation.Get();
  return room ? room->bgmClip : std::string();
}

float SectionInformation::GetVolume() const {
  // Only exactly -1 means unset, so a volume of 0 is kept and does not fall back to the room's.
  if (volume != -1) return volume;
  const RoomInformation* room = myRoominformation.Get();
  return room ? room->volume : 1.0f;
}
