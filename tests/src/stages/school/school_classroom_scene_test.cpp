// The classroom as the school scene lays it out: in normal play the board,
// the exam paper, the sticky notes and the weather diary hold the chart's
// answers; a speed-run start (seeded) draws them afresh and every clue the
// player reads follows: the board's digits in the room and the close-up, the
// paper's written answers, the stamps under the lens, the diary's icons. The
// stage's hints are offered in the chart's order.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "SchoolSceneWorld.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/loader.h"
#include "stage/hints/HintCollection.h"
#include "stage/hints/HintInformation.h"
#include "stage/layout/StageInformation.h"
#include "stages/school/PopEventSchoolShoesCabinetWeatherPuzzle.h"
#include "stages/school/SchoolPopEventBackBoard.h"
#include "stages/school/SchoolPopEventDeskPostIts.h"
#include "stages/school/SchoolPopEventEquationLine.h"
#include "stages/school/SchoolPopEventEquationLineCharacter.h"
#include "stages/school/SchoolPopEventPaperEquation.h"
#include "stages/school/SchoolPopEventPaperPuzzle2.h"

namespace {

using Ch = SchoolPopEventEquationLineCharacter;

class SchoolClassroomSceneTest : public SchoolSceneWorld {
 protected:
  void SetUp() override {
    SchoolSceneWorld::SetUp();
    if (HasFatalFailure()) return;
    board = One<SchoolPopEventBackBoard>(root);
    paper = One<SchoolPopEventPaperPuzzle2>(root);
    notes = One<SchoolPopEventDeskPostIts>(root);
    weather = One<PopEventSchoolShoesCabinetWeatherPuzzle>(root);
    ASSERT_TRUE(board && paper && notes && weather);
  }
  void TearDown() override {
    InputArrayPassword::SetDrawRandom(nullptr);
    StagePlayTestWorld::TearDown();
  }
  void FreshStart(bool speedRun) {
    gm->playMode = speedRun ? GameManager::PlayMode::SpeedRun : GameManager::PlayMode::Normal;
    gm->isReset = true;
    board->DoInit();
    paper->DoInit();
    notes->DoInit();
    weather->DoInit();
    gm->isReset = false;
  }
  static std::vector<int> Answer(InputArrayPassword* p) {
    std::vector<int> a;
    for (auto& s : p->answerSavers) a.push_back(s.GetValue());
    return a;
  }
  // Each line's digits as drawn: left, right and the digits after "=".
  struct Line {
    int left, right;
    bool plus;
    std::vector<int> after;
  };
  std::vector<Line> BoardLines() {
    std::vector<Line> out;
    for (auto& l : board->schoolPopEventEquationLines) {
      Line line{l->leftNum->Digit(), l->rightNum->Digit(), l->cal->isPlus, {}};
      for (auto& c : l->afterNumbers) line.after.push_back(c->Digit());
      out.push_back(line);
    }
    return out;
  }
  // The board shows every digit, in the close-up and on the wall, as saved.
  void ExpectBoardShowsItsDigits(const std::string& where) {
    for (auto& l : board->schoolPopEventEquationLines) {
      std::vector<Ch*> chars{l->leftNum.Get(), l->rightNum.Get()};
      for (auto& c : l->afterNumbers) chars.push_back(c.Get());
      for (Ch* c : chars) {
        const auto& info = board->backBoardNumberInformations[c->Digit()];
        EXPECT_EQ(c->myRen->sprite, info.mySprite) << where << " " << c->gameObject()->Name();
        ASSERT_TRUE(c->myFieldRen) << c->gameObject()->Name();
        EXPECT_EQ(c->myFieldRen->sprite, info.myFieldSprite) << where << " " << c->gameObject()->Name();
      }
    }
  }
  // Exactly one digit after "=" is the result, so keeping it and rubbing out
  // the others makes the line true.
  static void ExpectOneDigitIsTheResult(const Line& l, const std::string& where) {
    int t = l.plus ? l.left + l.right : l.left - l.right;
    int hits = 0;
    for (int d : l.after) hits += d == t;
    EXPECT_EQ(hits, 1) << where;
  }
  // The place whose written answer is shown, as the question it belongs to.
  int WrittenQuestion(int place) {
    auto* eq = paper->schoolPopEventPaperEquations[place].Get();
    for (size_t q = 0; q < paper->answerInformations.size(); ++q)
      if (eq->answerRen->sprite == paper->answerInformations[q].mySprite) return static_cast<int>(q);
    return -1;
  }
  void ExpectPaperShowsItsAnswers(const std::string& where) {
    std::vector<int> a = Answer(paper);
    for (int i = 0; i < 6; ++i) {
      int shown = WrittenQuestion(i);
      if (a[i] == 1) EXPECT_EQ(shown, paper->QuestionAt(i)) << where << " right place " << i;
      else EXPECT_NE(shown, paper->QuestionAt(i)) << where << " wrong place " << i;
    }
  }
  void ExpectStampsShowTheNotes(const std::string& where) {
    std::vector<int> a = Answer(notes);
    ASSERT_EQ(notes->hintRens.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i)
      EXPECT_EQ(notes->hintRens[i]->sprite, notes->postItInformations[a[i]].hintSprite) << where << " stamp " << i;
  }
  void ExpectDiaryShowsTheWeather(const std::string& where) {
    std::vector<int> a = Answer(weather);
    ASSERT_EQ(weather->hintRens.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(weather->hintRens[i]->sprite, weather->weatherPuzzleInformations[a[i]].hintIconSprite) << where << " icon " << i;
      EXPECT_NE(weather->hintRens[i]->gameObject()->Path().find("PenHandPop/Diary"), std::string::npos);
    }
  }
  SchoolPopEventBackBoard* board = nullptr;
  SchoolPopEventPaperPuzzle2* paper = nullptr;
  SchoolPopEventDeskPostIts* notes = nullptr;
  PopEventSchoolShoesCabinetWeatherPuzzle* weather = nullptr;
};

TEST_F(SchoolClassroomSceneTest, NormalPlayHoldsTheChartsAnswersAndTheCluesShowThem) {
  FreshStart(false);
  std::vector<Line> lines = BoardLines();
  ASSERT_EQ(lines.size(), 3u);
  const std::vector<std::vector<int>> chart{{3, 4, 5, 7, 2}, {9, 6, 8, 3, 1}, {2, 6, 4, 1, 8}};
  for (size_t i = 0; i < 3; ++i) {
    std::vector<int> got{lines[i].left, lines[i].right};
    got.insert(got.end(), lines[i].after.begin(), lines[i].after.end());
    EXPECT_EQ(got, chart[i]) << "line " << i;
    ExpectOneDigitIsTheResult(lines[i], "line " + std::to_string(i));
    // No digit equals either number: rubbing out the sign and a number never works.
    for (int d : lines[i].after) {
      EXPECT_NE(d, lines[i].left) << "line " << i;
      EXPECT_NE(d, lines[i].right) << "line " << i;
    }
  }
  EXPECT_EQ(Answer(paper), (std::vector<int>{1, 0, 0, 1, 0, 1}));
  // The wrong places show the next wrong place's answer: 7, 9, 8.
  EXPECT_EQ(WrittenQuestion(1), 2);
  EXPECT_EQ(WrittenQuestion(2), 4);
  EXPECT_EQ(WrittenQuestion(4), 1);
  EXPECT_EQ(Answer(notes), (std::vector<int>{0, 1, 1, 0, 0, 1}));
  EXPECT_EQ(Answer(weather), (std::vector<int>{2, 0, 3}));
  ExpectBoardShowsItsDigits("normal");
  ExpectPaperShowsItsAnswers("normal");
  ExpectStampsShowTheNotes("normal");
  ExpectDiaryShowsTheWeather("normal");
}

TEST_F(SchoolClassroomSceneTest, SpeedRunDrawsTheClassroomAfreshAndEveryClueFollows) {
  rt::Random random;
  InputArrayPassword::SetDrawRandom(&random);
  std::set<std::vector<int>> boards, papers, noteRows, diaries;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    random.Seed(seed);
    FreshStart(true);
    std::string where = "seed " + std::to_string(seed);
    std::vector<int> digits;
    for (const Line& l : BoardLines()) {
      ExpectOneDigitIsTheResult(l, where);
      digits.push_back(l.left);
      digits.insert(digits.end(), l.after.begin(), l.after.end());
    }
    boards.insert(digits);
    papers.insert(Answer(paper));
    noteRows.insert(Answer(notes));
    diaries.insert(Answer(weather));
    EXPECT_TRUE(SchoolPopEventDeskPostIts::IsFairRow(Answer(notes))) << where;
    ExpectBoardShowsItsDigits(where);
    ExpectPaperShowsItsAnswers(where);
    ExpectStampsShowTheNotes(where);
    ExpectDiaryShowsTheWeather(where);
  }
  EXPECT_GT(boards.size(), 20u);
  EXPECT_GT(papers.size(), 1u);
  EXPECT_GT(noteRows.size(), 5u);
  EXPECT_GT(diaries.size(), 5u);
}

// The hint shown is the first unpassed one of the list, so the list must run
// in the chart's order: a hint appended out of turn would be offered first.
TEST_F(SchoolClassroomSceneTest, HintsAreListedInTheirNumberOrder) {
  HintCollection* hints = One<HintCollection>(root);
  ASSERT_NE(hints, nullptr);
  ASSERT_GE(hints->hintInformations.size(), 9u);
  int last = 0;
  for (auto& h : hints->hintInformations) {
    ASSERT_TRUE(h) << "a hint entry names no hint";
    EXPECT_GT(h->myHintNum, last) << h->gameObject()->Name();
    last = h->myHintNum;
  }
}

}  // namespace
