// The code-puzzle base: reset writes, speed-run draws under their rules
// (seeded), bounded draw loops with a logged fallback, the answer check and
// the input operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../StagePlayTestWorld.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "stage/popups/InputArrayPassword.h"

namespace {

// Exercises the puzzle base through a subclass that records its hooks: solve actions are counted
// by kind, and the custom rule can turn a draw down. Start sets the reset flag and play mode, then
// DoInit writes the fixed answer, draws a random one or reads the stored values back. The savers
// are read after that. Draws come from a seeded generator owned by the fixture and reached through
// a static pointer, so it must be released again.
class TestPassword : public InputArrayPassword {
 public:
  int solvedWithAnimation = 0, solvedInstantly = 0;
  std::function<bool(TestPassword&)> accept;  // the custom rule; none accepts every draw
  int customCalls = 0;
  void SolveAction(bool withAnimation) override { ++(withAnimation ? solvedWithAnimation : solvedInstantly); }
  // A draw is rejected by clearing canMake. The hook never sets it to true, so an accepted draw
  // leaves the flag as the base set it.
  void ResetCustom() override {
    ++customCalls;
    if (accept && !accept(*this)) canMake = false;
  }
  std::vector<int> Answer() {
    std::vector<int> v;
    for (auto& s : answerSavers) v.push_back(s.GetValue());
    return v;
  }
  std::vector<int> Input() {
    std::vector<int> v;
    for (auto& s : passwordSavers) v.push_back(s.GetValue());
    return v;
  }
  // A shorter list leaves the remaining digits as they are, but a list longer than passwordSavers
  // would write past its end. DoInit has to run first.
  void Type(const std::vector<int>& v) {
    for (size_t i = 0; i < v.size(); ++i) passwordSavers[i].SetValue(v[i]);
  }
};

class PasswordTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    // A fixed seed makes every run draw the same sequence, so a failing round can be repeated.
    random.Seed(7);
    InputArrayPassword::SetDrawRandom(&random);
    pw = MakeObj("Lock")->AddComponent<TestPassword>();
    pw->saveId = "Lock";
    pw->staticPassword = {3, 1, 0, 2};
    pw->defaultPassword = {1, 1};
  }
  // The generator is a member of this fixture while the pointer to it is static. Left set, it
  // would let a later puzzle draw from a destroyed object.
  void InputArrayPasswordReset() override { InputArrayPassword::SetDrawRandom(nullptr); }
  void Start(bool reset, bool speedRun) {
    gm->isReset = reset;
    gm->playMode = speedRun ? GameManager::PlayMode::SpeedRun : GameManager::PlayMode::Normal;
    pw->DoInit();
  }
  static int Distinct(const std::vector<int>& v) { return static_cast<int>(std::set<int>(v.begin(), v.end()).size()); }

  rt::Random random;
  TestPassword* pw = nullptr;
};

TEST_F(PasswordTest, ANormalResetWritesTheFixedAnswerAndDefaultInput) {
  pw->isResetRandom = true;  // random only in speed-run
  Start(true, false);
  EXPECT_EQ(pw->Answer(), (std::vector<int>{3, 1, 0, 2}));
  // The default input has two digits for four places, and the places it does not cover become 0.
  EXPECT_EQ(pw->Input(), (std::vector<int>{1, 1, 0, 0}));
  EXPECT_FALSE(pw->IsSolved());
  // Answer digits are stored under answerPassword and the place, input digits directly under the
  // place. The fallbacks differ from the expected values, so a missing key fails.
  EXPECT_EQ(dm->GetInt("StageSave.Sample.Lock.answerPassword.0", -1), 3);
  EXPECT_EQ(dm->GetInt("StageSave.Sample.Lock.1", -1), 1);
  EXPECT_FALSE(dm->GetBool("StageSave.Sample.Lock.isSolve", true));
}

TEST_F(PasswordTest, ALoadedStageKeepsItsValuesAndRestoresTheSolvedState) {
  Start(true, false);
  pw->Type({3, 1, 0, 2});
  ASSERT_TRUE(pw->CheckAndSolveAndReward(true));
  EXPECT_EQ(pw->solvedWithAnimation, 1);
  EXPECT_TRUE(pw->CheckAndSolveAndReward(true)) << "already solved: true without running again";
  EXPECT_EQ(pw->solvedWithAnimation, 1);

  // A second object with the same saveId stands for the reloaded stage. It gets no staticPassword,
  // so the answer it reports must come from the store.
  auto* again = MakeObj("Lock2")->AddComponent<TestPassword>();
  again->saveId = "Lock";
  gm->isReset = false;
  again->DoInit();
  EXPECT_EQ(again->Answer(), (std::vector<int>{3, 1, 0, 2}));
  EXPECT_EQ(again->Input(), (std::vector<int>{3, 1, 0, 2}));
  EXPECT_EQ(again->solvedInstantly, 1) << "a solved puzzle shows its solved state once at start";
  EXPECT_EQ(again->solvedWithAnimation, 0);
}

TEST_F(PasswordTest, SpeedRunDrawsFollowTheirRules) {
  struct Case {
    const char* name;
    bool repeats;
    bool elementStatic;
    int kinds, length, minValue, minVarious;
    std::vector<int> elements;
  };
  // Drawn values run from minValue up to, but not including, kinds. In the second case that leaves
  // 5, 6, 7 and 8 for three digits.
  const std::vector<Case> cases = {
      {"no repeats, 4 of 4: a permutation", false, false, 4, 4, 0, 3, {}},
      {"no repeats with a minimum value", false, false, 9, 3, 5, 3, {}},
      {"repeats, at least three distinct", true, false, 4, 4, 0, 3, {}},
      {"a shuffle of static elements", false, true, 4, 4, 0, 3, {7, 7, 2, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One draw can meet a rule by luck, so each case is drawn forty times. The puzzle is shared
    // between cases, so every setting is written again.
    for (int round = 0; round < 40; ++round) {
      pw->isResetRandom = true;
      pw->isReduplication = c.repeats;
      pw->isElementStatic = c.elementStatic;
      pw->staticElements = c.elements;
      pw->passwordKindsLength = c.kinds;
      pw->passwordLength = c.length;
      pw->minPasswordValue = c.minValue;
      pw->minVarious = c.minVarious;
      Start(true, true);
      std::vector<int> a = pw->Answer();
      ASSERT_EQ(static_cast<int>(a.size()), c.length);
      for (int v : a) {
        // Static elements are used as given: 7 and 9 lie above the 4 kinds, so the range does not
        // apply to them.
        if (!c.elementStatic) {
          EXPECT_GE(v, c.minValue);
          EXPECT_LT(v, c.kinds);
        }
      }
      if (c.elementStatic) {
        // Comparing sorted copies ignores the order but still counts repeats, so both 7s must be
        // in the answer.
        std::vector<int> sorted = a, want = c.elements;
        std::sort(sorted.begin(), sorted.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(sorted, want);
      } else if (!c.repeats) {
        EXPECT_EQ(Distinct(a), c.length);
      } else {
        EXPECT_GE(Distinct(a), c.minVarious);
      }
    }
  }
}

TEST_F(PasswordTest, TheSameSeedDrawsTheSameAnswer) {
  pw->isResetRandom = true;
  random.Seed(99);
  Start(true, true);
  std::vector<int> first = pw->Answer();
  // The first draw moved the generator on, so it needs seeding again to repeat the sequence.
  random.Seed(99);
  Start(true, true);
  EXPECT_EQ(pw->Answer(), first);
}

TEST_F(PasswordTest, AvoidedAnswersAndCustomRejectionsAreDrawnAgain) {
  pw->isResetRandom = true;
  pw->passwordKindsLength = 2;
  pw->passwordLength = 2;
  pw->isReduplication = false;
  // Two values in two places without repeats allow only {0, 1} and {1, 0}. Without the avoid list,
  // twenty rounds would almost certainly produce the forbidden one.
  pw->avoidPasswords = {{{0, 1}}};
  for (int round = 0; round < 20; ++round) {
    Start(true, true);
    EXPECT_EQ(pw->Answer(), (std::vector<int>{1, 0})) << "the only answer left";
  }
  pw->avoidPasswords.clear();
  pw->passwordKindsLength = 4;
  pw->passwordLength = 3;
  // Rejects answers that begin with 0, which about a quarter of plain draws from four values
  // would.
  pw->accept = [](TestPassword& p) { return !p.CheckAnswerFrontZero(); };
  for (int round = 0; round < 30; ++round) {
    Start(true, true);
    EXPECT_NE(pw->Answer()[0], 0);
  }
}

TEST_F(PasswordTest, ImpossibleDrawRulesFallBackToTheFixedAnswer) {
  struct Case {
    const char* name;
    std::function<void(TestPassword&)> setUp;
  };
  const std::vector<Case> cases = {
      {"every answer avoided", [](TestPassword& p) { p.avoidPasswords = {{{0, 1}}, {{1, 0}}}; }},
      {"a custom rule that rejects everything", [](TestPassword& p) { p.accept = [](TestPassword&) { return false; }; }},
      {"more digits than values without repeats", [](TestPassword& p) { p.passwordLength = 3; }},
      {"more distinct values asked than exist",
       [](TestPassword& p) {
         p.isReduplication = true;
         p.minVarious = 3;
       }},
      {"too few static elements",
       [](TestPassword& p) {
         p.isElementStatic = true;
         p.staticElements = {5};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own puzzle and saveId, so no setting or stored value carries over.
    auto* p = MakeObj("Bad")->AddComponent<TestPassword>();
    p->saveId = std::string("Bad.") + c.name;
    p->isResetRandom = true;
    p->passwordKindsLength = 2;
    p->passwordLength = 2;
    p->staticPassword = {1, 1};
    // Applied last, so a case overrides only what it needs of the solvable two-digit setup above.
    c.setUp(*p);
    rt::LogCapture logs;
    gm->isReset = true;
    gm->playMode = GameManager::PlayMode::SpeedRun;
    p->DoInit();  // returns: the draw loops are bounded
    EXPECT_TRUE(logs.Contains(p->saveId)) << "the puzzle is named in the log";
    std::vector<int> a = p->Answer();
    // Only two digits are compared, since one case asks for three places while the fixed answer
    // has two. In the cases without repeats no draw could give {1, 1}, so it must come from the
    // fallback.
    EXPECT_EQ(std::vector<int>(a.begin(), a.begin() + 2), (std::vector<int>{1, 1}));
  }
}

TEST_F(PasswordTest, InputOperations) {
  Start(true, false);
  // With four kinds, 3 is the last value, so adding one returns to 0, while 0 in the next place
  // becomes 1.
  pw->Type({3, 0, 0, 0});
  EXPECT_EQ(pw->PlusSaverOneValue(0), 0) << "wraps at passwordKindsLength";
  EXPECT_EQ(pw->PlusSaverOneValue(1), 1);
  pw->Type({1, 2, 3, 4});
  // Pushing shifts the digits left: the leading 1 drops out and 7 goes in at the end, unchanged
  // although it is above the number of kinds.
  pw->PushPassword(7);
  EXPECT_EQ(pw->Input(), (std::vector<int>{2, 3, 4, 7}));
  // The input is longer than this answer, so only its first two digits are compared.
  EXPECT_TRUE(pw->CheckPasswordCustomAnswer(std::vector<int>{2, 3}));
  EXPECT_FALSE(pw->CheckPasswordCustomAnswer(std::vector<int>{2, 4}));
  EXPECT_FALSE(pw->CheckPassword());
  EXPECT_FALSE(pw->CheckAndSolve());
  pw->Type({3, 1, 0, 2});
  EXPECT_TRUE(pw->CheckAndSolve());
  EXPECT_EQ(pw->solvedWithAnimation + pw->solvedInstantly, 0) << "CheckAndSolve runs no solve action";
  rt::LogCapture logs;
  EXPECT_EQ(pw->PlusSaverOneValue(9), 0);
  EXPECT_TRUE(logs.Contains("Lock"));
}

TEST_F(PasswordTest, ANonOverlappingDefaultInputDiffersFromTheAnswer) {
  Start(true, false);
  for (int round = 0; round < 30; ++round) {
    // The new input is a reordering of the answer's digits {3, 1, 0, 2}, and defaultPassword is
    // kept equal to it.
    pw->SetNotOverlapDefaultInput();
    std::vector<int> in = pw->Input();
    EXPECT_NE(in, pw->Answer());
    std::vector<int> sorted = in;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(pw->defaultPassword, in);
  }
  auto* one = MakeObj("One")->AddComponent<TestPassword>();
  one->saveId = "One";
  one->passwordLength = 1;
  one->staticPassword = {0};
  gm->isReset = true;
  one->DoInit();
  // A single digit has one ordering, the answer itself, so a search for a different one has to
  // give up and leave the input at 0.
  one->SetNotOverlapDefaultInput();  // no permutation differs: returns
  EXPECT_EQ(one->Input(), (std::vector<int>{0}));
}

}  // namespace
