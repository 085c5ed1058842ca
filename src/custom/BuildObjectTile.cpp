/*
 * Swaps a placed piece's pictures for paint on the floor and back again. MakeTile stores the
 * painted spot in madePosition and sets isMade; RemoveTile erases at that stored spot, so the two
 * stay matched when the piece moves in between. Both classes take the same steps and differ in the
 * tile and the drawer calls they use.
 */
#include "custom/BuildObjectTile.h"

#include "custom/MyRoomTileDrawer.h"
#include "stage/build/BuildObject.h"

RT_REGISTER(BuildObjectTile) {
  RT_FIELD(myBo);
  RT_FIELD(myTile);
  RT_METHOD(MakeTile);
  RT_METHOD(RemoveTile);
}

RT_REGISTER(BuildObjectTileCarpet) {
  RT_FIELD(myBo);
  RT_FIELD(myCarpetTile);
  RT_METHOD(MakeTile);
  RT_METHOD(RemoveTile);
}

namespace {
rt::Vec3 BuildObjectTileSpot(BuildObject* bo, rt::Component* self) {
  if (!bo) return self->transform().Position();
  rt::Vec2 b = bo->BodyPosition();
  return {b.x, b.y, 0};
}
}  // namespace

void BuildObjectTile::MakeTile() {
  BuildObject* bo = myBo.Get();
  MyRoomTileDrawer* drawer = MyRoomTileDrawer::Current();
  // A second paint without an erase between (a reload) first takes the old one back.
  if (isMade && drawer) drawer->RemoveTile(madePosition);
  if (bo) bo->SetVisualActiveReal(false);
  madePosition = BuildObjectTileSpot(bo, this);
  isMade = true;
  if (drawer) drawer->DrawTile(madePosition, myTile);
}

void BuildObjectTile::RemoveTile() {
  if (BuildObject* bo = myBo.Get()) bo->SetVisualActiveReal(true);
  // The pictures return in any case, but a repeated call must not erase again: another piece may
  // have painted that spot since.
  if (!isMade) return;
  isMade = false;
  if (MyRoomTileDrawer* drawer = MyRoomTileDrawer::Current()) drawer->RemoveTile(madePosition);
}

void BuildObjectTileCarpet::MakeTile() {
  BuildObject* bo = myBo.Get();
  MyRoomTileDrawer* drawer = MyRoomTileDrawer::Current();
  // Has to come before madePosition is overwritten, or the old block could no longer be found.
  if (isMade && drawer) drawer->RemoveTileCarpet(madePosition);
  if (bo) bo->SetVisualActiveReal(false);
  madePosition = BuildObjectTileSpot(bo, this);
  isMade = true;
  if (drawer) drawer->DrawTileCarpet(madePosition, myCarpetTile);
}

void BuildObjectTileCarpet::RemoveTile() {
  if (BuildObject* bo = myBo.Get()) bo->SetVisualActiveReal(true);
  if (!isMade) return;
  isMade = false;
  if (MyRoomTileDrawer* drawer = MyRoomTileDrawer::Current()) drawer->RemoveTileCarpet(madePosition);
}
