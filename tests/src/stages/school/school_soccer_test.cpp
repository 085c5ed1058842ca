// The soccer field: pass chains (with a pass back into the chain and a pass to
// nobody), the result saved as the kick starts and where the ball then lies,
// the lock always released, the ball hidden before the first kick and lying
// where it stopped after a miss, facings cycling, the camera kept between the
// field's two sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../stage/StagePlayTestWorld.h"
#include "core/CameraController.h"
#include "core/LocaleUtils.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/actions/EventObject.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/SectionInformation.h"
#include "stages/school/SchoolFieldEdgeCue.h"
#include "stages/school/SchoolSoccerBall.h"
#include "stages/school/SchoolSoccerBoyEventAction.h"
#include "stages/school/SchoolSoccerBoyPuzzle.h"

namespace {

using Boy = SchoolSoccerBoyEventAction;
using Type = Boy::BallAnimationType;

class SoccerTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->isReset = true;
    ballItem = NewItem("SoccerBall");
    field = MakeObj("Field");
    puzzle = field->AddComponent<SchoolSoccerBoyPuzzle>();
    puzzle->soccerballItem = ballItem;
    puzzle->goalDialogueSet.dialougePieces.emplace_back(rt::LocalizedString(LocaleUtils::DefaultTableStr, "lineA"));
    puzzle->ballPositions = {{0, -9, 0}, {0, 9, 0}, {-9, 0, 0}, {9, 0, 0}};
    for (int i = 0; i < 4; ++i) {
      rt::GameObject* go = MakeObj("Boy" + std::to_string(i), field);
      go->transform.SetLocalPosition({60.0f - 40 * i, 0, 0});
      Boy* b = go->AddComponent<Boy>();
      b->schoolSoccerBoyPuzzle = puzzle;
      b->isFirstBoy = i == 0;
      b->dirSaver = IntStageSaver("SchoolSoccerBoyDir." + std::to_string(i), 0);
      b->dirInformations.resize(4);
      for (auto& d : b->dirInformations) {
        d.ballAnimation.ballAnimationType = Type::ShootAndHit;
        d.ballAnimation.hitPosition = {60.0f - 40 * i, -60};
      }
      boys.push_back(b);
      puzzle->schoolSoccerBoyEventActions.emplace_back(b);
    }
    auto pass = [&](int from, Dir4 d, int to) {
      auto& a = boys[from]->dirInformations[static_cast<int>(d)].ballAnimation;
      a.ballAnimationType = Type::Pass;
      a.passBoy = to >= 0 ? boys[to] : nullptr;
    };
    pass(0, Dir4::Down, 1);            // the first boy uses entry 0
    pass(1, Dir4::Up, 2);
    pass(2, Dir4::Left, 3);
    pass(2, Dir4::Down, 1);            // back into the chain
    pass(3, Dir4::Up, -1);             // to nobody
    boys[3]->dirInformations[static_cast<int>(Dir4::Left)].ballAnimation.ballAnimationType = Type::Goal;
    boys[1]->dirInformations[static_cast<int>(Dir4::Right)].ballAnimation.reflectPosition = {30, -40};
    rt::GameObject* ballObj = MakeObj("Ball", field);
    ball = ballObj->AddComponent<SchoolSoccerBall>();
    ball->trf2D = ballObj;
    ball->trfHeight = MakeObj("Height", ballObj);
    ball->visaulObj = MakeObj("Picture", ball->trfHeight.Get());
    ball->touchThingObj = MakeObj("Touch", ballObj);
    ball->touchThingObj->AddComponent<EventObject>();
    pickup = ball->touchThingObj->AddComponent<EventActionGetItem>();
    pickup->targetItemInformation = ballItem;
    pickup->getItemSaver = BoolStageSaver("SchoolSoccerBall.isGet", false);
    ball->myEventObj = ball->touchThingObj->GetComponent<EventObject>();
    puzzle->fieldSoccerBall = ball;
    puzzle->soccerBallGetItemAction = pickup;
    Start();
  }
  void Start() {
    for (auto* b : boys) b->DoInit();
    pickup->DoInit();
    puzzle->DoInit();
  }
  void Face(int boy, Dir4 d) { boys[boy]->SetDir4(d); }
  void Kick() {
    items->AddItemToHero(ballItem, true);
    items->SetEquipIndex(items->ItemCount() - 1, true, true);
    boys[0]->StartEventAction();
  }
  rt::GameObject* field;
  ItemInformation* ballItem;
  SchoolSoccerBoyPuzzle* puzzle;
  SchoolSoccerBall* ball;
  EventActionGetItem* pickup;
  std::vector<Boy*> boys;
};

TEST_F(SoccerTest, KicksFollowOneChainAndSaveWhereTheBallEnds) {
  struct Case {
    const char* name;
    Dir4 b1, b2, b3;
    bool goal;
    rt::Vec2 rest;
  } cases[] = {
      {"the chart's answer", Dir4::Up, Dir4::Left, Dir4::Left, true, {}},
      {"boy 1 shoots", Dir4::Down, Dir4::Left, Dir4::Left, false, {20, -60}},
      {"boy 1 shoots and it bounces", Dir4::Right, Dir4::Left, Dir4::Left, false, {30, -40}},
      {"boy 2 passes back to boy 1", Dir4::Up, Dir4::Down, Dir4::Left, false, {-20, -9}},
      {"boy 3 passes to nobody", Dir4::Up, Dir4::Left, Dir4::Up, false, {-60, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    items->ClearItems();
    ForgetLine();
    gm->isReset = true;
    Start();
    EXPECT_FALSE(ball->IsShown()) << "no ball on the field before the first kick";
    Face(1, c.b1);
    Face(2, c.b2);
    Face(3, c.b3);
    Kick();
    EXPECT_TRUE(ui->allLockReason.IsLock());
    // Saved as the kick starts.
    EXPECT_EQ(puzzle->isClearSaver.GetValue(), c.goal);
    EXPECT_FALSE(pickup->getItemSaver.GetValue());
    if (!c.goal) {
      EXPECT_FLOAT_EQ(puzzle->lastBallPositionSaver.GetValue().x, c.rest.x);
      EXPECT_FLOAT_EQ(puzzle->lastBallPositionSaver.GetValue().y, c.rest.y);
    }
    Seconds(6);
    EXPECT_FALSE(ui->allLockReason.IsLock()) << "the kick always ends";
    EXPECT_FALSE(puzzle->IsKicking());
    rt::Vec3 p = ball->trf2D->transform.LocalPosition();
    // Only a goal says its line (the camera leaves the goal right after).
    EXPECT_EQ(SaidLine(), c.goal ? "lineA" : "");
    if (c.goal) {
      EXPECT_FLOAT_EQ(p.x, puzzle->clearPosition.x);
    } else {
      EXPECT_FLOAT_EQ(p.x, c.rest.x);
      EXPECT_FLOAT_EQ(p.y, c.rest.y);
      EXPECT_TRUE(ball->IsShown());
    }
  }
}

TEST_F(SoccerTest, AMissedBallLiesWhereItStoppedAfterEveryRestartUntilTaken) {
  Face(1, Dir4::Down);
  Kick();
  Seconds(6);
  gm->isReset = false;
  for (int restart = 0; restart < 2; ++restart) {
    Start();
    EXPECT_TRUE(ball->IsShown());
    EXPECT_FLOAT_EQ(ball->trf2D->transform.LocalPosition().x, 20);
  }
  pickup->StartEventAction();
  EXPECT_TRUE(items->ContainsItem(ballItem));
  Start();
  EXPECT_FALSE(ball->IsShown());
  // Kicked again and scored: after a restart the ball lies in the goal.
  items->RemoveItem(ballItem);
  Face(1, Dir4::Up);
  Face(2, Dir4::Left);
  Face(3, Dir4::Left);
  Kick();
  Seconds(6);
  Start();
  EXPECT_TRUE(puzzle->isClearSaver.GetValue());
  EXPECT_FLOAT_EQ(ball->trf2D->transform.LocalPosition().x, puzzle->clearPosition.x);
}

TEST_F(SoccerTest, FacingsCycleOnTapsAndAStoredFacingOutsideFourIsClamped) {
  Dir4 seen[5];
  for (auto& s : seen) {
    boys[2]->StartEventAction();
    s = boys[2]->GetDir4();
  }
  EXPECT_EQ(seen[0], Dir4::Left);
  EXPECT_EQ(seen[1], Dir4::Up);
  EXPECT_EQ(seen[2], Dir4::Right);
  EXPECT_EQ(seen[3], Dir4::Down);
  EXPECT_EQ(seen[4], Dir4::Left);
  boys[1]->dirSaver.SetValue(9);
  gm->isReset = false;
  boys[1]->DoInit();
  EXPECT_EQ(boys[1]->GetDir4(), Dir4::Right);
  EXPECT_EQ(boys[1]->dirSaver.GetValue(), 3);
}

// Something held on a boy is an offer, never a turn (a turn would undo the
// line-up): the flat ball gets "pump it first" from any boy, the ball a
// "not me" from the boys down the chain, anything else no line of theirs
// (the refusal answers it); only the captain takes the ball, and only a bare
// tap turns a boy.
TEST_F(SoccerTest, AHeldItemOnABoyIsAnOfferAndNeverTurnsHim) {
  ItemInformation* flat = NewItem("FlatBall");
  ItemInformation* key = NewItem("Key");
  puzzle->flatBallItem = flat;
  puzzle->flatBallDialogueSet = Lines({"flatLine"});
  puzzle->notMeDialogueSet = Lines({"notMeLine"});
  boys[0]->wannaShoot = Lines({"wannaLine"});
  struct Case {
    const char* what;
    ItemInformation* held;  // null: a bare tap
    int boy;
    const char* line;  // "" for none
    bool turns;
    bool kicks;
  };
  const Case cases[] = {
      {"flat ball on a boy down the chain", flat, 2, "flatLine", false, false},
      {"flat ball on the captain", flat, 0, "flatLine", false, false},
      {"the ball on a boy down the chain", ballItem, 1, "notMeLine", false, false},
      {"another item on a boy down the chain", key, 3, "", false, false},
      {"a bare tap on a boy down the chain", nullptr, 2, "", true, false},
      {"a bare tap on the captain", nullptr, 0, "wannaLine", false, false},
      {"the ball on the captain", ballItem, 0, "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    items->ClearItems();
    ui->dialogueTextPanel->DialogueOff();
    Seconds(0.2);
    if (c.held) {
      items->AddItemToHero(c.held, true);
      items->SetEquipIndex(items->ItemCount() - 1, true, true);
    }
    Dir4 before = boys[c.boy]->GetDir4();
    boys[c.boy]->StartEventAction();
    EXPECT_EQ(boys[c.boy]->GetDir4() != before, c.turns);
    auto& pieces = ui->dialogueTextPanel->nowDialogueSet.dialougePieces;
    std::string said = ui->dialogueTextPanel->isDialogueOn && !pieces.empty() ? pieces[0].locale_str.entry : "";
    if (std::string(c.line).empty()) {
      if (c.kicks || !c.turns) {
        EXPECT_EQ(said, "");
      }
    } else {
      EXPECT_EQ(said, c.line);
    }
    EXPECT_EQ(puzzle->IsKicking(), c.kicks);
    if (c.held && !c.kicks) {
      EXPECT_TRUE(items->ContainsItem(c.held)) << "an offer refused keeps the item";
    }
    Seconds(8);
  }
}

// The arrow at the view's edge shows only while the view rests on a section
// of the field: the section's own arrow, none in other rooms, during a slide
// or the kick's follow, or while the hero stands at the arrow.
TEST_F(SoccerTest, TheEdgeArrowPointsToTheFieldOutOfSightWhileTheViewRests) {
  rt::GameObject* roomObj = MakeObj("Field6");
  auto* room = roomObj->AddComponent<RoomInformation>();
  room->sectionInformations.resize(2);
  room->sectionInformations[0].camPivot = {0, 0};
  room->sectionInformations[1].camPivot = {9, 0};
  room->Init(0);
  auto* other = MakeObj("Yard5")->AddComponent<RoomInformation>();
  auto* cam = MakeObj("CameraRig")->AddComponent<CameraController>();
  rt::GameObject* cueObj = MakeObj("EdgeCue", roomObj);
  auto* cue = cueObj->AddComponent<SchoolFieldEdgeCue>();
  cue->myRoomInformation = room;
  rt::GameObject* toEast = MakeObj("ToEast", cueObj, false);
  toEast->transform.SetLocalPosition({74, -36, 0});
  rt::GameObject* toWest = MakeObj("ToWest", cueObj, false);
  toWest->transform.SetLocalPosition({70, -36, 0});
  cue->sectionCues = {toEast, toWest};
  cue->cueDirections = {1, -1};
  rt::Vec3 origin = roomObj->transform.Position();
  auto restOn = [&](int section) {
    cam->Rig()->transform.SetPosition(room->sectionInformations[section].GetCameraPosition());
  };
  mover->Teleport(rt::Vec2{origin.x, origin.y - 36}, true);  // mid-field, away from both arrows
  struct Case {
    const char* what;
    RoomInformation* now;
    int section;
    float rigOffset;  // the rig off its rest point by this much (a slide)
    float heroX;      // relative to the room
    int shown;
  };
  const Case cases[] = {
      {"west section at rest", room, 0, 0, 0, 0},
      {"east section at rest", room, 1, 0, 140, 1},
      {"mid-slide", room, 1, 40, 140, -1},
      {"another room", other, 0, 0, 0, -1},
      {"the hero on the passage", room, 1, 0, 72, -1},
      {"the hero a step off it", room, 1, 0, 90, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stage->targetRoomInformation = c.now;
    stage->targetSectionNumber = c.section;
    restOn(c.section);
    rt::Vec3 rig = cam->Rig()->transform.Position();
    cam->Rig()->transform.SetPosition({rig.x + c.rigOffset, rig.y, rig.z});
    mover->Teleport(rt::Vec2{origin.x + c.heroX, origin.y - 36}, true);
    Frames(2);
    EXPECT_EQ(cue->ShownCue(), c.shown);
    EXPECT_EQ(toEast->ActiveSelf(), c.shown == 0);
    EXPECT_EQ(toWest->ActiveSelf(), c.shown == 1);
  }
  // It bobs towards its edge and back, never the other way.
  stage->targetRoomInformation = room;
  stage->targetSectionNumber = 0;
  restOn(0);
  mover->Teleport(rt::Vec2{origin.x, origin.y - 36}, true);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    float x = toEast->transform.LocalPosition().x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  EXPECT_GE(lo, 74 - 0.01f);
  EXPECT_GT(hi, 74 + cue->bobDistance * 0.5f);
  EXPECT_LE(hi, 74 + cue->bobDistance + 0.01f);
}

TEST_F(SoccerTest, TheCameraFollowStaysBetweenTheTwoSections) {
  auto* room = MakeObj("Room6")->AddComponent<RoomInformation>();
  room->sectionInformations.resize(2);
  room->sectionInformations[0].camPivot = {0, 0};
  room->sectionInformations[1].camPivot = {10, 0};
  room->Init(0);
  puzzle->myRoomInformation = room;
  float lo = room->sectionInformations[0].GetCameraPosition().x;
  float hi = room->sectionInformations[1].GetCameraPosition().x;
  ASSERT_LT(lo, hi);
  EXPECT_FLOAT_EQ(puzzle->ClampCameraX(lo - 50), lo);
  EXPECT_FLOAT_EQ(puzzle->ClampCameraX(hi + 50), hi);
  EXPECT_FLOAT_EQ(puzzle->ClampCameraX((lo + hi) / 2), (lo + hi) / 2);
}

}  // namespace
