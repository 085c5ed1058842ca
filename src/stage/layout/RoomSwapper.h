/*
 * Describes a crossing between two rooms, each with its own trigger offset and size.
 * onRoomInformation marks the current side, and its entry shapes swapperArea.
 */
#pragma once
// Slides the camera between two rooms that touch when the hero walks across.
#include "core/BoolStageSaver.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"
#include "stage/layout/SwapRoomInformation.h"

namespace rt {
class BoxCollider2D;
}

class RoomInformation;

// DoInit must run before the trigger events, because onRoomInformation is empty until then.
class RoomSwapper : public rt::Component, public InitFace, public rt::TriggerListener {
  RT_COMPONENT(RoomSwapper)
 public:
  SwapRoomInformation swapRoomInformation1;
  SwapRoomInformation swapRoomInformation2;
  rt::Ref<RoomInformation> onRoomInformation;  // run time
  rt::Ref<rt::BoxCollider2D> swapperArea;
  // True means the first room is current, which is also the default.
  BoolStageSaver getItemSaver{"swapper.isTargetFisrtRoom", true};
  bool heroOn = false;  // run time
  rt::Ref<rt::GameObject> touchObj;

  void DoInit() override;
  // Changes only the current side and the trigger area; ChangeRoom does the rest.
  void SetOnRoomInformation(const SwapRoomInformation& targetInfo);
  void ChangeRoom();
  RoomInformation* AnotherRoomInfo();

  void OnTriggerEnter2D(rt::Collider2D* other) override;
  void OnTriggerExit2D(rt::Collider2D* other) override;
};
