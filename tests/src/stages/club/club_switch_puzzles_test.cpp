// The club's switch puzzles: the white buttons' and the fuse box's speed-run
// draws (seeded, each a fresh accepted draw, never the fallback), their presses
// and rewards, and the floor lights' colour steps and gray key, also after a
// reload.
#include <gtest/gtest.h>

#include <string>

#include "stage/popups/PopEvent.h"

#include "../../stage/StagePlayTestWorld.h"
#include "ClubNotices.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/lighting.h"
#include "stages/club/ClubSwitchPuzzles.h"

namespace {

class ClubSwitchTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    random.Seed(5);
    InputArrayPassword::SetDrawRandom(&random);
    errors = 0;
    previous = rt::SetLogSink([this](rt::LogLevel l, const std::string&) {
      if (l == rt::LogLevel::Error) ++errors;
    });
  }
  void TearDown() override {
    rt::SetLogSink(previous);
    StagePlayTestWorld::TearDown();
  }
  void InputArrayPasswordReset() override { InputArrayPassword::SetDrawRandom(nullptr); }

  void Mode(bool reset, bool speedRun) {
    gm->isReset = reset;
    gm->playMode = speedRun ? GameManager::PlayMode::SpeedRun : GameManager::PlayMode::Normal;
  }
  template <typename P>
  static std::vector<int> Answer(P* p) {
    std::vector<int> v;
    for (auto& s : p->answerSavers) v.push_back(s.GetValue());
    return v;
  }

  PopEventSpeakerWhiteButtons* MakeWhite(bool lampMode) {
    rt::GameObject* go = MakeObj("WhitePop");
    auto* w = go->AddComponent<PopEventSpeakerWhiteButtons>();
    w->saveId = "CheeseButtons";
    w->passwordLength = 11;
    w->passwordKindsLength = 2;
    w->isResetRandom = true;
    w->isReduplication = true;
    w->minVarious = 2;
    w->staticPassword = {1, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1};
    w->isFuseBox = lampMode;
    for (int i = 0; i < 11; ++i) {
      auto* b = MakeObj("B" + std::to_string(i), go)->AddComponent<PopEventSpeakerWhiteButtonsButton>();
      b->popEventSpeakerWhiteButtons = w;
      b->myRen = b->gameObject()->AddComponent<rt::SpriteRenderer>();
      b->upSprite = up;
      b->downSprite = down;
      w->whiteButtons.push_back(b);
      w->hintObjs.push_back(MakeObj("H" + std::to_string(i), go));
    }
    w->cheezeOnOffer = MakeObj("Cheese", go, false);
    w->fieldCheezeOnOffer = MakeObj("FieldCheese", nullptr, false);
    w->ledOn = MakeObj("Led", go, false);
    return w;
  }
  PopEventFuseBox* MakeFuse(int length) {
    rt::GameObject* go = MakeObj("FusePop");
    auto* f = go->AddComponent<PopEventFuseBox>();
    f->saveId = "ClubFuseBox";
    f->passwordLength = length;
    f->passwordKindsLength = 2;
    f->isResetRandom = true;
    f->isReduplication = true;
    f->minVarious = 2;
    f->staticPassword = {1, 0, 1, 1, 0};
    for (int i = 0; i < length; ++i) {
      auto* s = MakeObj("S" + std::to_string(i), go)->AddComponent<PopEventFuseBoxSwitch>();
      s->popEventFuseBox = f;
      f->switches.push_back(s);
      f->hintRens.push_back(MakeObj("Hint" + std::to_string(i), go)->AddComponent<rt::SpriteRenderer>());
    }
    f->hintUpSprite = up;
    f->hintDownSprite = down;
    f->ledOn = {MakeObj("Lamp", go, false), MakeObj("WallLamp", nullptr, false)};
    return f;
  }

  rt::Random random;
  rt::SpritePtr up = std::make_shared<rt::Sprite>();
  rt::SpritePtr down = std::make_shared<rt::Sprite>();
  int errors = 0;
  rt::LogSink previous;
};

TEST_F(ClubSwitchTest, WhiteButtonDrawsAreFiveValuesTheirInversesAndAFinalOne) {
  auto* w = MakeWhite(false);
  Mode(true, true);
  std::set<std::vector<int>> seen;
  for (int run = 0; run < 40; ++run) {
    w->DoInit();
    std::vector<int> a = Answer(w);
    ASSERT_EQ(a.size(), 11u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a[i + 5], 1 - a[i]);
    EXPECT_EQ(a[10], 1);
    EXPECT_FALSE(a[0] == a[1] && a[0] == a[2] && a[0] == a[3] && a[0] == a[4]);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(w->hintObjs[i]->ActiveSelf(), a[i] == 1);
    seen.insert(a);
  }
  EXPECT_GT(seen.size(), 10u);  // fresh draws, not one fallback
  EXPECT_EQ(errors, 0);
  // The filter alone: a draw whose first five are all up or all down is refused, any other kept.
  int refused = 0;
  for (int seed = 0; seed < 400; ++seed) {
    random.Seed(seed);
    w->canMake = true;
    w->ResetCustom();
    auto a = Answer(w);
    bool allSame = a[0] == a[1] && a[1] == a[2] && a[2] == a[3] && a[3] == a[4];
    EXPECT_EQ(w->canMake, !allSame);
    refused += allSame;
  }
  EXPECT_GT(refused, 0);
}

TEST_F(ClubSwitchTest, WhiteButtonsDropTheCheeseOrInLampModeOnlyLightTheLamp) {
  for (bool lamp : {false, true}) {
    SCOPED_TRACE(lamp);
    auto* w = MakeWhite(lamp);
    w->saveId = lamp ? "LampButtons" : "CheeseButtons";
    Mode(true, false);
    w->DoInit();
    Mode(false, false);
    EXPECT_EQ(Answer(w), w->staticPassword);
    for (int i = 0; i < 11; ++i)
      if (w->staticPassword[i] == 1) w->whiteButtons[i]->ClickThis();
    EXPECT_TRUE(w->IsSolved());
    EXPECT_EQ(w->whiteButtons[0]->myRen->sprite, down);
    EXPECT_EQ(w->whiteButtons[1]->myRen->sprite, up);
    Seconds(0.8);
    EXPECT_EQ(w->ledOn->ActiveSelf(), lamp);
    EXPECT_EQ(w->cheezeOnOffer->ActiveSelf(), !lamp);
    EXPECT_EQ(w->fieldCheezeOnOffer->ActiveSelf(), !lamp);
    w->whiteButtons[1]->ClickThis();  // solved: presses are ignored
    EXPECT_EQ(w->passwordSavers[1].GetValue(), 0);
    w->gameObject()->SetActive(false);
  }
}

// The solve went by unheard: it clicks, and says what it gave once the cheese
// has landed (the lamp at once); a reload restores it in silence.
TEST_F(ClubSwitchTest, TheSolvingPressClicksAndSaysWhatItGave) {
  for (bool lamp : {false, true}) {
    SCOPED_TRACE(lamp);
    auto* w = MakeWhite(lamp);
    w->saveId = lamp ? "LampButtons" : "CheeseButtons";
    w->solveClip = Clip(lamp ? "test/lampSolved" : "test/cheeseSolved");
    w->solveDialogue = Lines({"solved"});
    if (!lamp) w->cheezeVisualTrf = MakeObj("Visual", w->cheezeOnOffer.Get());
    Mode(true, false);
    w->DoInit();
    Mode(false, false);
    ForgetLine();
    for (int i = 0; i < 11; ++i)
      if (w->staticPassword[i] == 1) w->whiteButtons[i]->ClickThis();
    ASSERT_TRUE(w->IsSolved());
    EXPECT_EQ(Starts(w->solveClip), 1);
    EXPECT_EQ(SaidLine(), lamp ? "solved" : "") << "the cheese is still falling";
    Seconds(0.8);
    EXPECT_EQ(SaidLine(), "solved");
    ForgetLine();
    w->DoInit();  // a reload of the solved keys
    Seconds(0.8);
    EXPECT_EQ(SaidLine(), "");
    EXPECT_EQ(Starts(w->solveClip), 1);
    w->gameObject()->SetActive(false);
  }
}

TEST_F(ClubSwitchTest, TheKeysSayOnTheirFirstLookThatTheirMarksAreElsewhere) {
  auto* w = MakeWhite(false);
  auto* pop = w->gameObject()->AddComponent<PopEvent>();
  w->gameObject()->SetActive(false);
  w->firstOpenDialogue = Lines({"firstLook"});
  Mode(true, false);
  w->DoInit();
  Mode(false, false);
  pop->PopOn();
  EXPECT_EQ(SaidLine(), "firstLook");
  ForgetLine();
  pop->PopOff();
  Seconds(0.5);
  pop->PopOn();  // once a play
  EXPECT_EQ(SaidLine(), "");
  pop->PopOff();
  Seconds(0.5);
  // Solved, a new play opens it in silence.
  for (int i = 0; i < 11; ++i)
    if (w->staticPassword[i] == 1) w->whiteButtons[i]->ClickThis();
  ASSERT_TRUE(w->IsSolved());
  ForgetLine();
  w->DoInit();
  pop->PopOn();
  EXPECT_EQ(SaidLine(), "");
}

// Silent keys left a player unsure whether his code or the keyboard was wrong:
// once as many keys are down as the code has, a wrong set says so. The plate
// and the picture beside the keys answer with the first look.
TEST_F(ClubSwitchTest, AFullWrongCodeSaysSoAndThePlateRepeatsTheFirstLook) {
  using W = PopEventSpeakerWhiteButtons;
  const std::vector<int> answer{1, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1};
  struct Case {
    const char* what;
    std::vector<int> input;
    bool wrong;
  };
  for (const Case& c : std::vector<Case>{
           {"nothing down", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
           {"five of six right", {1, 0, 1, 1, 0, 0, 1, 0, 0, 1, 0}, false},
           {"six down, one wrong", {1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 0}, true},
           {"six down, mirrored", {1, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1}, true},
           {"seven down", {1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1}, false},
           {"the answer", answer, false},
       }) {
    EXPECT_EQ(W::FullButWrong(c.input, answer), c.wrong) << c.what;
  }

  auto* w = MakeWhite(false);
  w->wrongDialogue = Lines({"wrong"});
  w->firstOpenDialogue = Lines({"firstLook"});
  Mode(true, false);
  w->DoInit();
  Mode(false, false);
  for (int i : {0, 2, 3, 6, 9}) w->whiteButtons[i]->ClickThis();
  EXPECT_EQ(SaidLine(), "");
  w->whiteButtons[1]->ClickThis();  // the sixth key down, a wrong one
  EXPECT_EQ(SaidLine(), "wrong");
  ForgetLine();
  w->whiteButtons[1]->ClickThis();  // up again
  EXPECT_EQ(SaidLine(), "");
  w->SayLook();
  EXPECT_EQ(SaidLine(), "firstLook");
  ForgetLine();
  w->whiteButtons[10]->ClickThis();  // the right sixth: solved, no wrong line
  ASSERT_TRUE(w->IsSolved());
  EXPECT_NE(SaidLine(), "wrong");
}

// Every key press answers: a notice says the key stays down or came back up;
// the full wrong code says its line instead, and the solving press its own.
TEST_F(ClubSwitchTest, EveryKeyPressSaysWhetherTheKeyStaysDownOrCameUp) {
  auto* club = MakeObj("StageClub")->AddComponent<StageClub>();
  auto* notices = MakeClubNotices(club)->popUpTextPoolManager.Get();
  auto shown = [notices] {
    std::vector<std::string> out;
    for (auto& n : notices->popList)
      if (auto* l = dynamic_cast<LackText*>(n.Get()); l && l->myText) out.push_back(l->myText->text);
    return out;
  };
  auto* w = MakeWhite(false);
  w->wrongDialogue = Lines({"wrong"});
  Mode(true, false);
  w->DoInit();
  Mode(false, false);
  w->whiteButtons[0]->ClickThis();
  EXPECT_EQ(shown(), (std::vector<std::string>{"club_whiteKeyDown"}));
  w->whiteButtons[0]->ClickThis();
  EXPECT_EQ(shown(), (std::vector<std::string>{"club_whiteKeyDown", "club_whiteKeyUp"}));
  for (int i : {0, 2, 3, 6, 9, 1}) w->whiteButtons[i]->ClickThis();  // six down, one wrong
  EXPECT_EQ(SaidLine(), "wrong");
  EXPECT_EQ(shown().size(), 7u) << "the wrong line, not a notice, answers the sixth";
  ForgetLine();
  w->whiteButtons[1]->ClickThis();
  w->whiteButtons[10]->ClickThis();  // solves it
  ASSERT_TRUE(w->IsSolved());
  EXPECT_EQ(shown().size(), 8u) << "no key notice over the solving press";
}

TEST_F(ClubSwitchTest, FuseBoxDrawsKeepAtLeastTwoOfEachAndTheSolvingPressLightsTheLamp) {
  auto* f = MakeFuse(5);
  Mode(true, true);
  std::set<std::vector<int>> seen;
  for (int run = 0; run < 30; ++run) {
    f->DoInit();
    auto a = Answer(f);
    int ones = static_cast<int>(std::count(a.begin(), a.end(), 1));
    EXPECT_GE(ones, 2);
    EXPECT_GE(5 - ones, 2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f->hintRens[i]->sprite, a[i] == 1 ? down : up);
    seen.insert(a);
  }
  EXPECT_GT(seen.size(), 5u);
  EXPECT_EQ(errors, 0);
  // The filter on four switches: three or four alike are refused.
  auto* four = MakeFuse(4);
  four->saveId = "FourFuse";
  Mode(true, false);
  four->DoInit();
  struct Case {
    std::vector<int> answer;
    bool accepted;
  };
  for (const Case& c : {Case{{0, 1, 1, 0}, true}, Case{{1, 0, 1, 0}, true}, Case{{1, 1, 1, 0}, false},
                        Case{{0, 0, 0, 0}, false}, Case{{0, 0, 1, 0}, false}}) {
    for (size_t i = 0; i < 4; ++i) four->answerSavers[i].SetValue(c.answer[i]);
    four->canMake = true;
    four->ResetCustom();
    EXPECT_EQ(four->canMake, c.accepted);
  }
  // Normal play: the fixed answer; the completing press lights both lamps and freezes the switches.
  Mode(true, false);
  f->DoInit();
  Mode(false, false);
  EXPECT_FALSE(f->ledOn[0]->ActiveSelf());
  f->switches[3]->ClickThis();
  f->switches[3]->ClickThis();  // down and up again: still wrong
  for (int i : {0, 2}) f->switches[i]->ClickThis();
  EXPECT_FALSE(f->IsSolved());
  EXPECT_FALSE(f->ledOn[0]->ActiveSelf());
  f->switches[3]->ClickThis();
  EXPECT_TRUE(f->IsSolved());
  EXPECT_TRUE(f->ledOn[0]->ActiveSelf());
  EXPECT_TRUE(f->ledOn[1]->ActiveSelf());
  f->switches[1]->ClickThis();
  EXPECT_EQ(f->passwordSavers[1].GetValue(), 0);
  // A reload keeps the lamp lit.
  f->ledOn[0]->SetActive(false);
  f->DoInit();
  EXPECT_TRUE(f->ledOn[0]->ActiveSelf());
}

class FloorLightsTest : public ClubSwitchTest {
 protected:
  void SetUp() override {
    ClubSwitchTest::SetUp();
    rt::GameObject* go = MakeObj("FloorLights");
    puzzle = go->AddComponent<StageClubStageButtonsPuzzle>();
    puzzle->saveId = "FloorLights";
    puzzle->passwordLength = 4;
    puzzle->passwordKindsLength = 4;
    puzzle->isResetRandom = true;
    puzzle->isReduplication = true;
    puzzle->minVarious = 2;
    puzzle->staticPassword = {2, 3, 1, 3};
    for (int v = 0; v < 4; ++v) {
      StageClubStageButtonsPuzzle::LightInformation l;
      l.targetColor = rt::Color{v * 0.25f, 0, 1, 1};
      l.hintBottleSprite = std::make_shared<rt::Sprite>();
      puzzle->lightInformations.push_back(l);
    }
    for (int i = 0; i < 4; ++i) {
      rt::GameObject* b = MakeObj("FloorButton" + std::to_string(i), go);
      auto* button = b->AddComponent<StageClubStageButton>();
      button->stageClubStageButtonsPuzzle = puzzle;
      button->myLightSprite2D = MakeObj("Light", b)->AddComponent<rt::Light2D>();
      button->myLightSprite2D->color.a = 0.6f;
      button->grayKeyOnOfferObj = MakeObj("GrayKey", b, false);
      button->touchCol = b->AddComponent<rt::BoxCollider2D>();
      button->visualRen = b->AddComponent<rt::SpriteRenderer>();
      button->upSprite = up;
      button->downSprite = down;
      puzzle->stageClubStageButtons.push_back(button);
      puzzle->bottleHintRens.push_back(MakeObj("Bottle" + std::to_string(i), go)->AddComponent<rt::SpriteRenderer>());
    }
  }
  StageClubStageButton* Button(int i) { return puzzle->stageClubStageButtons[i].Get(); }
  // The key of the line on screen, closing it ("" when none is open).
  std::string Said() {
    std::string line = dialogue->isDialogueOn && !dialogue->nowDialogueSet.dialougePieces.empty()
                           ? dialogue->nowDialogueSet.dialougePieces[0].locale_str.entry
                           : std::string();
    if (dialogue->isDialogueOn) dialogue->DialogueOff();
    return line;
  }
  StageClubStageButtonsPuzzle* puzzle = nullptr;
};

TEST_F(FloorLightsTest, TapsStepTheLightsAndTheKeyFallsAtTheSolvingButtonAlsoAfterAReload) {
  puzzle->keyDropDialogue = Lines({"lineA"});
  Mode(true, false);
  puzzle->DoInit();
  Mode(false, false);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(puzzle->bottleHintRens[i]->sprite, puzzle->lightInformations[puzzle->staticPassword[i]].hintBottleSprite);
  // Button 1 to 3, then once more wraps to 0; its light takes the colour, keeping its opacity.
  for (int t = 0; t < 3; ++t) Button(1)->StartEventAction();
  EXPECT_FLOAT_EQ(Button(1)->myLightSprite2D->color.r, 0.75f);
  EXPECT_FLOAT_EQ(Button(1)->myLightSprite2D->color.a, 0.6f);
  Button(1)->StartEventAction();
  EXPECT_EQ(puzzle->passwordSavers[1].GetValue(), 0);
  for (int t = 0; t < 3; ++t) Button(1)->StartEventAction();  // 3
  for (int t = 0; t < 3; ++t) Button(3)->StartEventAction();  // 3
  Button(2)->StartEventAction();                              // 1
  EXPECT_FALSE(puzzle->IsSolved());
  Button(0)->StartEventAction();
  EXPECT_FALSE(dialogue->isDialogueOn) << "a press that does not solve says nothing";
  Button(0)->StartEventAction();  // 2: solved at button 0
  EXPECT_TRUE(puzzle->IsSolved());
  // The key's drop is said, so a key appearing on the floor is not missed.
  ASSERT_TRUE(dialogue->isDialogueOn);
  ASSERT_FALSE(dialogue->nowDialogueSet.dialougePieces.empty());
  EXPECT_EQ(dialogue->nowDialogueSet.dialougePieces[0].locale_str.entry, "lineA");
  dialogue->DialogueOff();
  EXPECT_EQ(puzzle->lastClickedIndexSaver.GetValue(), 0);
  EXPECT_TRUE(Button(0)->grayKeyOnOfferObj->ActiveSelf());
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(Button(i)->grayKeyOnOfferObj->ActiveSelf());
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Button(i)->isDown);
    EXPECT_FALSE(Button(i)->touchCol->Enabled());
  }
  Seconds(0.5);
  // A body leaving a solved button keeps it pressed.
  Button(2)->OnTriggerExit2D(nullptr);
  EXPECT_EQ(Button(2)->visualRen->sprite, down);
  // Reload: the key lies at the saved button again.
  Button(0)->grayKeyOnOfferObj->SetActive(false);
  puzzle->DoInit();
  EXPECT_TRUE(Button(0)->grayKeyOnOfferObj->ActiveSelf());
  EXPECT_FALSE(Button(3)->grayKeyOnOfferObj->ActiveSelf());
  EXPECT_FALSE(dialogue->isDialogueOn) << "a reload shows the key without saying it dropped";
}

TEST_F(FloorLightsTest, TheFirstChangeOfAPlaySaysToLookForItsColoursAndTheSolvingOneSaysTheKey) {
  // A light changing colour with no word gave no reason to look for its
  // colours elsewhere; said every time, it would cost a tap per step.
  puzzle->keyDropDialogue = Lines({"keyDrop"});
  puzzle->firstChangeDialogue = Lines({"firstChange"});
  Mode(true, false);
  puzzle->DoInit();
  Mode(false, false);
  Button(1)->StartEventAction();
  EXPECT_EQ(Said(), "firstChange");
  for (int t = 0; t < 2; ++t) Button(1)->StartEventAction();  // 3
  EXPECT_EQ(Said(), "");
  for (int t = 0; t < 3; ++t) Button(3)->StartEventAction();  // 3
  Button(2)->StartEventAction();                              // 1
  Button(0)->StartEventAction();
  EXPECT_EQ(Said(), "");
  Button(0)->StartEventAction();  // 2: solved
  ASSERT_TRUE(puzzle->IsSolved());
  EXPECT_EQ(Said(), "keyDrop");
}

// A line per step cost a tap to close each time: once said, the first-change
// line stays unsaid for the play, also when every light comes round to its
// starting colour again.
TEST_F(FloorLightsTest, TheFirstChangeLineIsSaidOnceAPlay) {
  puzzle->firstChangeDialogue = Lines({"firstChange"});
  Mode(true, false);
  puzzle->DoInit();
  Mode(false, false);
  const int start = puzzle->passwordSavers[3].GetValue();
  Button(3)->StartEventAction();
  EXPECT_EQ(Said(), "firstChange");
  while (puzzle->passwordSavers[3].GetValue() != start) Button(3)->StartEventAction();
  ASSERT_TRUE(puzzle->AllAtStart());
  EXPECT_EQ(Said(), "");
  Button(3)->StartEventAction();
  EXPECT_EQ(Said(), "") << "all lights were back at the start, but the line was said already";
  // A new play says it again.
  while (puzzle->passwordSavers[3].GetValue() != start) Button(3)->StartEventAction();
  puzzle->DoInit();
  Button(3)->StartEventAction();
  EXPECT_EQ(Said(), "firstChange");
}

TEST_F(FloorLightsTest, StandingOnAButtonPressesItUntilTheBodyLeaves) {
  Mode(true, false);
  puzzle->DoInit();
  Mode(false, false);
  Button(2)->OnTriggerEnter2D(nullptr);
  EXPECT_TRUE(Button(2)->isDown);
  EXPECT_EQ(Button(2)->visualRen->sprite, down);
  Button(2)->OnTriggerExit2D(nullptr);
  EXPECT_FALSE(Button(2)->isDown);
  EXPECT_EQ(Button(2)->visualRen->sprite, up);
}

}  // namespace
