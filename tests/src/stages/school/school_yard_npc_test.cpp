// The yard's air pump, hoop and rope pair: the pump's lock lasts its strokes
// and hands the full ball back on the next tap; the hoop's board counts to
// the code window's answer and keeps it; the rope pair jumps the colour code.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../stage/StagePlayTestWorld.h"
#include "engine/physics/collider.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_text.h"
#include "core/LocaleUtils.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/popups/InputArrayPassword.h"
#include "stages/school/EventActionAirPump.h"
#include "stages/school/EventActionBasketBall.h"
#include "stages/school/EventActionRopeGirl.h"
#include "stage/layout/RoomInformation.h"

namespace {

// A code puzzle with a fixed answer, standing in for the indoor locks.
class FixedCode : public InputArrayPassword {
 public:
  void SolveAction(bool) override {}
};

class YardNpcTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->isReset = true;
  }
  FixedCode* Code(const std::string& id, std::vector<int> answer) {
    auto* c = MakeObj(id)->AddComponent<FixedCode>();
    c->saveId = id;
    c->passwordLength = static_cast<int>(answer.size());
    c->passwordKindsLength = 10;
    c->staticPassword = answer;
    c->DoInit();
    return c;
  }
  static rt::SpritePtr Pic(const std::string& name) {
    auto s = std::make_shared<rt::Sprite>();
    s->name = name;
    return s;
  }
};

TEST_F(YardNpcTest, ThePumpInflatesInStepsOfTwoStrokesAndGivesTheBallBackWithoutSound) {
  ItemInformation* flat = NewItem("FlatBall");
  ItemInformation* ball = NewItem("Ball");
  auto* pump = MakeObj("Pump")->AddComponent<EventActionAirPump>();
  pump->deSoccerBall = flat;
  pump->soccerBall = ball;
  pump->soccerBallObj = MakeObj("BallOnPump", pump->gameObject(), false);
  pump->soccerBallRen = pump->soccerBallObj->AddComponent<rt::SpriteRenderer>();
  for (int i = 0; i < 4; ++i) pump->soccerBalls.push_back(Pic("step" + std::to_string(i)));
  pump->DoInit();
  Hold(flat);
  pump->StartEventAction();
  EXPECT_FALSE(items->ContainsItem(flat));
  EXPECT_TRUE(pump->onSoccerBall.GetValue());
  EXPECT_EQ(pump->soccerBallRen->sprite->name, "step0");
  // Four pictures inflate in three steps: 0.3 + 1.8 + 1.0 = 3.1 s under the global lock.
  Seconds(3.0);
  EXPECT_TRUE(ui->allLockReason.IsLock());
  Seconds(0.15);
  EXPECT_FALSE(ui->allLockReason.IsLock());
  EXPECT_EQ(pump->soccerBallRen->sprite->name, "step3");
  int tapsBefore = Starts(sm->tapClip);
  pump->StartEventAction();
  EXPECT_TRUE(items->ContainsItem(ball));
  EXPECT_FALSE(pump->onSoccerBall.GetValue());
  EXPECT_FALSE(pump->soccerBallObj->ActiveSelf());
  EXPECT_EQ(Starts(sm->tapClip), tapsBefore);
  // A restart with the ball left on the pump shows it full.
  pump->onSoccerBall.SetValue(true);
  gm->isReset = false;
  pump->DoInit();
  EXPECT_TRUE(pump->soccerBallObj->ActiveSelf());
  EXPECT_EQ(pump->soccerBallRen->sprite->name, "step3");
}

// The full ball bounces on the pump to say it is ready, with no line (a line
// would take the player's next tap), and the one next tap takes it.
TEST_F(YardNpcTest, TheFullBallBouncesOnThePumpAndOneTapTakesIt) {
  ItemInformation* flat = NewItem("FlatBall");
  ItemInformation* ball = NewItem("Ball");
  auto* pump = MakeObj("Pump")->AddComponent<EventActionAirPump>();
  pump->deSoccerBall = flat;
  pump->soccerBall = ball;
  pump->soccerBallObj = MakeObj("BallOnPump", pump->gameObject(), false);
  pump->soccerBallObj->transform.SetLocalPosition({-8, -9, 0});
  pump->soccerBallRen = pump->soccerBallObj->AddComponent<rt::SpriteRenderer>();
  for (int i = 0; i < 3; ++i) pump->soccerBalls.push_back(Pic("step" + std::to_string(i)));
  pump->DoInit();
  Hold(flat);
  pump->StartEventAction();
  // Three pictures: 0.3 + 1.2 + 0.5 = 2.0 s of pumping, then the bounce.
  Seconds(2.0);
  float top = -9;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    top = std::max(top, pump->soccerBallObj->transform.LocalPosition().y);
  }
  EXPECT_GT(top, -9 + pump->readyHop * 0.5f) << "the full ball bounces";
  Seconds(1);
  EXPECT_FLOAT_EQ(pump->soccerBallObj->transform.LocalPosition().y, -9) << "and lands where it lay";
  EXPECT_FALSE(ui->dialogueTextPanel->isDialogueOn) << "no line to close first";
  EXPECT_FALSE(items->ContainsItem(ball));
  pump->StartEventAction();
  EXPECT_TRUE(items->ContainsItem(ball)) << "one tap takes it";
  EXPECT_FALSE(pump->soccerBallObj->ActiveSelf());
}

TEST_F(YardNpcTest, TheHoopCountsToTheWindowCodeAndKeepsItAfterTheGoal) {
  struct Case {
    std::vector<int> code;
    int score;
  } cases[] = {{{4, 0, 7}, 407}, {{5, 2, 8}, 528}, {{1, 0, 0}, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    items->ClearItems();
    gm->isReset = true;
    ItemInformation* basket = NewItem("Basket");
    auto* hoop = MakeObj("Hoop")->AddComponent<EventActionBasketBall>();
    hoop->basketBallItem = basket;
    hoop->windowPassword = Code("Window" + std::to_string(c.score), c.code);
    hoop->ballObj = MakeObj("Ball", hoop->gameObject(), false);
    hoop->ball2dTrf = hoop->ballObj;
    hoop->ballHeightTrf = MakeObj("Height", hoop->ballObj.Get());
    hoop->scoreText = MakeObj("Board", hoop->gameObject(), false)->AddComponent<rt::SpriteRenderer>();
    for (int i = 0; i < 3; ++i)
      hoop->scoreDigits.emplace_back(MakeObj("D" + std::to_string(i), hoop->scoreText->gameObject())->AddComponent<rt::SpriteRenderer>());
    for (int d = 0; d < 10; ++d) hoop->digitSprites.push_back(Pic(std::to_string(d)));
    hoop->DoInit();
    EXPECT_EQ(hoop->GetAnswerNumber(), c.score);
    EXPECT_FALSE(hoop->scoreText->gameObject()->ActiveSelf());
    Hold(basket);
    hoop->StartEventAction();
    EXPECT_TRUE(hoop->isGoalSaver.GetValue());
    EXPECT_TRUE(ui->allLockReason.IsLock());
    Seconds(0.35);
    EXPECT_FALSE(ui->allLockReason.IsLock()) << "the lock lasts until the hero lands";
    Seconds(4);
    EXPECT_EQ(hoop->ShownScore(), c.score);
    EXPECT_TRUE(hoop->scoreText->gameObject()->ActiveSelf()) << "the number ends shown";
    std::string shown;
    for (auto& d : hoop->scoreDigits) shown += d->sprite->name;
    EXPECT_EQ(std::stoi(shown), c.score);
    gm->isReset = false;
    hoop->DoInit();
    EXPECT_TRUE(hoop->scoreText->gameObject()->ActiveSelf());
    EXPECT_EQ(hoop->ShownScore(), c.score);
    EXPECT_TRUE(hoop->ballObj->ActiveSelf());
  }
}

// A rope pair with both girls and the count over the jumper, in `room` when given.
struct RopeRig {
  rt::GameObject* root;
  EventActionRopeGirl* pair;
  rt::GameObject* white;
  rt::GameObject* green;
  rt::GameObject* beat;
};

class RopePairTest : public YardNpcTest {
 protected:
  RopeRig Rig(std::vector<int> code, RoomInformation* room = nullptr) {
    RopeRig r{};
    r.root = MakeObj("RopePair");
    r.pair = r.root->AddComponent<EventActionRopeGirl>();
    r.pair->colorPuzzle = Code("Colour", code);
    r.pair->touchCol = r.root->AddComponent<rt::BoxCollider2D>();
    r.pair->myRoomInformation = room;
    r.white = MakeObj("White", r.root);
    r.white->transform.SetLocalPosition({-18, -9, 0});
    r.pair->whiteAnim = r.white->AddComponent<rt::Animator>();
    r.green = MakeObj("Green", r.root);
    r.green->transform.SetLocalPosition({18, -9, 0});
    r.pair->greenAnim = r.green->AddComponent<rt::Animator>();
    r.beat = MakeObj("Beat", r.root, false);
    r.pair->beatText = r.beat->AddComponent<rt::SpriteText>();
    return r;
  }
  // The girl in the air now, 'w' or 'g', '-' for none.
  static char Airborne(const RopeRig& r) {
    if (r.white->transform.LocalPosition().y > -9 + 3) return 'w';
    if (r.green->transform.LocalPosition().y > -9 + 3) return 'g';
    return '-';
  }
};

// Round after round the pair jumps the whole code, each count over its
// jumper, with a rest of four beats before each round in which nobody jumps
// and no count shows: the first jump after the rest is the code's first.
TEST_F(RopePairTest, ThePairJumpsTheCodeRoundAfterRoundWithARestBeforeEach) {
  RopeRig r = Rig({1, 0, 0, 1});
  EventActionRopeGirl* pair = r.pair;
  const double rest = pair->restSeconds, beat = pair->beatSeconds;
  double now = 0;
  auto at = [&](double t) {
    Seconds(t - now);
    now = t;
  };
  int jumps = Starts(sm->jumpingUpClip);
  struct Beat {
    std::string text;
    float x;
    char jumper;
  };
  const Beat beats[] = {{"1", 18, 'g'}, {"2", -18, 'w'}, {"3", -18, 'w'}, {"4", 18, 'g'}};
  const double roundLength = rest + 4 * beat;
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    double start = (round - 1) * roundLength;
    at(start + rest * 0.85);
    EXPECT_FALSE(pair->isPlaying) << "resting";
    EXPECT_FALSE(r.beat->ActiveSelf());
    EXPECT_EQ(Airborne(r), '-');
    for (size_t i = 0; i < 4; ++i) {
      const Beat& b = beats[i];
      SCOPED_TRACE("beat " + b.text);
      at(start + rest + beat * (i + 0.3));
      EXPECT_TRUE(pair->isPlaying);
      ASSERT_TRUE(r.beat->ActiveSelf());
      EXPECT_EQ(pair->beatText->text, b.text);
      EXPECT_FLOAT_EQ(r.beat->transform.Position().x, b.x);
      EXPECT_FLOAT_EQ(r.beat->transform.Position().y, -9 + pair->beatTextHeight);
      EXPECT_EQ(Airborne(r), b.jumper);
    }
    at(start + roundLength + beat * 0.2);
    EXPECT_FALSE(pair->isPlaying);
    EXPECT_FALSE(r.beat->ActiveSelf());
    EXPECT_EQ(pair->Rounds(), round);
    EXPECT_EQ(pair->LastPattern(), (std::vector<int>{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(r.green->transform.LocalPosition().y, -9) << "landed where she stood";
  }
  if (sm->jumpingUpClip) {
    EXPECT_EQ(Starts(sm->jumpingUpClip) - jumps, 8);
  }
  at(2 * roundLength + rest + beat * 0.3);
  ASSERT_TRUE(pair->isPlaying);
  r.root->SetActive(false);  // hidden mid-round: no count, both on their places
  EXPECT_FALSE(pair->isPlaying);
  EXPECT_FALSE(r.beat->ActiveSelf());
  EXPECT_FLOAT_EQ(r.white->transform.LocalPosition().y, -9);
  EXPECT_FLOAT_EQ(r.green->transform.LocalPosition().y, -9);
}

// A tap only talks: the first line, then the "again" line on every later
// tap; no tap makes a girl jump or moves the round on.
TEST_F(RopePairTest, ATapSaysTheirLineAndAddsNoJump) {
  RopeRig r = Rig({1, 0, 1});
  EventActionRopeGirl* pair = r.pair;
  pair->talkDialogueSet.dialougePieces.emplace_back(rt::LocalizedString(LocaleUtils::DefaultTableStr, "school_ropePair_talk"));
  pair->againDialogueSet.dialougePieces.emplace_back(rt::LocalizedString(LocaleUtils::DefaultTableStr, "school_ropePair_again"));
  DialogueTextPanel* panel = ui->dialogueTextPanel.Get();
  ASSERT_NE(panel, nullptr);
  auto closeLine = [&] {
    for (int i = 0; i < 20 && panel->isDialogueOn; ++i) {
      panel->TouchThis();
      Frames(1);
    }
  };
  struct Tap {
    const char* when;
    float at;     // seconds after the start
    bool again;   // the "again" line, else the first one
  };
  const Tap taps[] = {{"during the first rest", 0.5f, false},
                      {"mid-round", pair->restSeconds + pair->beatSeconds * 1.3f, true},
                      {"in the next rest", pair->restSeconds + pair->beatSeconds * 3.5f, true}};
  std::string lines[2];
  int jumps = Starts(sm->jumpingUpClip);
  float now = 0;
  for (const Tap& t : taps) {
    SCOPED_TRACE(t.when);
    Seconds(t.at - now);
    now = t.at;
    char before = Airborne(r);
    bool wasPlaying = pair->isPlaying;
    std::string beatBefore = pair->beatText->text;
    int jumpsBefore = Starts(sm->jumpingUpClip);
    pair->StartEventAction();
    EXPECT_TRUE(panel->isDialogueOn);
    ASSERT_FALSE(panel->targetString.empty());
    std::string& line = lines[t.again ? 1 : 0];
    if (line.empty()) line = panel->targetString;
    EXPECT_EQ(panel->targetString, line);
    EXPECT_EQ(Starts(sm->jumpingUpClip), jumpsBefore) << "no jump from the tap";
    EXPECT_EQ(pair->isPlaying, wasPlaying);
    EXPECT_EQ(pair->beatText->text, beatBefore);
    Frames(2);
    if (before == '-') {
      EXPECT_EQ(Airborne(r), '-') << "nobody leaves the ground for a tap";
    }
    closeLine();
  }
  EXPECT_NE(lines[0], lines[1]);
  Seconds(pair->restSeconds + pair->beatSeconds * 3 + 0.2f - now);
  EXPECT_EQ(pair->Rounds(), 1);
  EXPECT_EQ(pair->LastPattern(), (std::vector<int>{1, 0, 1}));
  if (sm->jumpingUpClip) {
    EXPECT_EQ(Starts(sm->jumpingUpClip) - jumps, 3) << "one round, three jumps, whatever was tapped";
  }
}

// Every room stays live: the pair jumps only while the hero is in its room,
// and a round cut short by leaving is not counted; back in the room the rest
// comes first.
TEST_F(RopePairTest, ThePairJumpsOnlyInItsRoomAndRestsFirstOnReturn) {
  auto* yard = MakeObj("Yard")->AddComponent<RoomInformation>();
  auto* hall = MakeObj("Hall")->AddComponent<RoomInformation>();
  stage->targetRoomInformation = hall;
  RopeRig r = Rig({0, 1, 1}, yard);
  EventActionRopeGirl* pair = r.pair;
  int jumps = Starts(sm->jumpingUpClip);
  Seconds(pair->restSeconds + pair->beatSeconds * 4);
  EXPECT_EQ(Starts(sm->jumpingUpClip), jumps) << "unseen, unheard";
  EXPECT_TRUE(pair->LastPattern().empty());
  stage->targetRoomInformation = yard;
  Seconds(pair->restSeconds * 0.9);
  EXPECT_EQ(Starts(sm->jumpingUpClip), jumps) << "the rest comes first";
  Seconds(pair->restSeconds * 0.1 + pair->beatSeconds * 1.5);
  EXPECT_TRUE(pair->isPlaying);
  stage->targetRoomInformation = hall;  // left mid-round
  Seconds(pair->beatSeconds * 3);
  EXPECT_FALSE(pair->isPlaying);
  EXPECT_FALSE(r.beat->ActiveSelf());
  EXPECT_EQ(pair->Rounds(), 0) << "a cut round is no round";
  stage->targetRoomInformation = yard;
  Seconds(pair->restSeconds + pair->beatSeconds * 3 + 0.2f);
  EXPECT_EQ(pair->Rounds(), 1);
  EXPECT_EQ(pair->LastPattern(), (std::vector<int>{0, 1, 1}));
}

}  // namespace
