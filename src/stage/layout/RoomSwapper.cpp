/*
 * Swaps the current room when the hero enters the trigger, and swaps back if he leaves on the side
 * he came from. DoInit restores the saved side first, since every later choice compares
 * onRoomInformation with the two configured rooms. ChangeRoom then updates the saver, trigger
 * area, hero's facing, stage and camera together.
 */
#include "stage/layout/RoomSwapper.h"

#include "core/CameraController.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "engine/motion/motion.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/StageInformation.h"

RT_REGISTER(RoomSwapper) {
  RT_FIELD(swapRoomInformation1);
  RT_FIELD(swapRoomInformation2);
  RT_FIELD(swapperArea);
  RT_FIELD(getItemSaver);
  RT_FIELD(touchObj);
}

namespace {
bool IsHero(rt::Collider2D* c) { return c && c->gameObject()->Layer() == rt::Layers::Index("Player"); }
// A missing room counts as standing at the world origin.
rt::Vec3 Origin(RoomInformation* r) { return r ? r->OriginPosition() : rt::Vec3{}; }
}  // namespace

void RoomSwapper::DoInit() {
  GameManager* gm = GameManager::Instance();
  // The reset comes before the value is read, so a reset game starts from the default side.
  if (gm && gm->isReset) getItemSaver.SetDefault();
  SetOnRoomInformation(getItemSaver.GetValue() ? swapRoomInformation1 : swapRoomInformation2);
}

void RoomSwapper::SetOnRoomInformation(const SwapRoomInformation& targetInfo) {
  onRoomInformation = targetInfo.roomInformation;
  if (rt::BoxCollider2D* area = swapperArea.Get()) {
    area->offset = targetInfo.offset;
    area->size = targetInfo.size;
  }
}

RoomInformation* RoomSwapper::AnotherRoomInfo() {
  // If the current room matches neither entry, the first one is returned.
  if (swapRoomInformation1.roomInformation.Get() == onRoomInformation.Get())
    return swapRoomInformation2.roomInformation.Get();
  return swapRoomInformation1.roomInformation.Get();
}

void RoomSwapper::ChangeRoom() {
  // Both sides are picked before SetOnRoomInformation overwrites the room they are judged by.
  bool fromFirst = swapRoomInformation1.roomInformation.Get() == onRoomInformation.Get();
  const SwapRoomInformation& from = fromFirst ? swapRoomInformation1 : swapRoomInformation2;
  const SwapRoomInformation& to = fromFirst ? swapRoomInformation2 : swapRoomInformation1;
  // True stands for the first room, so leaving the first room stores false.
  getItemSaver.SetValue(!fromFirst);
  SetOnRoomInformation(to);
  rt::Vec3 a = Origin(from.roomInformation.Get()), b = Origin(to.roomInformation.Get());
  if (CharacterMoveController* mc = Hero::GetMover()) mc->FaceNear({b.x - a.x, b.y - a.y});
  if (StageInformation* stage = StageInformation::Current()) stage->SetTargetRoomInformation(to.roomInformation.Get(), 0, true);
  CameraController* cam = CameraController::Current();
  if (!cam) return;
  // The camera is put on the old room's origin first, so the slide runs the full way between the
  // rooms in half a second.
  cam->SetCameraPosition(a);
  rt::DOMove(cam->Rig(), b, 0.5f);
}

void RoomSwapper::OnTriggerEnter2D(rt::Collider2D* other) {
  if (touchObj) touchObj->SetActive(true);
  if (!IsHero(other)) return;
  CharacterMoveController* mc = Hero::GetMover();
  // While isLoadInit is set, the hero's contact with the trigger does not count as walking across.
  if (!mc || mc->isLoadInit) return;
  heroOn = true;
  ChangeRoom();
  if (DataManager* dm = DataManager::Instance()) {
    rt::Vec2 p = MyExtensions::GetTilizedWorldPosition(mc->BodyPosition());
    dm->SetHeroPosition({p.x, p.y, 0});
  }
}

void RoomSwapper::OnTriggerExit2D(rt::Collider2D* other) {
  if (touchObj) touchObj->SetActive(false);
  if (!IsHero(other)) return;
  CharacterMoveController* mc = Hero::GetMover();
  if (!mc || mc->isLoadInit) return;
  heroOn = false;
  StageInformation* stage = StageInformation::Current();
  float a = Origin(stage ? stage->targetRoomInformation.Get() : nullptr).x;
  float b = Origin(AnotherRoomInfo()).x;
  float mine = gameObject()->transform.Position().x;
  // Swaps when the hero leaves on the other room's side. With the current room at x 180, the other
  // at 0 and the swapper at 90, leaving at x 80 gives 90 > 80 and 180 > 0, so the room changes.
  if (mine > mc->BodyPosition().x ? a > b : a < b) ChangeRoom();
}
