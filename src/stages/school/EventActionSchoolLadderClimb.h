#pragma once
// A placed ladder's climb: on the roof's climb tile it takes the hero up onto
// the roof, three tiles above; anywhere else he climbs to its top and the next
// tap brings him down and is carried out. From the roof it brings him down.
// A tap made during any climb or jump is kept and carried out afterwards.
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"
#include "stage/build/MultipleEventAction.h"

class MultipleEventAction;
class SchoolRooftopPlusBuild;

class EventActionSchoolLadderClimb : public EventActionWithIcon {
  RT_COMPONENT(EventActionSchoolLadderClimb)
 public:
  rt::Ref<rt::GameObject> ladderPivotTrf;
  rt::Ref<SchoolRooftopPlusBuild> schoolRooftopPlusBuild;
  std::string climbStr = "Climb";
  float ladderTopHeight = 45;
  rt::AudioClipRef jumpClip;
  rt::Ref<MultipleEventAction> multipleEventAction;
  std::vector<rt::Ref<EventActionWithIcon>> roofOnEventActionWithIcons;   // not read
  std::vector<rt::Ref<EventActionWithIcon>> roofOffEventActionWithIcons;  // not read

  void StartEventAction() override;
  void DoClimbUp();
  void DoRoofOff();
  bool CheckLadderOnJumpPosition();
  void DoClimbOff(rt::PointerEventData& e);
  rt::Vec3 GetLadderPosition();
  rt::Vec2i GetLadderTilePosition();
  void SetActions(bool isOnRoof);
  bool IsOnLadderTop() const { return onTop_; }
  // From the roof: down this ladder, then the tap at `tap` is carried out.
  void ClimbDownFromRoofFor(rt::Vec2 tap);
  void OnDisable() override;

 private:
  rt::Routine ToTheRoofAnimtion();
  rt::Routine JustGoUpAnimation(bool toRoof = false);
  rt::Routine JumpAnimation(rt::Vec2 target);
  rt::Routine JustGoDownAnimation(rt::Vec2 touchPoint);
  rt::Routine ClimbDownAnimation();
  rt::Routine PlayRoofOffAnimation(std::optional<rt::Vec2> carry = std::nullopt);
  void HoldClimb(bool on);
  void CatchTaps();
  void StopCatchingTaps();
  void CarryHeldTap();
  bool climbHeld_ = false;
  std::optional<rt::Vec2> heldTap_;
  bool onTop_ = false;
};
