/*
 * Chooses the guide finger's next move in each of four rooms from the flags of a TutorialView
 * alone. Each room function is a chain of early returns, so the order of the tests is the rule: a
 * later test may rely on the earlier ones having failed. No state is kept between calls, so when
 * the player undoes a step, an earlier branch simply matches again. HideEnd is the one act that
 * ends a room, and a default decision leaves the finger alone.
 */
#include "stages/home/TutorialRules.h"

namespace {
using A = TutorialAct;
using T = TutorialTarget;

TutorialDecision Point(T t) { return {A::Point, t}; }
// Points at once, or first waits for an open dialogue to close.
TutorialDecision PointAfterDialogue(const TutorialView& v, T t) {
  // The target travels with both acts, because the caller still needs it once the dialogue has
  // closed.
  return {v.dialogueOn ? A::DialogueThenPoint : A::Point, t};
}
// In room 4's far section the way back is the section changer; while the hero
// walks there the finger stays put.
TutorialDecision FarSection(const TutorialView& v) {
  return v.heroWalking ? TutorialDecision{} : Point(T::ChangerAtHero);
}
}  // namespace

TutorialDecision Room1Pass(const TutorialView& v) {
  // The open door is tested first, so a stage resumed beyond this room ends the pass whatever the
  // key flags say.
  if (v.room1DoorOpen) return {A::HideEnd};
  if (!v.room1KeyTaken) return Point(T::Room1Key);
  if (v.heldRoom1Key) return Point(T::Room1OutDoor);
  return PointAfterDialogue(v, T::SlotRoom1Key);
}

TutorialDecision Room2Pass(const TutorialView& v) {
  if (v.room2DoorOpen) return {A::HideEnd};
  if (!v.inRoom2) return {A::Toward, T::TowardRoom2};
  if (!v.cabinetKeyTaken) {
    if (!v.cabinetPopOpen) return Point(T::Cabinet);
    return Point(v.rightCabinetDoorOpen ? T::Room2Key : T::RightCabinetDoor);
  }
  // With the key taken and the pop-up closed, the key has to be the held item before the finger
  // moves on to the door.
  if (!v.cabinetPopOpen) return Point(v.heldRoom1KeyItem ? T::Room2Door : T::SlotCabinetKey);
  return PointAfterDialogue(v, T::CabinetClose);
}

TutorialDecision Room3Pass(const TutorialView& v) {
  if (v.room3DoorOpen) return {A::HideEnd};
  if (!v.inRoom3) return {A::Toward, T::TowardRoom3};
  if (!v.blueBoxTaken) return Point(T::BlueBox);
  // Tested before heldBlueBox: once the key is out, it no longer matters whether the box is held.
  if (v.blueBoxKeyTaken) {
    if (v.blueBoxPopOpen) return PointAfterDialogue(v, T::BlueBoxClose);
    return Point(v.heldBlueBoxKey ? T::Room3Door : T::SlotBlueBoxKey);
  }
  if (!v.heldBlueBox) return PointAfterDialogue(v, T::SlotBlueBox);
  if (!v.blueBoxPopOpen) return Point(T::ExplainButton);
  return Point(v.blueBoxDoorOpen ? T::BlueBoxKey : T::BlueBoxCover);
}

TutorialDecision Room4Pass(const TutorialView& v) {
  // Outranks even the cleared test, so this room cannot end while a pop-up is open.
  if (v.anyPopOpen) return Point(T::TopPopClose);
  if (v.room4KeyTaken) {
    if (v.cleared) return {A::HideEnd};
    if (v.inFarSection) return FarSection(v);
    if (!v.inRoom4) return {A::Toward, T::TowardRoom4};
    if (v.lastDoorOpen || v.heldRoom4Key) return Point(T::LastDoor);
    return PointAfterDialogue(v, T::SlotRoom4Key);
  }
  // A placed ladder still counts as being placed while build mode is on: ladderPlaced and
  // buildModeOn both true lead to the tile hints, not to climbing.
  if (!v.ladderPlaced || v.buildModeOn) {
    if (v.inFarSection) return FarSection(v);
    if (!v.inRoom4) return {A::Toward, T::TowardRoom4};
    if (!v.heldLadder) return PointAfterDialogue(v, T::SecondSlot);
    if (v.buildModeOn) return Point(v.heroOnLadderTile1 ? T::LadderTile2 : T::LadderTile1);
    return Point(T::FirstActButton);
  }
  if (v.ladderOnTarget) {
    if (v.inFarSection) return FarSection(v);
    if (!v.inRoom4) return {A::Toward, T::TowardRoom4};
    if (v.heroUp) return Point(T::Room4Key);
    return Point(v.bubbleOpen ? T::BubbleSecondButton : T::Ladder);
  }
  // The ladder stands on neither target tile, so the player is led back to it. FarSection serves
  // here for either section.
  if (v.ladderInCurrentRoom) {
    if (v.ladderInOtherSection) return FarSection(v);
    return Point(v.bubbleOpen ? T::BubbleFirstButton : T::Ladder);
  }
  if (!v.ladderRoomKnown) return {};
  return {A::Toward, T::TowardLadderRoom};
}

std::string_view TutorialTargetName(TutorialTarget t) {
  switch (t) {
    case T::None: return "none";
    case T::Room1Key: return "Room1Key";
    case T::Room1OutDoor: return "Room1OutDoor";
    case T::SlotRoom1Key: return "SlotRoom1Key";
    case T::Cabinet: return "Cabinet";
    case T::RightCabinetDoor: return "RightCabinetDoor";
    case T::Room2Key: return "Room2Key";
    case T::SlotCabinetKey: return "SlotCabinetKey";
    case T::Room2Door: return "Room2Door";
    case T::CabinetClose: return "CabinetClose";
    case T::BlueBox: return "BlueBox";
    case T::SlotBlueBox: return "SlotBlueBox";
    case T::ExplainButton: return "ExplainButton";
    case T::BlueBoxCover: return "BlueBoxCover";
    case T::BlueBoxKey: return "BlueBoxKey";
    case T::BlueBoxClose: return "BlueBoxClose";
    case T::SlotBlueBoxKey: return "SlotBlueBoxKey";
    case T::Room3Door: return "Room3Door";
    case T::TopPopClose: return "TopPopClose";
    case T::ChangerAtHero: return "ChangerAtHero";
    case T::SlotRoom4Key: return "SlotRoom4Key";
    case T::LastDoor: return "LastDoor";
    case T::SecondSlot: return "SecondSlot";
    case T::LadderTile1: return "LadderTile1";
    case T::LadderTile2: return "LadderTile2";
    case T::FirstActButton: return "FirstActButton";
    case T::Room4Key: return "Room4Key";
    case T::Ladder: return "Ladder";
    case T::BubbleFirstButton: return "BubbleFirstButton";
    case T::BubbleSecondButton: return "BubbleSecondButton";
    case T::TowardRoom2: return "TowardRoom2";
    case T::TowardRoom3: return "TowardRoom3";
    case T::TowardRoom4: return "TowardRoom4";
    case T::TowardLadderRoom: return "TowardLadderRoom";
  }
  // Reached only by a value outside the enum, as each enumerator returns above.
  return "?";
}
