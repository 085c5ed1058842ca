// The storeroom roof: a ladder on the climb tile (4, 7) takes the hero to
// (4, 10) with the roof state and his place saved first; from the roof a
// ladder climbs down at once; placed ladders and the egg switch their reach
// points; the egg from the ground is two hops in vain.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/sprite_renderer.h"

#include "../../stage/CountingAction.h"
#include "../../stage/StagePlayTestWorld.h"
#include "core/MyExtensions.h"
#include "core/PoolObjectBase.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/actions/EventObject.h"
#include "stage/build/BuildObject.h"
#include "stage/build/MultipleEventAction.h"
#include "stage/hints/HintInformation.h"
#include "stage/touch/GroundBlockTouch.h"
#include "stage/touch/TouchController.h"
#include "stage/touch/TouchThing.h"
#include "stage/layout/RoomInformation.h"
#include "stages/school/EventActionSchoolLadderClimb.h"
#include "stages/school/EventActionSchoolNetEgg.h"
#include "stages/school/SchoolLadderSpotCue.h"
#include "stages/school/SchoolRooftopPlusBuild.h"

namespace {

class RooftopTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->isReset = true;
    rt::GameObject* roomObj = MakeObj("Field");
    room = roomObj->AddComponent<RoomInformation>();
    roof = MakeObj("Roof", roomObj)->AddComponent<SchoolRooftopPlusBuild>();
    roof->myRoomInformation = room;
    roof->canclimbPositions = {{4, 7}};
    roof->ordinaryPivots = {{0, -1}};
    roof->onTheRoofPivots = {{0, 1}};
    roof->addBlockObj = MakeObj("RoofBlock", roomObj);
    rt::GameObject* poolObj = MakeObj("Ladders", roomObj);
    pool = poolObj->AddComponent<PoolingManagerBase>();
    ladderObj = MakeObj("Ladder", poolObj);
    ladderObj->AddComponent<PoolObjectBase>();
    eo = ladderObj->AddComponent<EventObject>();
    bubble = ladderObj->AddComponent<MultipleEventAction>();
    climb = ladderObj->AddComponent<EventActionSchoolLadderClimb>();
    climb->eventObject = eo;
    climb->schoolRooftopPlusBuild = roof;
    climb->multipleEventAction = bubble;
    pool->popList.emplace_back(ladderObj->GetComponent<PoolObjectBase>());
    roof->ladderPoolingManager = pool;
    rt::GameObject* eggObj = MakeObj("Nest", roomObj);
    eggEo = eggObj->AddComponent<EventObject>();
    egg = eggObj->AddComponent<EventActionSchoolNetEgg>();
    egg->eventObject = eggEo;
    egg->schoolRooftopPlusBuild = roof;
    egg->eventGetPivotsOnRoof = {{1, 0}};
    egg->eventGetPivotsOffRoof = {{0, -2}};
    eggItem = MakeObj("EggItem", stage->gameObject())->AddComponent<ItemInformation>();
    eggItem->locale_itemName = rt::LocalizedString("LocaleTable", "itemKey");
    stage->itemInformationCollection.itemInformations.emplace_back(eggItem);
    stage->itemInformationCollection.Init();
    eggItem->InitGotSaver();
    auto* get = eggObj->AddComponent<EventActionGetItem>();
    get->targetItemInformation = eggItem;
    get->getItemSaver = BoolStageSaver("SchoolEgg.isGet", false);
    egg->getItemAction = get;
    roof->eventActionSchoolNetEgg = egg;
    roof->DoInit();
  }
  void PlaceLadder(rt::Vec2i tile) {
    rt::Vec2 p = MyExtensions::GetTilePositionToWorldPosition(tile);
    ladderObj->transform.SetPosition({p.x, p.y, 0});
  }
  // A tappable thing on `tile` whose reach point is two tiles to its left.
  EventObject* MakeTappable(const std::string& name, rt::Vec2i tile) {
    rt::GameObject* box = MakeObj(name);
    box->SetLayer(rt::Layers::Register("Touch"));
    rt::Vec2 at = MyExtensions::GetTilePositionToWorldPosition(tile);
    box->transform.SetPosition({at.x, at.y, 0});
    box->AddComponent<rt::BoxCollider2D>()->size = {16, 16};
    auto* thing = box->AddComponent<TouchThing>();
    auto* boxEo = box->AddComponent<EventObject>();
    boxEo->eventGetPivots = {{-2, 0}};
    boxEo->myTouchThing = thing;
    thing->myEventObject = boxEo;
    return boxEo;
  }
  rt::Vec2i HeroTile() { return MyExtensions::GetTilePosition(mover->BodyPosition()); }
  RoomInformation* room;
  SchoolRooftopPlusBuild* roof;
  PoolingManagerBase* pool;
  rt::GameObject* ladderObj;
  EventObject *eo, *eggEo;
  MultipleEventAction* bubble;
  EventActionSchoolLadderClimb* climb;
  EventActionSchoolNetEgg* egg;
  ItemInformation* eggItem;
};

TEST_F(RooftopTest, TheClimbTileTakesTheHeroThreeTilesUpOntoTheRoofSavedFirst) {
  PlaceLadder({4, 7});
  EXPECT_TRUE(climb->CheckLadderOnJumpPosition());
  mover->Teleport(MyExtensions::GetTilePositionToWorldPosition({4, 6}), true);
  climb->StartEventAction();
  EXPECT_TRUE(roof->isOnRooftop.GetValue());
  EXPECT_TRUE(HeroLocked("Climb"));
  EXPECT_FALSE(roof->addBlockObj->ActiveSelf());
  Seconds(3);
  EXPECT_FALSE(HeroLocked("Climb"));
  EXPECT_EQ(HeroTile().x, 4);
  EXPECT_EQ(HeroTile().y, 10);
  // On the roof a tap on the ladder climbs down at once, without its bubble.
  EXPECT_EQ(eo->eventAction.Get(), climb);
  EXPECT_EQ(eo->eventGetPivots, (std::vector<rt::Vec2i>{{0, 1}}));
  EXPECT_EQ(eggEo->eventGetPivots, (std::vector<rt::Vec2i>{{1, 0}}));
  climb->StartEventAction();
  EXPECT_FALSE(roof->isOnRooftop.GetValue());
  Seconds(3);
  EXPECT_FALSE(HeroLocked("Climb"));
  EXPECT_EQ(HeroTile().x, 4);
  EXPECT_EQ(HeroTile().y, 7);
  EXPECT_EQ(eo->eventAction.Get(), bubble);
  EXPECT_TRUE(roof->addBlockObj->ActiveSelf());
}

TEST_F(RooftopTest, ALadderElsewhereOnlyReachesItsTop) {
  PlaceLadder({2, 7});
  EXPECT_FALSE(climb->CheckLadderOnJumpPosition());
  mover->Teleport(MyExtensions::GetTilePositionToWorldPosition({2, 6}), true);
  climb->StartEventAction();
  Seconds(2);
  EXPECT_FALSE(roof->isOnRooftop.GetValue());
  EXPECT_TRUE(climb->IsOnLadderTop());
  EXPECT_TRUE(HeroLocked("Climb")) << "he waits on top for the next tap";
  EXPECT_NEAR(mover->BodyPosition().y, ladderObj->transform.Position().y + 45, 1.0);
}

TEST_F(RooftopTest, TheEggFromTheGroundIsTwoHopsInVainAndFromTheRoofItIsTaken) {
  egg->StartEventAction();
  EXPECT_TRUE(HeroLocked("HeightFailJump"));
  Seconds(0.65);
  EXPECT_FALSE(HeroLocked("HeightFailJump"));
  EXPECT_FALSE(items->ContainsItem(eggItem));
  roof->isOnRooftop.SetValue(true);
  egg->StartEventAction();
  EXPECT_TRUE(items->ContainsItem(eggItem));
}

TEST_F(RooftopTest, ARestartOnTheRoofKeepsLaddersPlacedAgainOnTheirRoofValues) {
  roof->isOnRooftop.SetValue(true);
  gm->isReset = false;
  eo->eventGetPivots = {{9, 9}};  // as the build system puts a ladder back
  roof->AfterInit();
  EXPECT_EQ(eo->eventGetPivots, (std::vector<rt::Vec2i>{{0, 1}}));
  EXPECT_EQ(eo->eventAction.Get(), climb);
}

// The ladder's hint passes on the roof, and stays passed once the egg is
// taken even after the hero came down again.
TEST_F(RooftopTest, TheLadderHintPassesOnTheRoofOrWithTheEggTaken) {
  HintInformation::HintTriggerInformation trigger;
  trigger.myTriggerType = HintTriggerType::Custom;
  trigger.customHintTriggerEvent.Bind(roof->gameObject(), "SchoolRooftopPlusBuild", "HintTriggerPassCheckOnRoof");
  EXPECT_FALSE(trigger.CheckTriggerOn());
  roof->isOnRooftop.SetValue(true);
  EXPECT_TRUE(trigger.CheckTriggerOn());
  egg->StartEventAction();
  roof->isOnRooftop.SetValue(false);
  EXPECT_TRUE(trigger.CheckTriggerOn()) << "the egg is taken";
}

// From the top of a ladder that does not reach the roof, a tap on a thing
// brings the hero down and carries the tap out on that thing (here a pickup
// whose reach point is the ladder's tile), whatever touch layers the scene
// names (none here: the controller's default "Touch").
TEST_F(RooftopTest, FromTheLadderTopATapOnAThingIsCarriedOutOnIt) {
  auto* tc = MakeObj("TouchController")->AddComponent<TouchController>();
  tc->isOn = true;
  mover->touchController = tc;
  ui->groundBlockTouch = MakeObj("Catcher", ui->gameObject(), false)->AddComponent<GroundBlockTouch>();
  ItemInformation* ball = MakeObj("Ball", stage->gameObject())->AddComponent<ItemInformation>();
  ball->locale_itemName = rt::LocalizedString("LocaleTable", "itemKey");
  stage->itemInformationCollection.itemInformations.emplace_back(ball);
  stage->itemInformationCollection.Init();
  ball->InitGotSaver();
  EventObject* boxEo = MakeTappable("Box", {4, 4});  // reached from the ladder's tile
  rt::GameObject* box = boxEo->gameObject();
  rt::Vec2 at = MyExtensions::GetTilePositionToWorldPosition({4, 4});
  auto* get = box->AddComponent<EventActionGetItem>();
  get->eventObject = boxEo;
  get->targetItemInformation = ball;
  get->getItemSaver = BoolStageSaver("Ball.isGet", false);
  boxEo->eventAction = get;
  PlaceLadder({2, 4});
  mover->Teleport(MyExtensions::GetTilePositionToWorldPosition({2, 3}), true);
  climb->StartEventAction();
  Seconds(2);
  ASSERT_TRUE(climb->IsOnLadderTop());
  rt::PointerEventData e;
  e.worldPosition = at;
  climb->DoClimbOff(e);
  Seconds(3);
  EXPECT_FALSE(HeroLocked("Climb"));
  EXPECT_TRUE(items->ContainsItem(ball)) << "the tap on the pickup was not carried out";
}

// A tap made while the hero climbs (up a ladder, onto the roof, down from it)
// is held by the ground catcher and carried out once he stands again: here a
// thing whose reach point is where the climb ends, tapped partway up or down.
TEST_F(RooftopTest, ATapMadeDuringAnyClimbIsCarriedOutAfterwards) {
  auto* tc = MakeObj("TouchController")->AddComponent<TouchController>();
  tc->isOn = true;
  mover->touchController = tc;
  auto* catcher = MakeObj("Catcher", ui->gameObject(), false)->AddComponent<GroundBlockTouch>();
  ui->groundBlockTouch = catcher;
  struct Case {
    const char* what;
    rt::Vec2i ladder;
    bool startOnRoof;
    rt::Vec2i endTile;  // where the hero stands when the climb is over
  };
  const Case cases[] = {
      {"up a ladder that does not reach the roof", {2, 4}, false, {2, 4}},
      {"up onto the roof", {4, 7}, false, {4, 10}},
      {"down from the roof", {4, 7}, true, {4, 7}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reached from the tile where the climb ends.
    EventObject* boxEo = MakeTappable("Box" + std::to_string(n++), {c.endTile.x + 2, c.endTile.y});
    rt::GameObject* box = boxEo->gameObject();
    rt::Vec2 at = MyExtensions::GetTilePositionToWorldPosition({c.endTile.x + 2, c.endTile.y});
    auto* action = box->AddComponent<CountingAction>();
    action->eventObject = boxEo;
    boxEo->eventAction = action;
    // What stands by the roof's tile is up there with him, as the nest is.
    bool endsOnRoof = c.endTile.y == c.ladder.y + 3;
    if (endsOnRoof) {
      auto* upHere = box->AddComponent<EventActionSchoolNetEgg>();
      upHere->eventObject = boxEo;
      upHere->eventGetPivotsOnRoof = upHere->eventGetPivotsOffRoof = {{-2, 0}};
      roof->eventActionSchoolNetEgg = upHere;
    }

    PlaceLadder(c.ladder);
    roof->isOnRooftop.SetValue(c.startOnRoof);
    roof->SetOnTheRoof(c.startOnRoof);
    rt::Vec2i from = c.startOnRoof ? rt::Vec2i{c.ladder.x, c.ladder.y + 3} : rt::Vec2i{c.ladder.x, c.ladder.y - 1};
    mover->Teleport(MyExtensions::GetTilePositionToWorldPosition(from), true);
    climb->StartEventAction();
    Seconds(0.25);
    ASSERT_TRUE(HeroLocked("Climb")) << "still climbing";
    ASSERT_TRUE(catcher->gameObject()->ActiveSelf()) << "nothing catches a tap made now";
    rt::PointerEventData e;
    e.worldPosition = at;
    catcher->OnPointerDown(e);
    EXPECT_EQ(action->runs, 0) << "carried out in mid-climb";
    Seconds(4);
    EXPECT_FALSE(HeroLocked("Climb"));
    // On the roof the roof's own catcher takes every tap.
    EXPECT_EQ(catcher->gameObject()->ActiveSelf(), endsOnRoof);
    EXPECT_EQ(action->runs, 1) << "the tap made during the climb was dropped";
    EXPECT_EQ(HeroTile().x, c.endTile.x);
    EXPECT_EQ(HeroTile().y, c.endTile.y);
    roof->eventActionSchoolNetEgg = egg;
    roof->RoofTapsOff();
    box->SetActive(false);
    ForgetLine();  // whatever answered the tap
  }
}

// From the roof the hero never walks: a tap on something on the ground takes
// him down the ladder first and is carried out there (a walk from the roof's
// blocked tiles once led him off the map). A save that has him off the roof
// while the roof flag is set puts him back up.
TEST_F(RooftopTest, FromTheRoofAGroundTapGoesDownTheLadderFirst) {
  auto* tc = MakeObj("TouchController")->AddComponent<TouchController>();
  tc->isOn = true;
  mover->touchController = tc;
  auto* catcher = MakeObj("Catcher", ui->gameObject(), false)->AddComponent<GroundBlockTouch>();
  ui->groundBlockTouch = catcher;
  EventObject* boxEo = MakeTappable("GroundBox", {6, 7});  // reached from the ladder's tile
  rt::GameObject* box = boxEo->gameObject();
  rt::Vec2 at = MyExtensions::GetTilePositionToWorldPosition({6, 7});
  auto* action = box->AddComponent<CountingAction>();
  action->eventObject = boxEo;
  boxEo->eventAction = action;
  PlaceLadder({4, 7});

  roof->isOnRooftop.SetValue(true);
  roof->SetOnTheRoof(true);
  mover->Teleport(rt::Vec2i{9, 2}, true);  // where the old fault left him
  gm->isReset = false;
  roof->DoInit();
  Seconds(0.2);
  EXPECT_EQ(HeroTile().x, 4);
  EXPECT_EQ(HeroTile().y, 10) << "not put back on the roof";
  ASSERT_TRUE(catcher->gameObject()->ActiveSelf()) << "the roof takes no taps";

  rt::PointerEventData e;
  e.worldPosition = at;
  catcher->OnPointerDown(e);
  EXPECT_EQ(action->runs, 0) << "touched from the roof";
  Seconds(4);
  EXPECT_FALSE(roof->isOnRooftop.GetValue());
  EXPECT_FALSE(HeroLocked("Climb"));
  EXPECT_EQ(action->runs, 1) << "the tap was not carried out below";
  EXPECT_EQ(HeroTile().x, 4);
  EXPECT_EQ(HeroTile().y, 7);
  ForgetLine();
}

// The roof tile's frame shows only while build mode places a ladder from the
// ground: not for another build object, not with build mode off, not from the
// roof; it pulses but never fades away.
TEST_F(RooftopTest, TheRoofTileFrameShowsOnlyWhileALadderIsPlacedFromTheGround) {
  auto* tc = MakeObj("TouchController")->AddComponent<TouchController>();
  rt::GameObject* spot = MakeObj("Spot");
  auto* cue = spot->AddComponent<SchoolLadderSpotCue>();
  cue->frameRenderer = spot->AddComponent<rt::SpriteRenderer>();
  cue->schoolRooftopPlusBuild = roof;
  cue->ladderPool = pool->gameObject();
  cue->lowAlpha = 0.6f;
  auto* ladderBo = MakeObj("LadderBuild", pool->gameObject())->AddComponent<BuildObject>();
  auto* crateBo = MakeObj("Crate")->AddComponent<BuildObject>();
  struct Case {
    const char* what;
    bool buildMode;
    BuildObject* target;
    bool onRoof;
    bool shown;
  };
  const Case cases[] = {
      {"placing the ladder", true, ladderBo, false, true},
      {"placing something else", true, crateBo, false, false},
      {"build mode off", false, ladderBo, false, false},
      {"on the roof", true, ladderBo, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tc->isBuildModeOn = c.buildMode;
    tc->targetBuildObject = c.target;
    roof->isOnRooftop.SetValue(c.onRoof);
    float lowest = 1;
    for (int f = 0; f < 90; ++f) {
      Frames(1);
      lowest = std::min(lowest, cue->frameRenderer->color.a);
    }
    EXPECT_EQ(cue->IsShown(), c.shown);
    EXPECT_EQ(cue->frameRenderer->Enabled(), c.shown);
    if (c.shown) {
      EXPECT_LT(lowest, 0.9f) << "it pulses";
      EXPECT_GE(lowest, 0.6f - 1e-4f) << "it never fades below its floor";
    }
  }
}

}  // namespace
