#pragma once
// The chalk cross on the field, where the ladder reaches the roof. It is
// tapped from beside it, so the hero never stops on the one tile the ladder
// needs: bare-handed it says what it marks; with the ladder in hand the
// ladder goes onto it at once. Build mode opened with the hero standing on
// it first walks him off, then opens again. While a ladder stands on it the
// cross takes no taps, so they reach the ladder.
#include "core/DialogueSet2.h"
#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

namespace rt {
class Collider2D;
}
class ItemInformation;
class SchoolLadderSpotCue;
class SchoolRooftopPlusBuild;

class SchoolChalkCross : public EventAction {
  RT_COMPONENT(SchoolChalkCross)
 public:
  rt::Ref<ItemInformation> ladderItemInfo;
  rt::Ref<SchoolLadderSpotCue> ladderSpotCue;
  rt::Ref<SchoolRooftopPlusBuild> schoolRooftopPlusBuild;
  rt::Ref<rt::Collider2D> touchCol;
  DialogueSet2 markDialogueSet;

  void StartEventAction() override;
  void Update() override;
  rt::Vec2i CrossTile() const;
  // A placed ladder stands on the cross.
  bool LadderOnCross() const;
  // The held ladder put on the cross through build mode, as a tap there would.
  bool PlaceHeldLadder();

 private:
  void StepAsideAndReopen();
  void SetTapArea(bool on);
  bool wasPlacing_ = false;
};
