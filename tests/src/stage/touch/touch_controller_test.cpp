// Touch input: floor taps walk at the press, a press becomes a drag only
// after 0.5 s on another tile, releases tap things, taps go to the first
// thing under the finger, lost fingers end the press, and the marker sizes.
#include <string>
#include <vector>

#include "../StageTestWorld.h"
#include "stage/actions/EventObject.h"
#include "stage/nav/MoveTargetFlag.h"
#include "stage/touch/TouchController.h"
#include "stage/touch/TouchThing.h"

namespace {

class TouchTest : public StageTestWorld {
 protected:
  void SetUp() override {
    StageTestWorld::SetUp();
    MakeDataManager();
    MakeGameManager();
    MakeHero({0, 0});
    auto* tcObj = rt::World::Get().CreateObject("TouchController");
    tc = tcObj->AddComponent<TouchController>();
    tc->isOn = true;
    tc->characterMoveController = hero.mover;
    tc->useNotFilter = true;
    Frame();
  }
  // Play-area point of a tile centre (the default view is centred on the origin).
  static rt::Vec2 Screen(rt::Vec2i tile) { return rt::Input::WorldToPlayArea(Centre(tile)); }
  TouchThing* Thing(rt::Vec2i tile, const std::string& name, std::vector<std::string>* log) {
    auto* go = rt::World::Get().CreateObject(name);
    go->SetLayer(rt::Layers::Register("Touch"));
    go->transform.SetPosition(rt::Vec3(Centre(tile)));
    go->AddComponent<rt::BoxCollider2D>()->size = {18, 18};
    auto* t = go->AddComponent<TouchThing>();
    t->myVector3Event.AddListener([log, name](rt::Vec3) { log->push_back(name); });
    return t;
  }
  TouchController* tc = nullptr;
};

TEST_F(TouchTest, FloorTapOrdersTheWalkAtThePress) {
  rt::Input::InjectTap(Screen({3, 1}));
  Frame();
  EXPECT_EQ(hero.mover->lastTargetPosition, Centre({3, 1}));
  ASSERT_TRUE(WalkDone());
  EXPECT_EQ(HeroTile(), (rt::Vec2i{3, 1}));
  EXPECT_FALSE(tc->isTouching);
}

TEST_F(TouchTest, FingerHeldOnItsFirstTileNeverDrags) {
  rt::Input::InjectDrag(Screen({2, 0}), Screen({2, 0}), 0.1f, 1.5f);
  Seconds(1.0);
  EXPECT_TRUE(tc->isTouching);
  EXPECT_FALSE(tc->isDragging);
  Seconds(1.0);
  EXPECT_FALSE(tc->isTouching);
}

TEST_F(TouchTest, MovedPressBecomesADragAtHalfASecondAndRedirects) {
  // Slides to another tile within 0.3 s and stays there.
  rt::Input::InjectDrag(Screen({2, 0}), Screen({-3, 0}), 0.3f, 1.0f);
  Seconds(0.4);
  EXPECT_FALSE(tc->isDragging);
  EXPECT_EQ(hero.mover->lastTargetPosition, Centre({2, 0}));
  Seconds(0.2);
  EXPECT_TRUE(tc->isDragging);
  EXPECT_EQ(hero.mover->lastTargetPosition, Centre({-3, 0}));
  ASSERT_TRUE(RunUntil([&] { return !tc->isTouching; }, 2));
  ASSERT_TRUE(WalkDone());
  EXPECT_EQ(HeroTile(), (rt::Vec2i{-3, 0}));
}

TEST_F(TouchTest, ReleasingADragOverAThingTapsIt) {
  std::vector<std::string> log;
  Thing({-3, 2}, "Box", &log);
  rt::Input::InjectDrag(Screen({2, 0}), Screen({-3, 2}), 0.2f, 0.6f);
  ASSERT_TRUE(RunUntil([&] { return !log.empty(); }, 2));
  EXPECT_EQ(log, (std::vector<std::string>{"Box"}));
}

TEST_F(TouchTest, FirstThingOfTheQueryWinsAndTheFloorIsNotWalked) {
  std::vector<std::string> log;
  TouchThing* under = Thing({2, 2}, "Under", &log);
  TouchThing* over = Thing({2, 2}, "Over", &log);
  over->transform().SetPosition({Centre({2, 2}).x, Centre({2, 2}).y, -1});  // nearer the camera
  (void)under;
  rt::Input::InjectTap(Screen({2, 2}));
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"Over"}));
  EXPECT_FALSE(hero.mover->isMoving);
}

// Small things (a note on a wall) have tap areas narrower than a fingertip:
// a tap just beside one taps it instead of walking the hero to the floor
// there; the nearer of two close things wins; a tap well away walks.
TEST_F(TouchTest, ATapJustBesideASmallThingTapsIt) {
  struct Case {
    const char* name;
    rt::Vec2 offset;   // from the centre of tile (2, 2)
    const char* tapped;  // nullptr: the floor is walked
  };
  // Note: 10 x 10 at tile (2, 2); Card: 10 x 10 at tile (3, 2). Their edges
  // are 8 units apart.
  const Case cases[] = {
      {"on the note", {0, 0}, "Note"},
      {"2 units right of its edge", {7, 0}, "Note"},
      {"3 units under its edge", {0, -8}, "Note"},
      {"diagonally off its corner", {8, 8}, "Note"},
      {"between them, nearer the note", {8, 0}, "Note"},
      {"between them, nearer the card", {10, 0}, "Card"},
      {"well above the note", {0, 12}, nullptr},
  };
  std::vector<std::string> log;
  Thing({2, 2}, "Note", &log)->gameObject()->GetComponent<rt::BoxCollider2D>()->size = {10, 10};
  Thing({3, 2}, "Card", &log)->gameObject()->GetComponent<rt::BoxCollider2D>()->size = {10, 10};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    hero.mover->MoveOff(false);
    hero.mover->isMoveInit = false;
    rt::Input::InjectTap(rt::Input::WorldToPlayArea(Centre({2, 2}) + c.offset));
    Frames(3);
    if (c.tapped) {
      EXPECT_EQ(log, (std::vector<std::string>{c.tapped}));
      EXPECT_FALSE(tc->isTouching) << "a tap on a thing is no floor press";
    } else {
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(hero.mover->lastTargetPosition, Centre({2, 3}));
    }
  }
}

TEST_F(TouchTest, TapsAreIgnoredWhileOffOrLocked) {
  std::vector<std::string> log;
  Thing({2, 2}, "Box", &log);
  tc->isOn = false;
  rt::Input::InjectTap(Screen({2, 2}));
  Frames(3);
  tc->isOn = true;
  hero.mover->moveLockReason.AddLockReason("Pop");
  rt::Input::InjectTap(Screen({2, 2}));
  Frames(3);
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, NewTouchOnAThingIsNotExaminedWhileAnotherFingerPresses) {
  std::vector<std::string> log;
  Thing({-2, 2}, "Box", &log);
  rt::Input::InjectDrag(Screen({2, 0}), Screen({2, 0}), 0.1f, 1.0f);
  Frames(5);
  ASSERT_TRUE(tc->isTouching);
  rt::Input::InjectTap(Screen({-2, 2}));
  Frames(5);
  EXPECT_TRUE(log.empty());
}

// A quick player's next tap can begin on the very frame the last finger
// lifts (the finger that closed a close-up): that press ends first, and the
// new touch is looked at in the same frame instead of being lost.
TEST_F(TouchTest, TouchBeganAsTheTrackedFingerLiftsIsTaken) {
  std::vector<std::string> log;
  Thing({-2, 2}, "Box", &log);
  rt::Input::InjectTap(Screen({2, 0}));
  Frame();
  ASSERT_TRUE(tc->isTouching);
  rt::Input::InjectTap(Screen({-2, 2}));  // begins as the first one ends
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"Box"}));
  EXPECT_FALSE(tc->isTouching);
  // A floor touch begun that way is tracked and walked.
  log.clear();
  rt::Input::InjectTap(Screen({2, 0}));
  Frame();
  rt::Input::InjectTap(Screen({0, 3}));
  Frame();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(hero.mover->lastTargetPosition, Centre({0, 3}));
}

TEST_F(TouchTest, PressWhoseFingerVanishesEndsSoTheNextPressCounts) {
  rt::InputEvent down;
  down.type = rt::InputEvent::Type::PointerDown;
  down.source = rt::InputEvent::Source::Touch;
  down.deviceFinger = 7;
  down.pixel = rt::Input::PlayAreaToPixel(Screen({2, 0}));
  rt::Input::Feed(down);
  rt::InputEvent other = down;
  other.deviceFinger = 8;
  other.pixel = rt::Input::PlayAreaToPixel(Screen({-4, -4}));
  Frame();
  ASSERT_TRUE(tc->isTouching);
  rt::Input::Feed(other);
  Frame();
  // The tracked finger is cancelled while the other stays down.
  rt::InputEvent cancel = down;
  cancel.type = rt::InputEvent::Type::PointerCancel;
  rt::Input::Feed(cancel);
  Frames(2);
  EXPECT_FALSE(tc->isTouching);
  EXPECT_EQ(tc->moveFingerId, -1);
  rt::InputEvent up = other;
  up.type = rt::InputEvent::Type::PointerUp;
  rt::Input::Feed(up);
  Frames(2);
  rt::Input::InjectTap(Screen({0, 3}));
  Frame();
  EXPECT_EQ(hero.mover->lastTargetPosition, Centre({0, 3}));
}

TEST(MoveTargetFlagTest, FrameIsTheMarkedSizePlusTwo) {
  rt::World::Get().Clear();
  auto* flag = rt::World::Get().CreateObject("Flag")->AddComponent<MoveTargetFlag>();
  flag->moveFlag.targetBase = "move";
  flag->eventFlag.targetBase = "event";
  flag->sideFlag.targetBase = "side";
  flag->Twinkle({18, 36, 0}, {}, MoveTargetFlag::TargetFlagType::Move);
  EXPECT_EQ(flag->drawnSize, (rt::Vec2{20, 20}));
  EXPECT_EQ(flag->nowTargetBase, "move");
  EXPECT_TRUE(flag->IsShown());
  EXPECT_EQ(flag->transform().Position(), (rt::Vec3{18, 36, 0}));
  flag->Twinkle({}, {36, 18, 0}, MoveTargetFlag::TargetFlagType::Event);
  EXPECT_EQ(flag->drawnSize, (rt::Vec2{38, 20}));
  EXPECT_EQ(flag->nowTargetBase, "event");
  flag->Twinkle({}, {}, MoveTargetFlag::TargetFlagType::Side);
  EXPECT_EQ(flag->nowTargetBase, "side");
  flag->KillTwinkleTime();
  EXPECT_FALSE(flag->IsShown());
  rt::World::Get().Clear();
}

}  // namespace
