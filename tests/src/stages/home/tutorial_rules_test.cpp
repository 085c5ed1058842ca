// The guide's rules, one table per room: each row sets the view a room pass
// sees and names the decision it must take, so precedence is visible row by row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "stages/home/TutorialRules.h"

namespace {
using A = TutorialAct;
using Tgt = TutorialTarget;

// One case of a room's table. The setter changes only the flags that matter and leaves the others
// at their defaults, so a row also shows which flags the rule does not need.
struct Row {
  std::string name;
  std::function<void(TutorialView&)> set;
  // A row that gives only an act, such as HideEnd or Unchanged, leaves the target at its default,
  // and that default is still compared with what the pass returned.
  TutorialDecision want;
};

// Runs one room's pass over its rows. The pass is a plain function of the view, so no scene or
// frames are needed, and the order of rows has no effect on the results.
void RunTable(TutorialDecision (*pass)(const TutorialView&), const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    // A new view per row keeps flags from leaking into the next one, where a leftover dialogueOn
    // could turn a Point into a DialogueThenPoint.
    TutorialView v;
    r.set(v);
    TutorialDecision got = pass(v);
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the row name
    // tells which rule broke.
    EXPECT_EQ(got.act, r.want.act) << r.name;
    EXPECT_EQ(TutorialTargetName(got.target), TutorialTargetName(r.want.target)) << r.name;
  }
}
}  // namespace

// The dialogue flag matters only while the key is taken but not held. With the key in hand the
// same flag is ignored and the door is pointed at, so the held check has to come before the
// dialogue check.
TEST(TutorialRules, Room1) {
  RunTable(Room1Pass, {
      {"fresh room: the key on the floor", [](TutorialView&) {}, {A::Point, Tgt::Room1Key}},
      {"door open ends the room, before anything else",
       [](TutorialView& v) { v.room1DoorOpen = true; v.dialogueOn = true; }, {A::HideEnd}},
      {"key taken, not held: its slot", [](TutorialView& v) { v.room1KeyTaken = true; }, {A::Point, Tgt::SlotRoom1Key}},
      {"the got-item line is open: wait, then the slot",
       [](TutorialView& v) { v.room1KeyTaken = true; v.dialogueOn = true; }, {A::DialogueThenPoint, Tgt::SlotRoom1Key}},
      {"key held: the locked door (a dialogue does not hold it back)",
       [](TutorialView& v) { v.room1KeyTaken = v.heldRoom1Key = v.dialogueOn = true; }, {A::Point, Tgt::Room1OutDoor}},
  });
}

TEST(TutorialRules, Room2) {
  // The room flag is a helper because without it the pass answers Toward. Only the door-open row
  // leaves it out on purpose, to show that an open door is tested before the hero's room.
  auto in = [](TutorialView& v) { v.inRoom2 = true; };
  // The key-taken rows leave rightCabinetDoorOpen false and still expect the close button or the
  // slot, so cabinetKeyTaken must be tested before the cabinet steps. The held flag here is
  // heldRoom1KeyItem, a separate field from the heldRoom1Key of room 1.
  RunTable(Room2Pass, {
      {"still in room 1: toward room 2", [](TutorialView&) {}, {A::Toward, Tgt::TowardRoom2}},
      {"door open wins over the wrong room", [](TutorialView& v) { v.room2DoorOpen = true; }, {A::HideEnd}},
      {"cabinet shut: the cabinet", in, {A::Point, Tgt::Cabinet}},
      {"close-up open, door shut: the right door",
       [&](TutorialView& v) { in(v); v.cabinetPopOpen = true; }, {A::Point, Tgt::RightCabinetDoor}},
      {"right door open: the key inside",
       [&](TutorialView& v) { in(v); v.cabinetPopOpen = v.rightCabinetDoorOpen = true; }, {A::Point, Tgt::Room2Key}},
      {"key taken, close-up open: its close button",
       [&](TutorialView& v) { in(v); v.cabinetKeyTaken = v.cabinetPopOpen = true; }, {A::Point, Tgt::CabinetClose}},
      {"key taken, close-up open, line open: wait, then close",
       [&](TutorialView& v) { in(v); v.cabinetKeyTaken = v.cabinetPopOpen = v.dialogueOn = true; },
       {A::DialogueThenPoint, Tgt::CabinetClose}},
      {"close-up closed, key not held: its slot",
       [&](TutorialView& v) { in(v); v.cabinetKeyTaken = true; }, {A::Point, Tgt::SlotCabinetKey}},
      {"key held: the door",
       [&](TutorialView& v) { in(v); v.cabinetKeyTaken = v.heldRoom1KeyItem = true; }, {A::Point, Tgt::Room2Door}},
  });
}

TEST(TutorialRules, Room3) {
  // Sets both the room and the taken box, which the later steps share. The row with the box still
  // lying sets inRoom3 by itself, since this helper would skip that step.
  auto box = [](TutorialView& v) { v.inRoom3 = v.blueBoxTaken = true; };
  // Progress is judged from the latest step backwards. With the box key taken, heldBlueBox and
  // blueBoxDoorOpen stay false, yet the answer is the close button, the key's slot or the door,
  // not the box's slot or the lid. The box must be held before the explain button is offered.
  RunTable(Room3Pass, {
      {"elsewhere: toward room 3", [](TutorialView&) {}, {A::Toward, Tgt::TowardRoom3}},
      {"door open", [](TutorialView& v) { v.room3DoorOpen = true; }, {A::HideEnd}},
      {"box lying: the box", [](TutorialView& v) { v.inRoom3 = true; }, {A::Point, Tgt::BlueBox}},
      {"box taken, not held: its slot", box, {A::Point, Tgt::SlotBlueBox}},
      {"box taken, line open: wait, then its slot",
       [&](TutorialView& v) { box(v); v.dialogueOn = true; }, {A::DialogueThenPoint, Tgt::SlotBlueBox}},
      {"box held: the explain button", [&](TutorialView& v) { box(v); v.heldBlueBox = true; },
       {A::Point, Tgt::ExplainButton}},
      {"close-up open, lid shut: the lid",
       [&](TutorialView& v) { box(v); v.heldBlueBox = v.blueBoxPopOpen = true; }, {A::Point, Tgt::BlueBoxCover}},
      {"lid open: the key",
       [&](TutorialView& v) { box(v); v.heldBlueBox = v.blueBoxPopOpen = v.blueBoxDoorOpen = true; },
       {A::Point, Tgt::BlueBoxKey}},
      {"key taken, close-up open: close it",
       [&](TutorialView& v) { box(v); v.blueBoxKeyTaken = v.blueBoxPopOpen = true; }, {A::Point, Tgt::BlueBoxClose}},
      {"key taken, close-up and line open: wait, then close",
       [&](TutorialView& v) { box(v); v.blueBoxKeyTaken = v.blueBoxPopOpen = v.dialogueOn = true; },
       {A::DialogueThenPoint, Tgt::BlueBoxClose}},
      {"key taken, closed, not held: its slot",
       [&](TutorialView& v) { box(v); v.blueBoxKeyTaken = true; }, {A::Point, Tgt::SlotBlueBoxKey}},
      {"key held: the door",
       [&](TutorialView& v) { box(v); v.blueBoxKeyTaken = v.heldBlueBoxKey = true; }, {A::Point, Tgt::Room3Door}},
  });
}

// This room has the most competing states, so several rows set two conditions at once to fix which
// one wins: a pop-up over cleared, build mode over a placed ladder, and the far section over a
// held key.
TEST(TutorialRules, Room4) {
  auto in = [](TutorialView& v) { v.inRoom4 = true; };
  // The helpers build on each other and capture by reference. That holds because RunTable calls
  // every setter before the test body ends; rows kept for longer would refer to dead locals.
  auto placed = [&](TutorialView& v) { in(v); v.ladderPlaced = v.ladderInCurrentRoom = true; };
  // Adds only the on-target flag, which decides the bubble's button: with the bubble open, the
  // second button climbs, while a ladder placed elsewhere gets the first button to take it back.
  auto onTarget = [&](TutorialView& v) { placed(v); v.ladderOnTarget = true; };
  // Leaves the ladder flags unset, so the rows built on it show that a taken key ends the ladder
  // steps: the same view without the key would point at the second slot.
  auto got = [&](TutorialView& v) { in(v); v.room4KeyTaken = true; };
  // A placed ladder is looked for before the hero's own room counts: with inRoom4 false,
  // ladderPlaced and ladderRoomKnown lead toward the ladder's room, not room 4. If no room is
  // known for it, the answer is Unchanged, as it is while the hero walks in the far section.
  RunTable(Room4Pass, {
      {"an open pop-up comes first, even when cleared",
       [&](TutorialView& v) { got(v); v.cleared = v.anyPopOpen = true; }, {A::Point, Tgt::TopPopClose}},
      {"elsewhere: toward room 4", [](TutorialView&) {}, {A::Toward, Tgt::TowardRoom4}},
      {"ladder not held: the second slot", in, {A::Point, Tgt::SecondSlot}},
      {"ladder not held, line open: wait, then the second slot",
       [&](TutorialView& v) { in(v); v.dialogueOn = true; }, {A::DialogueThenPoint, Tgt::SecondSlot}},
      {"ladder held: its first action (build)", [&](TutorialView& v) { in(v); v.heldLadder = true; },
       {A::Point, Tgt::FirstActButton}},
      {"build mode: the first target tile",
       [&](TutorialView& v) { in(v); v.heldLadder = v.buildModeOn = true; }, {A::Point, Tgt::LadderTile1}},
      {"build mode, hero on the first tile: the second",
       [&](TutorialView& v) { in(v); v.heldLadder = v.buildModeOn = v.heroOnLadderTile1 = true; },
       {A::Point, Tgt::LadderTile2}},
      {"build mode wins over a placed ladder",
       [&](TutorialView& v) { onTarget(v); v.heldLadder = v.buildModeOn = true; }, {A::Point, Tgt::LadderTile1}},
      {"far section, standing: the changer", [&](TutorialView& v) { in(v); v.inFarSection = true; },
       {A::Point, Tgt::ChangerAtHero}},
      {"far section, walking: unchanged",
       [&](TutorialView& v) { in(v); v.inFarSection = v.heroWalking = true; }, {A::Unchanged}},
      {"ladder on target: the ladder", onTarget, {A::Point, Tgt::Ladder}},
      {"ladder on target, bubble open: climb (second button)",
       [&](TutorialView& v) { onTarget(v); v.bubbleOpen = true; }, {A::Point, Tgt::BubbleSecondButton}},
      {"up on the ladder: the key", [&](TutorialView& v) { onTarget(v); v.heroUp = true; }, {A::Point, Tgt::Room4Key}},
      {"ladder elsewhere: the ladder", placed, {A::Point, Tgt::Ladder}},
      {"ladder elsewhere, bubble open: take back (first button)",
       [&](TutorialView& v) { placed(v); v.bubbleOpen = true; }, {A::Point, Tgt::BubbleFirstButton}},
      {"ladder in the other section: the changer",
       [&](TutorialView& v) { placed(v); v.ladderInOtherSection = true; }, {A::Point, Tgt::ChangerAtHero}},
      {"ladder in another room: toward it",
       [](TutorialView& v) { v.ladderPlaced = v.ladderRoomKnown = true; }, {A::Toward, Tgt::TowardLadderRoom}},
      {"ladder in no room: unchanged", [](TutorialView& v) { v.ladderPlaced = true; }, {A::Unchanged}},
      {"key taken, not held: its slot", got, {A::Point, Tgt::SlotRoom4Key}},
      {"key taken, line open: wait, then its slot", [&](TutorialView& v) { got(v); v.dialogueOn = true; },
       {A::DialogueThenPoint, Tgt::SlotRoom4Key}},
      {"key held: the last door", [&](TutorialView& v) { got(v); v.heldRoom4Key = true; }, {A::Point, Tgt::LastDoor}},
      {"last door open: the last door", [&](TutorialView& v) { got(v); v.lastDoorOpen = true; },
       {A::Point, Tgt::LastDoor}},
      {"key taken, far section: the changer first",
       [&](TutorialView& v) { got(v); v.inFarSection = true; v.heldRoom4Key = true; }, {A::Point, Tgt::ChangerAtHero}},
      {"cleared: hide and end", [&](TutorialView& v) { got(v); v.cleared = true; }, {A::HideEnd}},
  });
}
