#pragma once
// The tutorial guide's rules: one pass of a room routine looks at a small view
// of the stage and picks the finger's next move. Kept free of the scene so each
// rule and its precedence is a plain table test; TutorialStage fills the view
// and carries the decision out with its frame waits.
#include <string_view>

// What the finger may point at. Slot* are inventory-bar slots; Toward* are
// "the way to that room" (the top pop-up's close button, else a door).
enum class TutorialTarget {
  None,
  // room 1
  Room1Key, Room1OutDoor, SlotRoom1Key,
  // room 2
  Cabinet, RightCabinetDoor, Room2Key, SlotCabinetKey, Room2Door, CabinetClose,
  // room 3
  BlueBox, SlotBlueBox, ExplainButton, BlueBoxCover, BlueBoxKey, BlueBoxClose, SlotBlueBoxKey, Room3Door,
  // room 4
  TopPopClose, ChangerAtHero, SlotRoom4Key, LastDoor, SecondSlot, LadderTile1, LadderTile2, FirstActButton,
  Room4Key, Ladder, BubbleFirstButton, BubbleSecondButton,
  // ways to a room
  TowardRoom2, TowardRoom3, TowardRoom4, TowardLadderRoom,
};

enum class TutorialAct {
  Unchanged,          // leave the finger as it is, one frame
  HideEnd,            // hide the finger; the room's routine ends
  Point,              // finger on the target, one frame
  DialogueThenPoint,  // hide, wait for the dialogue to close, then point, one frame
  Toward,             // finger on the way to the target room, two frames
};

struct TutorialDecision {
  TutorialAct act = TutorialAct::Unchanged;
  TutorialTarget target = TutorialTarget::None;
  bool operator==(const TutorialDecision&) const = default;
};

// What the rules read. Everything is derived from saved stage state or the
// open UI, so a resumed stage lands on the same rule.
struct TutorialView {
  bool dialogueOn = false;
  // room 1
  bool room1DoorOpen = false;
  bool room1KeyTaken = false;
  bool heldRoom1Key = false;  // the held item is the room-1 key's item
  // room 2
  bool room2DoorOpen = false;
  bool inRoom2 = false;
  bool cabinetKeyTaken = false;
  bool cabinetPopOpen = false;
  bool rightCabinetDoorOpen = false;
  bool heldRoom1KeyItem = false;  // the held item is `room1KeyItem` (the cabinet key's kind)
  // room 3
  bool room3DoorOpen = false;
  bool inRoom3 = false;
  bool blueBoxTaken = false;
  bool blueBoxKeyTaken = false;
  bool blueBoxPopOpen = false;
  bool blueBoxDoorOpen = false;
  bool heldBlueBox = false;
  bool heldBlueBoxKey = false;
  // room 4
  bool anyPopOpen = false;
  bool room4KeyTaken = false;
  bool cleared = false;
  bool inFarSection = false;   // the current section is room 4's second
  bool heroWalking = false;
  bool inRoom4 = false;
  bool lastDoorOpen = false;
  bool heldRoom4Key = false;
  bool heldLadder = false;
  bool buildModeOn = false;
  bool ladderPlaced = false;
  bool heroOnLadderTile1 = false;   // the hero stands on the first target tile
  bool ladderOnTarget = false;      // the ladder stands on either target tile
  bool heroUp = false;              // the hero stands one level up
  bool bubbleOpen = false;          // the tile action bubble
  bool ladderInCurrentRoom = false;
  bool ladderInOtherSection = false;  // in room 4, but in the section the hero is not in
  bool ladderRoomKnown = false;       // some room's walkable area holds the ladder's tile
};

TutorialDecision Room1Pass(const TutorialView& v);
TutorialDecision Room2Pass(const TutorialView& v);
TutorialDecision Room3Pass(const TutorialView& v);
TutorialDecision Room4Pass(const TutorialView& v);

std::string_view TutorialTargetName(TutorialTarget t);
