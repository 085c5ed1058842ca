/*
 * Hands taps on a sliding piece to the puzzle and asks that puzzle for positions, since the piece
 * itself keeps just a cell index. That one index places both the close-up piece and its small copy
 * in the room, so it has to be set before Init runs.
 */
#include "stages/school/PopEventSchoolDoorPuzzleTile.h"

#include "engine/render/sprite_renderer.h"
#include "stages/school/PopEventSchoolDoorPuzzle.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(PopEventSchoolDoorPuzzlePiece) {
  RT_FIELD(popEventSchoolDoorPuzzle);
  RT_FIELD(myTrf);
  RT_FIELD(visualRen);
  RT_FIELD(closeSprite);
  RT_FIELD(openSprite);
  RT_FIELD(fieldGrapicTrf);
  RT_METHOD(ClickThis);
}

void PopEventSchoolDoorPuzzlePiece::ClickThis() {
  if (auto* p = popEventSchoolDoorPuzzle.Get()) p->ClickPiece(this);
}

rt::Vec2 PopEventSchoolDoorPuzzlePiece::GetMyWorldPosition() const {
  auto* p = popEventSchoolDoorPuzzle.Get();
  return p ? p->GetWorldPosition(myPoitionIndex) : rt::Vec2{};
}

rt::Vec2i PopEventSchoolDoorPuzzlePiece::GetMyBoxIndex() const {
  auto* p = popEventSchoolDoorPuzzle.Get();
  return p ? p->GetBoxPositionIndex(myPoitionIndex) : rt::Vec2i{-1, -1};
}

void PopEventSchoolDoorPuzzlePiece::Init() {
  school_pop::SetLocal2(Trf(), GetMyWorldPosition());
  SetFieldPosition();
}

void PopEventSchoolDoorPuzzlePiece::SetFieldPosition() {
  auto* p = popEventSchoolDoorPuzzle.Get();
  if (p && fieldGrapicTrf) school_pop::SetLocal2(fieldGrapicTrf.Get(), p->GetFieldWorldPosition(myPoitionIndex));
}

void PopEventSchoolDoorPuzzlePiece::SetOpen() {
  if (visualRen) visualRen->sprite = openSprite;
}

rt::Vec2i PopEventSchoolDoorPuzzlePiece::CheckEmptyAround() {
  auto* p = popEventSchoolDoorPuzzle.Get();
  if (!p) return {-1, -1};
  rt::Vec2i c = GetMyBoxIndex();
  // The order decides which cell wins when several are empty. A piece at (0, 0) passes (0, 1), (0,
  // -1), (-1, 0) and (1, 0) on unfiltered, so CheckEmpty has to cope with coordinates off the
  // board.
  const rt::Vec2i around[] = {{c.x, c.y + 1}, {c.x, c.y - 1}, {c.x - 1, c.y}, {c.x + 1, c.y}};
  for (rt::Vec2i n : around)
    if (p->CheckEmpty(n.x, n.y)) return n;
  return {-1, -1};
}
