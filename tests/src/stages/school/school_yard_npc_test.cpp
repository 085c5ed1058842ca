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

TEST_F(YardNpcTest, TheRopePairJumpsTheColourCodeAndIgnoresTapsMeanwhile) {
  auto* pair = MakeObj("RopePair")->AddComponent<EventActionRopeGirl>();
  pair->colorPuzzle = Code("Colour", {1, 0, 0, 1});
  pair->touchCol = pair->gameObject()->AddComponent<rt::BoxCollider2D>();
  int jumps = Starts(sm->jumpingUpClip);
  pair->StartEventAction();
  EXPECT_TRUE(pair->isPlaying);
  EXPECT_FALSE(pair->touchCol->Enabled());
  Seconds(1);
  pair->StartEventAction();  // ignored while they jump
  Seconds(4 * EventActionRopeGirl::kBeatSeconds - 1 + 0.1);
  EXPECT_FALSE(pair->isPlaying);
  EXPECT_TRUE(pair->touchCol->Enabled());
  EXPECT_EQ(pair->LastPattern(), (std::vector<int>{1, 0, 0, 1}));
  if (sm->jumpingUpClip) {
    EXPECT_EQ(Starts(sm->jumpingUpClip) - jumps, 4);
  }
}

// Each jump's count leans from the pair's middle towards the girl who jumps
// it, in her colour, so the code reads as "which girl jumps when"; between
// patterns (and after a hide) no count shows.
TEST_F(YardNpcTest, TheRopePairShowsEachJumpsCountTowardsTheJumperInHerColour) {
  rt::GameObject* root = MakeObj("RopePair");
  auto* pair = root->AddComponent<EventActionRopeGirl>();
  pair->colorPuzzle = Code("Colour", {1, 0, 0, 1});
  pair->touchCol = root->AddComponent<rt::BoxCollider2D>();
  rt::GameObject* white = MakeObj("White", root);
  white->transform.SetLocalPosition({-18, -9, 0});
  pair->whiteAnim = white->AddComponent<rt::Animator>();
  rt::GameObject* green = MakeObj("Green", root);
  green->transform.SetLocalPosition({18, -9, 0});
  pair->greenAnim = green->AddComponent<rt::Animator>();
  rt::GameObject* beatObj = MakeObj("Beat", root, false);
  pair->beatText = beatObj->AddComponent<rt::SpriteText>();
  pair->beatTextLean = 0.5f;
  const rt::Color greenInk{0.5f, 0.9f, 0.6f, 1};
  pair->greenBeatColor = greenInk;
  struct Beat {
    std::string text;
    float x;
    rt::Color color;
  };
  const rt::Color whiteInk = rt::Color::White();
  const Beat beats[] = {{"1", 9, greenInk}, {"2", -9, whiteInk}, {"3", -9, whiteInk}, {"4", 9, greenInk}};
  pair->StartEventAction();
  Seconds(0.3);  // checked mid-beat
  for (const Beat& b : beats) {
    SCOPED_TRACE("beat " + b.text);
    ASSERT_TRUE(beatObj->ActiveSelf());
    EXPECT_EQ(pair->beatText->text, b.text);
    EXPECT_FLOAT_EQ(beatObj->transform.Position().x, b.x);
    EXPECT_FLOAT_EQ(beatObj->transform.Position().y, -9 + pair->beatTextHeight);
    EXPECT_EQ(pair->beatText->color, b.color);
    Seconds(EventActionRopeGirl::kBeatSeconds);
  }
  EXPECT_FALSE(pair->isPlaying);
  EXPECT_FALSE(beatObj->ActiveSelf());
  pair->StartEventAction();
  EXPECT_TRUE(beatObj->ActiveSelf());
  root->SetActive(false);
  EXPECT_FALSE(beatObj->ActiveSelf());
}

// The pair's line comes first and the jumps only once it closes: the tap
// that closes the line must not hide the clue. Later taps replay the jumps at
// once, each jumper leaving the ground and landing where she stood.
TEST_F(YardNpcTest, TheRopePairJumpsAfterItsLineAndAgainOnEveryTap) {
  rt::GameObject* root = MakeObj("RopePair");
  auto* pair = root->AddComponent<EventActionRopeGirl>();
  pair->colorPuzzle = Code("Colour", {1, 0, 1});
  pair->touchCol = root->AddComponent<rt::BoxCollider2D>();
  rt::GameObject* white = MakeObj("White", root);
  white->transform.SetLocalPosition({-18, -9, 0});
  pair->whiteAnim = white->AddComponent<rt::Animator>();
  rt::GameObject* green = MakeObj("Green", root);
  green->transform.SetLocalPosition({18, -9, 0});
  pair->greenAnim = green->AddComponent<rt::Animator>();
  pair->talkDialogueSet.dialougePieces.emplace_back(rt::LocalizedString(LocaleUtils::DefaultTableStr, "ropeLine"));
  pair->jumpScale = 4.0f / 3;
  DialogueTextPanel* panel = ui->dialogueTextPanel.Get();
  ASSERT_NE(panel, nullptr);

  pair->StartEventAction();
  EXPECT_TRUE(panel->isDialogueOn);
  Seconds(3);
  EXPECT_FALSE(pair->isPlaying) << "no jump while the line is open";
  EXPECT_TRUE(pair->LastPattern().empty());
  while (panel->isDialogueOn) {
    panel->TouchThis();
    Frames(1);
  }
  EXPECT_TRUE(pair->isPlaying) << "closing the line starts the jumps";
  Seconds(0.2);
  EXPECT_GT(green->transform.LocalPosition().y, -9 + 3) << "the first jumper is off the ground";
  EXPECT_FLOAT_EQ(white->transform.LocalPosition().y, -9);
  EXPECT_FLOAT_EQ(green->transform.LocalScale().y, 4.0f / 3) << "the jumper stands out while in the air";
  EXPECT_FLOAT_EQ(white->transform.LocalScale().y, 1) << "the one who waits keeps her size";
  Seconds(3 * EventActionRopeGirl::kBeatSeconds);
  EXPECT_FALSE(pair->isPlaying);
  EXPECT_EQ(pair->LastPattern(), (std::vector<int>{1, 0, 1}));
  EXPECT_FLOAT_EQ(green->transform.LocalPosition().y, -9) << "landed where she stood";
  EXPECT_FLOAT_EQ(green->transform.LocalScale().x, 1) << "and at her own size";

  pair->StartEventAction();
  EXPECT_FALSE(panel->isDialogueOn) << "a replay needs no line";
  EXPECT_TRUE(pair->isPlaying);
  Seconds(0.2);
  root->SetActive(false);  // hidden mid-hop: both stand on their places again
  EXPECT_FLOAT_EQ(green->transform.LocalPosition().y, -9);
  EXPECT_FLOAT_EQ(white->transform.LocalPosition().y, -9);
  EXPECT_FLOAT_EQ(green->transform.LocalScale().y, 1);
}

}  // namespace
