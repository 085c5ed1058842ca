// The hero's jumps onto raised spots and back (the four press cases, the
// drawing-order rule, the floor tile he left), and death and revive (the
// knockback that stops at walls, the timeline, the locks).
#include <gtest/gtest.h>

#include "../StagePlayTestWorld.h"
#include "core/MyExtensions.h"
#include "core/UnitManager.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sorting.h"
#include "stage/touch/GroundBlockTouch.h"
#include "stage/touch/TouchController.h"
#include "stage/touch/TouchThing.h"

namespace {

// The fixture wires the mover by hand to the hero's collider, body, graphics and touch catcher,
// then puts him at the origin. Place() and Body() work on the physics body, while Height() reads
// the local y of the animation object, so the tests check travel along the ground and lift of the
// picture separately.
class JumpTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    group = hero->gameObject()->AddComponent<rt::SortingGroup>();
    anim->orderGroup = group;
    anim->shaodowObj = MakeObj("Shadow", anim->gameObject());
    mover->hero = hero;
    mover->myCol = hero->gameObject()->GetComponent<rt::CircleCollider2D>();
    mover->myRb2d = hero->gameObject()->GetComponent<rt::Rigidbody2D>();
    mover->graphicTrf = anim->gameObject();
    // This resting offset enters each expected height: a landing on an 18-unit box with an extra 2
    // gives 2 - 4 + 18 = 16.
    mover->basicHeight = -4;
    mover->pivot2Trf = pivot2;
    pivot2->transform.SetLocalPosition(mover->originPivotPosition);
    catcher = MakeObj("Catcher", ui->gameObject(), false)->AddComponent<GroundBlockTouch>();
    ui->groundBlockTouch = catcher;
    tc = MakeObj("TouchController")->AddComponent<TouchController>();
    tc->isOn = true;
    mover->touchController = tc;
    Place({0, 0});
  }
  static rt::Vec2 Centre(rt::Vec2i t) { return MyExtensions::GetTilePositionToWorldPosition(t); }
  // Sets the body's position directly, without a path or a walk order.
  void Place(rt::Vec2 p) { mover->myRb2d->SetPosition(p); }
  rt::Vec2 Body() { return mover->BodyPosition(); }
  float Height() { return anim->gameObject()->transform.LocalPosition().y; }
  // Up onto a box one tile to the right of (or above) the start, and settled.
  void JumpOnto(rt::Vec2 box) {
    // Target height 1 with no extra offset. The 0.6 s wait outlasts the jump, and a failed ASSERT
    // leaves only this helper, so the calling test still goes on.
    mover->DoJump(1, 0, box, 18);
    Seconds(0.6);
    ASSERT_EQ(mover->myTileHeight, 1);
    ASSERT_TRUE(catcher->gameObject()->ActiveSelf());
  }

  rt::SortingGroup* group = nullptr;
  GroundBlockTouch* catcher = nullptr;
  TouchController* tc = nullptr;
};

TEST_F(JumpTest, AJumpRaisesTheHeroAndLandsOnTheSpot) {
  rt::Vec2 box = Centre({1, 0});
  mover->DoJump(1, 2, box, 18);
  EXPECT_TRUE(mover->isJumping);
  EXPECT_FALSE(anim->shaodowObj->ActiveSelf());
  EXPECT_EQ(group->sortingOrder, 0) << "sideways: in front only from the peak";
  Seconds(0.25);
  // A quarter of a second in, the hero is near the peak, one more 18 above the landing height: 2 -
  // 4 + 18 + 18 = 34. The tolerance allows for the sample missing the exact top.
  EXPECT_NEAR(Height(), 2 - 4 + 18 + 18, 0.6);
  Seconds(0.3);
  EXPECT_EQ(group->sortingOrder, 1);
  EXPECT_FALSE(mover->isJumping);
  EXPECT_NEAR(Body().x, box.x, 1e-3);
  EXPECT_NEAR(Height(), 2 - 4 + 18, 1e-3);
  EXPECT_TRUE(catcher->gameObject()->ActiveSelf());
}

TEST_F(JumpTest, AJumpUpwardIsInFrontFromTheStart) {
  mover->DoJump(1, 0, Centre({0, 1}), 18);
  // Checked before any time passes: with the box above him the order must already be 1, where a
  // sideways jump still has 0 at this point.
  EXPECT_EQ(group->sortingOrder, 1);
}

TEST_F(JumpTest, ARaisedHeroCannotJumpAgainAndALateJumpStillLandsOnTheTileHeLeft) {
  // The start is off centre by (5, 3), so ending exactly on the centre later proves that the
  // return aims at the tile and not at the point where he stood.
  Place(Centre({0, 0}) + rt::Vec2{5, 3});  // mid-walk, between tiles
  JumpOnto(Centre({1, 0}));
  // This asks for height 2 on tile (2, 0). Were it taken, both the height and the x checked below
  // would change.
  mover->DoJump(2, 0, Centre({2, 0}), 18);  // a second step-on while raised
  Seconds(0.6);
  EXPECT_EQ(mover->myTileHeight, 1);
  EXPECT_NEAR(Body().x, Centre({1, 0}).x, 1e-3);
  mover->CheckJumpBackAt(Centre({0, 0}));
  Seconds(0.6);
  EXPECT_EQ(MyExtensions::GetTilePosition(Body()), (rt::Vec2i{0, 0}));
  EXPECT_EQ(Body(), Centre({0, 0})) << "exactly on the tile's centre";
  EXPECT_EQ(mover->myTileHeight, 0);
}

// Jumping back and walking on are separate results. A press on other floor gives both, the open
// pause panel takes away just the walk, and a tappable object gets the press itself while the hero
// stays raised.
TEST_F(JumpTest, ThePressCasesWhileRaised) {
  struct Case {
    const char* what;
    rt::Vec2i tile;   // where the press lands
    bool thing;       // a tappable object lies there
    bool pause;       // the pause panel is open
    bool jumpsBack;
    bool walks;
  };
  const Case cases[] = {
      {"the tile he came from", {0, 0}, false, false, true, false},
      {"another floor tile", {-2, -1}, false, false, true, true},
      {"the floor with the pause panel open", {-2, -1}, false, true, true, false},
      {"a tappable object", {2, 2}, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place(Centre({0, 0}));
    // The cases share one mover, so its ground origin, move state and last target are reset before
    // each jump.
    mover->SetHeightOrigin();
    mover->isMoveInit = false;
    // A target far from the tiles in the table, so the comparison with the pressed tile further
    // down can hold only if this case's press ordered a walk.
    mover->lastTargetPosition = {999, 999};
    JumpOnto(Centre({1, 0}));
    std::vector<std::string> touched;
    rt::GameObject* thingObj = nullptr;
    if (c.thing) {
      thingObj = MakeObj("Thing");
      thingObj->SetLayer(rt::Layers::Register("Touch"));
      thingObj->transform.SetPosition(rt::Vec3(Centre(c.tile)));
      thingObj->AddComponent<rt::BoxCollider2D>()->size = {18, 18};
      thingObj->AddComponent<TouchThing>()->myVector3Event.AddListener([&](rt::Vec3) { touched.push_back("thing"); });
      Frame();
    }
    ui->isPausePanelOn = c.pause;
    mover->CheckJumpBackAt(Centre(c.tile));
    EXPECT_EQ(mover->isJumpReturning, c.jumpsBack);
    if (c.jumpsBack) {
      // The lock must be there as soon as the return starts, and gone once the 0.6 s have passed.
      EXPECT_TRUE(HeroLocked("Jumping"));
    }
    Seconds(0.6);
    EXPECT_FALSE(HeroLocked("Jumping"));
    EXPECT_EQ(mover->myTileHeight, c.jumpsBack ? 0 : 1);
    EXPECT_EQ(touched.size(), c.thing ? 1u : 0u);
    // A walk is recognised by the target the mover recorded, so the test need not wait for the
    // hero to arrive.
    bool walked = mover->lastTargetPosition == Centre(c.tile);
    EXPECT_EQ(walked, c.walks);
    ui->isPausePanelOn = false;
    if (thingObj) rt::Destroy(thingObj);
    if (!c.jumpsBack) {
      // In the object case he is still on the box, so he is brought down by hand before the next
      // round.
      mover->jumpReturn(nullptr);
      Seconds(0.6);
    }
    Frame();
  }
}

TEST_F(JumpTest, JumpingBackTowardTheCameraStaysInFrontUntilLanding) {
  Place(Centre({0, 0}));
  JumpOnto(Centre({0, 1}));  // the box is above: the way back is down
  mover->jumpReturn(nullptr);
  // 0.3 s lies after the peak but before the landing, the moment when the two directions differ:
  // coming down toward the camera keeps order 1, while the sideways return below has already
  // dropped to 0.
  Seconds(0.3);
  EXPECT_EQ(group->sortingOrder, 1);
  Seconds(0.3);
  EXPECT_EQ(group->sortingOrder, 0);
  EXPECT_TRUE(anim->shaodowObj->ActiveSelf());

  JumpOnto(Centre({1, 0}));  // sideways: the order drops at the peak
  mover->jumpReturn(nullptr);
  Seconds(0.3);
  EXPECT_EQ(group->sortingOrder, 0);
}

// Adds the unit manager with its blocking mask set to the "Wall" layer. Wall() puts its boxes on
// that same layer, and the two names must agree for a knockback to be stopped.
class DeathTest : public JumpTest {
 protected:
  void SetUp() override {
    JumpTest::SetUp();
    units = MakeObj("UnitManager")->AddComponent<UnitManager>();
    units->bloackLayers.value = rt::Layers::Mask({"Wall"});
  }
  rt::GameObject* Wall(rt::Vec2 at, rt::Vec2 size) {
    rt::GameObject* w = MakeObj("Wall");
    w->SetLayer(rt::Layers::Register("Wall"));
    w->transform.SetPosition({at.x, at.y, 0});
    w->AddComponent<rt::BoxCollider2D>()->size = size;
    return w;
  }
  UnitManager* units = nullptr;
};

TEST_F(DeathTest, AKnockbackStopsAtTheFirstStepThatWouldTouchAWall) {
  Place({0, 0});
  Wall({20, 0}, {4, 40});  // its left face at x = 18; the body's radius is 6
  // 27 units in 0.5 s is 54 units a second, or 1.08 in a 0.02 s step. The wall's face is at 18 and
  // the radius is 6, so the body's centre must stop above 10.92 and no further than 12.
  mover->MoveTo({27, 0}, 0.5f);
  Seconds(0.6);
  float x = Body().x;
  EXPECT_LE(x + 6, 18.0f) << "never into the wall";
  EXPECT_GT(x + 6 + 54 * 0.02f, 18.0f) << "stopped by the step that would have touched it";

  Place({0, 0});
  // Going up along x = 0 the body reaches x = 6 at most, well clear of the wall at 18. The speed
  // is 27 units a second, 0.54 a step, so the tolerance of 0.6 forgives one step.
  mover->MoveTo({0, 13.5f}, 0.5f);  // half a knockback: half the way, no wall
  Seconds(0.6);
  EXPECT_NEAR(Body().y, 13.5f, 0.6f);
}

TEST_F(DeathTest, DeathAndReviveHoldsDeadForTheTimelineAndRevivesOnTheTile) {
  Place(Centre({0, 0}));
  // The last two arguments are checked after the revival: he faces up, (0, 1), and stands on tile
  // (2, -1).
  rt::RoutineHandle h = mover->DeadAndRevive({1, 0}, Dir4::Up, {2, -1});
  EXPECT_TRUE(hero->isDead);
  EXPECT_TRUE(HeroLocked("Dead"));
  EXPECT_TRUE(ui->allLockReason.strings.count("Dead"));
  EXPECT_FALSE(mover->myCol->Enabled());
  Seconds(1.7);
  EXPECT_TRUE(hero->isDead) << "still down before 1.8 s";
  // Brings the total to 1.9 s, so the two samples at 1.7 and 1.9 enclose the 1.8 s mark.
  Seconds(0.2);
  EXPECT_FALSE(hero->isDead);
  // The routine must have ended by itself and given back what it took: both locks, the collider
  // and the pivot's place and rotation.
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(MyExtensions::GetTilePosition(Body()), (rt::Vec2i{2, -1}));
  EXPECT_EQ(mover->moveLockReason.strings.size(), 0u);
  EXPECT_EQ(ui->allLockReason.strings.count("Dead"), 0u);
  EXPECT_TRUE(mover->myCol->Enabled());
  EXPECT_EQ(pivot2->transform.LocalPosition(), mover->originPivotPosition);
  EXPECT_FLOAT_EQ(pivot2->transform.LocalEulerAngles().z, 0);
  EXPECT_EQ(anim->lastV2, (rt::Vec2{0, 1}));
}

}  // namespace
