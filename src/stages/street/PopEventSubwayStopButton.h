#pragma once
// The child-safety case of the emergency stop: the dolls on the kids' seats
// must match the stickers. Each digit is the doll kind on one seat (-1 for
// none). Until the rabbit lying on seat 0 has been taken, seat 0 counts as
// the scene's default doll. Once solved, the seated dolls can no longer be
// tapped. The rabbit's tile is freed at every start once it was taken.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}
class BuildObject;
class CabinetDoor;
class StageSubway;
class EventActionGetItem;
class ItemInformation;
class GroundSpace;

class PopEventSubwayStopButton : public InputArrayPassword {
  RT_COMPONENT(PopEventSubwayStopButton)
 public:
  struct DollPaswordInformation {
    rt::Ref<BuildObject> dollBuildObject;
    rt::SpritePtr hintSprite;
    static void RtReflect(rt::TypeBuilder<DollPaswordInformation>& b);
  };

  std::vector<DollPaswordInformation> dollPaswordInformations;
  std::vector<rt::Vec2i> passwordV2IntArray;  // the seat tiles, one per digit
  rt::Ref<CabinetDoor> stopButtonCaseDoor;
  rt::Ref<StageSubway> stageSubway;
  std::vector<rt::Ref<rt::SpriteRenderer>> hintRens;
  rt::Ref<EventActionGetItem> rabbitEventActionGetItem;
  rt::Ref<ItemInformation> rabbitDollItem;
  rt::Ref<GroundSpace> seatGroundSpace;
  rt::Ref<rt::SpriteRenderer> buttonRen;
  rt::SpritePtr buttonSpriteUp;
  rt::SpritePtr buttonSpriteDown;
  // The seat surface belongs to no placed object: it saves its dolls under
  // this slot of its own, clear of the placed objects' slots.
  int seatSaveSlot = 90;

  void DoInit() override;
  void SolveAction(bool withAnimation) override;
  void CheckSeatPassword();
  // The same a frame later: a doll just placed or taken has then settled on the surface.
  void CheckSeatPasswordLater();
  int GetPasswordByBuildObject(BuildObject* buildObject) const;
  void RemoveRabbitSeatLock();
  void SetButtonVisualDown(bool b);
  // The doll standing on a seat tile, or none.
  BuildObject* SeatedDoll(rt::Vec2i tile) const;

 private:
  rt::Routine CheckLaterRoutine();
  bool RabbitTaken() const;
  void LoadSeats();
  void FreeRabbitTile();
  void DisableSeatedDolls();
};
