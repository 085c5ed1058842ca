// The classroom's blackboard and exam paper: when a line holds, the drawn
// sums of a speed run, rubbing out with the eraser (kept), the reset button;
// the drawn right places of the paper, what its wrong places show, circling
// with the red pencil (used up by the solve) and a restart.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SchoolStageTestWorld.h"
#include "core/AudioSourcePool.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/popups/PopEventResetButton.h"
#include "stages/school/SchoolPopEventBackBoard.h"
#include "stages/school/SchoolPopEventEquationLine.h"
#include "stages/school/SchoolPopEventEquationLineCharacter.h"
#include "stages/school/SchoolPopEventEquationLineEraseCover.h"
#include "stages/school/SchoolPopEventPaperEquation.h"
#include "stages/school/SchoolPopEventPaperPuzzle2.h"

namespace {

using SchoolClassWorld = SchoolStageTestWorld;

// ---------- blackboard ----------

class BoardTest : public SchoolClassWorld {
 protected:
  using Ch = SchoolPopEventEquationLineCharacter;
  // The board starts with no lines. A test adds its own with AddLine and then calls DoInit if it
  // needs the board started, since DoInit works on the lines already listed.
  void SetUp() override {
    SchoolClassWorld::SetUp();
    eraser = NewItem("BoardEraser");
    other = NewItem("Other");
    board = MakeObj("Blackboard")->AddComponent<SchoolPopEventBackBoard>();
    board->boardEraserItemInformation = eraser;
    for (int d = 0; d < 10; ++d) board->backBoardNumberInformations.push_back({std::make_shared<rt::Sprite>(), std::make_shared<rt::Sprite>()});
    board->caseObj = MakeObj("Case", nullptr, false);
    board->caseFieldObj = MakeObj("FieldCase", nullptr, false);
    reset = MakeObj("Reset")->AddComponent<PopEventResetButton>();
    reset->gameObject()->AddComponent<rt::SpriteRenderer>();
    // The button knows the board only through this listener, so a test that calls DoClick on it
    // also checks the path a player's click takes.
    reset->clickEvent.AddListener([this] { board->ClickResetButton(); });
    board->resetButton = reset;
  }
  // A line "l op r = digits" with its own keys.
  SchoolPopEventEquationLine* AddLine(int l, bool plus, int r, std::vector<int> digits) {
    // Counted before the line is added to the board, so the first line gets 1. The number goes
    // into object names and save keys, which keeps two lines from sharing saved digits or
    // erasures.
    int n = static_cast<int>(board->schoolPopEventEquationLines.size()) + 1;
    std::string key = "EquationCharaceter1." + std::to_string(n) + ".";
    auto* line = MakeObj("Line" + std::to_string(n))->AddComponent<SchoolPopEventEquationLine>();
    line->schoolPopEventBackBoard = board;
    line->isSolveSaver = BoolStageSaver("BackboardLine" + std::to_string(n) + "Clear", false);
    // Builds one character of the line with its close-up and field renderers, three eraser marks
    // and two savers. The value given is the saver's default, and the character starts active,
    // meaning not rubbed out. The first digit of the second line, for instance, saves its number
    // under the key ending in "2.0.myNumber".
    auto make = [&](const std::string& place, Ch::CharacterType type, int value) {
      rt::GameObject* go = MakeObj("Ch" + std::to_string(n) + place);
      auto* c = go->AddComponent<Ch>();
      c->mySchoolPopEventEquationLine = line;
      c->myCharacterType = type;
      c->myRen = go->AddComponent<rt::SpriteRenderer>();
      c->myFieldRen = MakeObj("Field" + std::to_string(n) + place)->AddComponent<rt::SpriteRenderer>();
      auto* cover = MakeObj("Cover", go)->AddComponent<SchoolPopEventEquationLineEraseCover>();
      for (int k = 0; k < 3; ++k) cover->coverTrfs.emplace_back(MakeObj("Mark" + std::to_string(k), cover->gameObject()));
      c->schoolPopEventEquationLineEraseCover = cover;
      c->myNumberSaver = IntStageSaver(key + place + ".myNumber", value);
      c->isActiveSaver = BoolStageSaver(key + place + ".isActive", true);
      return c;
    };
    line->leftNum = make("L", Ch::CharacterType::LeftNum, l);
    // The sign has no digit, so its number is a plain 0 and isPlus carries the meaning.
    line->cal = make("C", Ch::CharacterType::Cal, 0);
    line->cal->isPlus = plus;
    line->rightNum = make("R", Ch::CharacterType::RightNum, r);
    for (size_t i = 0; i < digits.size(); ++i) line->afterNumbers.emplace_back(make(std::to_string(i), Ch::CharacterType::AfterNumber, digits[i]));
    board->schoolPopEventEquationLines.emplace_back(line);
    return line;
  }
  // Writes the saved state directly, with no held item and no click, so that Holds can be tested
  // apart from the eraser's rules.
  static void Erase(Ch* c) { c->isActiveSaver.SetValue(false); }
  SchoolPopEventBackBoard* board;
  PopEventResetButton* reset;
  ItemInformation *eraser, *other;
};

TEST_F(BoardTest, WhenALineHolds) {
  struct Case {
    int l;
    bool plus;
    int r;
    std::vector<int> digits;
    std::vector<std::string> erased;  // "L", "C", "R" or a digit place
    bool holds;
  };
  // Digit places count from the left, so erasing "0" and "2" from 5 7 2 leaves 7. The cases with
  // letters fix the rule for the left side: the sign may go only together with exactly one of the
  // numbers, and a number may not go while the sign stays.
  const Case cases[] = {
      {3, true, 4, {5, 7, 2}, {"0", "2"}, true},            // 3 + 4 = 7
      {3, true, 4, {5, 7, 2}, {"0"}, false},                // 72
      {3, true, 4, {5, 7, 2}, {}, false},                   // 572
      {9, false, 6, {8, 3, 1}, {"0", "2"}, true},           // 9 - 6 = 3
      {2, true, 1, {1, 5, 2}, {"1"}, false},                // 12, read left to right
      {1, true, 2, {1, 5, 2}, {"1", "0"}, false},           // 2 is not 3
      {5, true, 7, {1, 5, 2}, {"1"}, true},                 // 12 = 5 + 7: digits read as one number
      {3, true, 4, {5, 3, 2}, {"C", "R", "0", "2"}, true},  // the sign and 4 gone: 3 = 3
      {3, true, 4, {5, 3, 2}, {"C", "0", "2"}, false},      // the sign gone but both numbers left
      {3, true, 4, {5, 3, 2}, {"C", "L", "R", "0", "2"}, false},
      {3, false, 3, {5, 1}, {"0", "1"}, true},              // nothing left reads 0: 3 - 3 = 0
      {3, true, 3, {5, 1}, {"0", "1"}, false},
      {3, true, 4, {5, 7}, {"L", "0"}, false},              // a number gone, the sign kept
  };
  for (const Case& c : cases) {
    // Each case gets lines (and save keys) of its own.
    SchoolPopEventEquationLine* line = AddLine(c.l, c.plus, c.r, c.digits);
    // The letters have to be tried first, because std::stoi throws on text that is not a number.
    for (const std::string& e : c.erased) {
      if (e == "L") Erase(line->leftNum.Get());
      else if (e == "C") Erase(line->cal.Get());
      else if (e == "R") Erase(line->rightNum.Get());
      else Erase(line->afterNumbers[std::stoi(e)].Get());
    }
    EXPECT_EQ(line->Holds(), c.holds) << c.l << (c.plus ? "+" : "-") << c.r << " erased " << ::testing::PrintToString(c.erased);
  }
}

TEST_F(BoardTest, SpeedRunSumsAreTrueWithExactlyOneDigitLeft) {
  // The mode has to be set before DoInit, which is where the sums are drawn.
  gm->playMode = GameManager::PlayMode::SpeedRun;
  // A fixed seed gives the same 200 draws on every run, so the checks on how many results turn up
  // cannot fail by chance.
  rt::Random r(17);
  InputArrayPassword::SetDrawRandom(&r);
  auto* plusLine = AddLine(3, true, 4, {5, 7, 2});
  auto* minusLine = AddLine(9, false, 6, {8, 3, 1});
  std::set<int> plusResults, minusResults;
  for (int run = 0; run < 200; ++run) {
    board->DoInit();
    for (auto* line : {plusLine, minusLine}) {
      const bool plus = line->cal->isPlus;
      int l = line->leftNum->Digit(), rr = line->rightNum->Digit();
      // The true result is worked out here from the two drawn numbers, not asked of the line, so
      // the digits are checked against independent arithmetic.
      int t = plus ? l + rr : l - rr;
      EXPECT_GE(rr, 1);
      EXPECT_GE(l, 1);
      EXPECT_LE(l, 9);
      // Sums stay within 6 to 9 and differences within 1 to 5, so a result is always one nonzero
      // digit and a single remaining character can show it.
      if (plus) {
        EXPECT_TRUE(t >= 6 && t <= 9) << t;
        plusResults.insert(t);
      } else {
        EXPECT_TRUE(t >= 1 && t <= 5) << t;
        minusResults.insert(t);
      }
      // Counts the digits equal to the result. With 3 + 4 and digits 5 7 2 it is 1; a 0 would
      // leave no single digit to keep, and a 2 would give two choices.
      int same = 0;
      for (auto& d : line->afterNumbers) {
        EXPECT_TRUE(d->Digit() >= 1 && d->Digit() <= 9);
        same += d->Digit() == t;
      }
      EXPECT_EQ(same, 1);
    }
  }
  // All four sums (6, 7, 8, 9) and, below, all five differences (1 to 5) must have come up, so the
  // draw is not stuck on part of its range.
  EXPECT_EQ(plusResults.size(), 4u);
  EXPECT_EQ(minusResults.size(), 5u);
}

TEST_F(BoardTest, TheEraserRubsOutLinesUntilTheCaseOpensAndIsKept) {
  auto* a = AddLine(3, true, 4, {5, 7, 2});
  auto* b = AddLine(9, false, 6, {8, 3, 1});
  int refusals = 0;
  board->refuseEvent.AddListener([&] { ++refusals; });
  board->DoInit();
  EXPECT_FALSE(board->caseObj->ActiveSelf());
  a->afterNumbers[0]->ClickThis();  // nothing held: a line, nothing rubbed out
  EXPECT_EQ(refusals, 1);
  Hold(other);
  a->afterNumbers[0]->ClickThis();
  EXPECT_EQ(refusals, 2);
  EXPECT_FALSE(a->afterNumbers[0]->IsErased());
  Hold(eraser);
  a->afterNumbers[0]->ClickThis();
  EXPECT_EQ(refusals, 2);
  EXPECT_TRUE(a->afterNumbers[0]->IsErased());
  EXPECT_FALSE(a->afterNumbers[0]->myFieldRen->Enabled());
  // Gives the eraser marks time to grow; the loop below expects them at full scale.
  Seconds(0.5);
  for (auto& m : a->afterNumbers[0]->schoolPopEventEquationLineEraseCover->coverTrfs)
    EXPECT_FLOAT_EQ(m->transform.LocalScale().x, 1);
  // With places 0 and 2 gone only the 7 is left, and 3 + 4 = 7 solves the line at this click.
  a->afterNumbers[2]->ClickThis();
  EXPECT_TRUE(a->IsSolved());
  // A solved line takes no more rubbing, and says nothing whatever is held.
  a->afterNumbers[1]->ClickThis();
  EXPECT_FALSE(a->afterNumbers[1]->IsErased());
  Hold(other);
  a->afterNumbers[1]->ClickThis();
  EXPECT_EQ(refusals, 2);
  Hold(eraser);
  // A wrong rub on the other line; the reset button puts it back and leaves the solved line.
  b->afterNumbers[1]->ClickThis();
  // Goes through the listener set in SetUp. Only the unsolved line is restored; if the solved one
  // were too, the player would lose finished work.
  reset->DoClick();
  EXPECT_FALSE(b->afterNumbers[1]->IsErased());
  EXPECT_TRUE(b->afterNumbers[1]->myFieldRen->Enabled());
  EXPECT_TRUE(a->afterNumbers[0]->IsErased());
  EXPECT_TRUE(a->IsSolved());
  // The reset brought the 3 back, so rubbing out 8 and 1 leaves 9 - 6 = 3. Both lines now hold,
  // which is what solves the board.
  b->afterNumbers[0]->ClickThis();
  b->afterNumbers[2]->ClickThis();
  EXPECT_TRUE(board->IsSolved());
  EXPECT_TRUE(board->caseObj->ActiveSelf());
  EXPECT_TRUE(board->caseFieldObj->ActiveSelf());
  EXPECT_FALSE(reset->isActive);
  EXPECT_TRUE(items->ContainsItem(eraser));
  // A restart shows it all as left; a reset gives a fresh board.
  gm->isReset = false;
  // Hidden by hand so that the next check passes only if DoInit shows the case again from the
  // saved state.
  board->caseObj->SetActive(false);
  board->DoInit();
  EXPECT_TRUE(board->caseObj->ActiveSelf());
  EXPECT_FALSE(a->afterNumbers[0]->myFieldRen->Enabled());
  // With isReset true, DoInit drops what was saved, so the same objects must come back unsolved,
  // unerased and with the case hidden.
  gm->isReset = true;
  board->DoInit();
  EXPECT_FALSE(board->IsSolved());
  EXPECT_FALSE(a->IsSolved());
  EXPECT_FALSE(a->afterNumbers[0]->IsErased());
  EXPECT_FALSE(board->caseObj->ActiveSelf());
}

// The pencil eraser on chalk gets its own answer (it is for pencil marks),
// not the plain "need something to rub with" that sent players rubbing on.
TEST_F(BoardTest, ThePencilEraserSaysItIsNotForChalkAndRubsNothing) {
  ItemInformation* soft = NewItem("PencilEraser");
  board->softEraserItem = soft;
  auto* a = AddLine(3, true, 4, {5, 7, 2});
  int refusals = 0;
  board->refuseEvent.AddListener([&] { ++refusals; });
  board->DoInit();
  Hold(soft);
  a->afterNumbers[0]->ClickThis();
  // This answer is a spoken line of its own and does not fire refuseEvent, so the refusal count
  // stays at 0.
  EXPECT_EQ(SaidLine(), "school_board_softEraser");
  EXPECT_EQ(refusals, 0);
  EXPECT_FALSE(a->afterNumbers[0]->IsErased());
  EXPECT_TRUE(items->ContainsItem(soft));
  // Clears the remembered line; otherwise the last check would still see the pencil eraser's
  // answer.
  ForgetLine();
  Hold(other);
  a->afterNumbers[0]->ClickThis();
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(SaidLine(), "");
}

// ---------- exam paper ----------

class PaperTest : public SchoolClassWorld {
 protected:
  // Builds a paper of six places, each wanting a circle (1) or none (0). The fixed answer 1 0 0 1
  // 0 1 makes places 0, 3 and 5 right. The door is started before the paper gets it, with a saver
  // of its own that says closed.
  void SetUp() override {
    SchoolClassWorld::SetUp();
    pencil = NewItem("RedPencil");
    pop = MakeObj("PaperPop", nullptr, false)->AddComponent<PopEvent>();
    paper = pop->gameObject()->AddComponent<SchoolPopEventPaperPuzzle2>();
    paper->myPopEvent = pop;
    paper->saveId = "SchoolExamPaper";
    paper->passwordLength = 6;
    paper->passwordKindsLength = 2;
    paper->isResetRandom = true;
    paper->isResetRandomAllCustom = true;
    paper->staticPassword = {1, 0, 0, 1, 0, 1};
    paper->redpencilItem = pencil;
    paper->holeObj = MakeObj("Hole", nullptr, false);
    door = MakeObj("PaperDoor")->AddComponent<CabinetDoor>();
    door->isOpenSaver = BoolStageSaver("SchoolPaperDoor.isOpen", false);
    door->DoInit();
    paper->paperDoor = door;
    for (int q = 0; q < 6; ++q) {
      SchoolPopEventPaperPuzzle2::AnswerInformation info;
      // Each question gets sprite objects of its own, since Shown tells answers apart by which
      // object is displayed and not by any picture.
      info.mySprite = std::make_shared<rt::Sprite>();
      info.sprite7 = std::make_shared<rt::Sprite>();
      paper->answerInformations.push_back(info);
      // By default place q asks question q, so in the fixed papers a place and its question have
      // the same number.
      paper->answerIndexSavers.emplace_back("SchoolExamPaper.question." + std::to_string(q), q);
      SchoolPopEventPaperPuzzle2::AnswerRenInformation ren;
      ren.myRen = MakeObj("Question" + std::to_string(q), pop->gameObject())->AddComponent<rt::SpriteRenderer>();
      paper->answerRenInformations.push_back(ren);
      rt::GameObject* go = MakeObj("Answer" + std::to_string(q), pop->gameObject());
      auto* eq = go->AddComponent<SchoolPopEventPaperEquation>();
      eq->answerRen = go->AddComponent<rt::SpriteRenderer>();
      eq->circleObj = MakeObj("Circle", go, false);
      paper->schoolPopEventPaperEquations.emplace_back(eq);
    }
  }
  SchoolPopEventPaperEquation* Answer(int i) { return paper->schoolPopEventPaperEquations[i].Get(); }
  // The question whose right answer place i shows.
  int Shown(int i) {
    for (int q = 0; q < 6; ++q)
      if (Answer(i)->answerRen->sprite == paper->answerInformations[q].mySprite) return q;
    // Reached when the place shows none of the six mySprite objects; a sprite7 would end here too.
    return -1;
  }
  PopEvent* pop;
  SchoolPopEventPaperPuzzle2* paper;
  CabinetDoor* door;
  ItemInformation* pencil;
};

TEST_F(PaperTest, DrawnPapersHaveThreeRightPlacesSpreadAndNoWrongPlaceShowsItsOwnAnswer) {
  gm->playMode = GameManager::PlayMode::SpeedRun;
  rt::Random r(23);
  InputArrayPassword::SetDrawRandom(&r);
  std::set<std::vector<int>> seen;
  for (int run = 0; run < 100; ++run) {
    paper->DoInit();
    std::vector<int> right;
    for (int i = 0; i < 6; ++i)
      if (paper->answerSavers[i].GetValue() == 1) right.push_back(i);
    // Stops the test on a wrong count, because front and back below may not be called on an empty
    // vector.
    ASSERT_EQ(right.size(), 3u);
    // First and last right place must be at least 4 apart: 0, 3, 5 passes with 5, while 1, 2, 4
    // would fail with 3.
    EXPECT_GE(right.back() - right.front(), 4);
    seen.insert(right);
    for (int i = 0; i < 6; ++i) {
      bool isRight = paper->answerSavers[i].GetValue() == 1;
      // Checked both ways: a right place must show the answer to its own question, and a wrong one
      // must not. QuestionAt is asked because a drawn paper need not keep question i at place i.
      EXPECT_EQ(Shown(i) == paper->QuestionAt(i), isRight) << "place " << i;
    }
  }
  // Ten sets of three places meet the spread rule, so more than three different ones in 100 draws
  // shows that the places really vary.
  EXPECT_GT(seen.size(), 3u);
}

TEST_F(PaperTest, WrongPlacesShowTheNextWrongPlacesAnswer) {
  struct Case {
    std::vector<int> answer;
    std::vector<int> shown;  // the question whose answer each place shows
  };
  // In the first case the wrong places are 1, 2 and 4: 1 shows answer 2, 2 shows answer 4, and 4
  // wraps round to show answer 1. Right places keep their own, which gives 0 2 4 3 1 5.
  const Case cases[] = {
      {{1, 0, 0, 1, 0, 1}, {0, 2, 4, 3, 1, 5}},
      {{0, 1, 1, 0, 1, 0}, {3, 1, 2, 5, 4, 0}},
      // A lone wrong place shows the next place's answer, never its own.
      {{1, 1, 0, 1, 1, 1}, {0, 1, 3, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    // Has to come before DoInit, which works out from it what each place shows. The play mode is
    // not a speed run here, so no drawn answer replaces it.
    paper->staticPassword = c.answer;
    paper->DoInit();
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i) shown.push_back(Shown(i));
    EXPECT_EQ(shown, c.shown) << ::testing::PrintToString(c.answer);
  }
}

TEST_F(PaperTest, TheRedPencilCirclesAndIsUsedUpByTheSolve) {
  int refusals = 0;
  paper->refuseEvent.AddListener([&] { ++refusals; });
  paper->DoInit();
  Answer(0)->ClickThis();  // no pencil: a line, no circle
  EXPECT_EQ(paper->passwordSavers[0].GetValue(), 0);
  EXPECT_EQ(refusals, 1);
  Hold(pencil);
  // Circles two right places and the wrong place 1. The extra circle at 1 and the missing one at 5
  // both keep the paper unsolved.
  for (int i : {0, 1, 3}) Answer(i)->ClickThis();
  EXPECT_TRUE(Answer(1)->circleObj->ActiveSelf());
  // A second click on a circled place takes the circle away, so a mistake can be undone without a
  // reset.
  Answer(1)->ClickThis();  // rubbed out again
  EXPECT_FALSE(Answer(1)->circleObj->ActiveSelf());
  EXPECT_FALSE(paper->IsSolved());
  EXPECT_TRUE(items->ContainsItem(pencil));
  // Now exactly 0, 3 and 5 are circled, which matches the answer. This one click solves the paper,
  // takes the pencil, shows the hole and opens the door.
  Answer(5)->ClickThis();
  EXPECT_TRUE(paper->IsSolved());
  EXPECT_FALSE(items->ContainsItem(pencil));
  EXPECT_TRUE(paper->holeObj->ActiveSelf());
  EXPECT_TRUE(door->IsOpen());
  EXPECT_EQ(refusals, 1);
  Answer(2)->ClickThis();  // solved: nothing more to say
  EXPECT_EQ(refusals, 1);
  // A restart shows the circles at rest and the hole, and plays nothing.
  gm->isReset = false;
  // The hole and all the circles are hidden by hand, so whatever shows after DoInit was put back
  // from the saved state.
  paper->holeObj->SetActive(false);
  for (int i = 0; i < 6; ++i) Answer(i)->circleObj->SetActive(false);
  paper->DoInit();
  EXPECT_TRUE(paper->holeObj->ActiveSelf());
  EXPECT_TRUE(Answer(3)->circleObj->ActiveSelf());
  // Place 1 was circled and then cleared before the solve, so a restart must follow the last saved
  // value and leave it bare.
  EXPECT_FALSE(Answer(1)->circleObj->ActiveSelf());
}

}  // namespace
