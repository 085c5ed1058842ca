// The code lock's written code (the digits on the blue box's side) shows the
// lock's answer: the fixed code in normal play, each seeded speed-run draw.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../StagePlayTestWorld.h"
#include "engine/core/random.h"
#include "stage/popups/PopEventSampleSafeCode.h"

namespace {

// Reads the lock from two sides: Written turns the pictures on the box back into digits and Answer
// reads the stored code, so a test can compare the two as plain number lists.
class WrittenCodeTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    // InputArrayPassword keeps a pointer to this fixture's own random, so each test can seed the
    // draws. InputArrayPasswordReset takes the pointer back, because it would dangle once the
    // fixture is gone.
    InputArrayPassword::SetDrawRandom(&random);
    rt::GameObject* go = MakeObj("BoxPop");
    lock = go->AddComponent<PopEventSampleSafeCode>();
    lock->saveId = "Box";
    lock->passwordKindsLength = 10;
    lock->passwordLength = 3;
    lock->isResetRandom = true;
    lock->staticPassword = {3, 1, 4};
    lock->defaultPassword = {0, 0, 0};
    for (int d = 0; d < 10; ++d) {
      auto s = std::make_shared<rt::Sprite>();
      // The sprite's address stands for its digit. digitSprites keeps the sprites alive, so no two
      // digits can share an address.
      digit[s.get()] = d;
      lock->digitSprites.push_back(s);
    }
    for (int i = 0; i < 3; ++i) {
      lock->digitRens.push_back(MakeObj("Digit" + std::to_string(i), go)->AddComponent<rt::SpriteRenderer>());
      lock->writtenRens.push_back(MakeObj("Written" + std::to_string(i), go)->AddComponent<rt::SpriteRenderer>());
    }
  }
  void InputArrayPasswordReset() override { InputArrayPassword::SetDrawRandom(nullptr); }
  void Start(bool speedRun) {
    gm->isReset = true;
    gm->playMode = speedRun ? GameManager::PlayMode::SpeedRun : GameManager::PlayMode::Normal;
    lock->DoInit();
  }
  std::vector<int> Written() {
    std::vector<int> v;
    // An empty place reads as -1, which matches no digit from 0 to 9.
    for (auto& r : lock->writtenRens) v.push_back(r->sprite ? digit[r->sprite.get()] : -1);
    return v;
  }
  std::vector<int> Answer() {
    std::vector<int> v;
    for (auto& s : lock->answerSavers) v.push_back(s.GetValue());
    return v;
  }

  rt::Random random;
  std::map<const rt::Sprite*, int> digit;
  PopEventSampleSafeCode* lock = nullptr;
};

TEST_F(WrittenCodeTest, NormalPlayWritesTheFixedCode) {
  Start(false);
  EXPECT_EQ(Written(), (std::vector<int>{3, 1, 4}));
}

TEST_F(WrittenCodeTest, EachSpeedRunDrawIsWrittenAndVaries) {
  std::set<std::vector<int>> codes;
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    random.Seed(seed);
    Start(true);
    EXPECT_EQ(Written(), Answer()) << "seed " << seed;
    codes.insert(Answer());
  }
  // Three places of ten kinds give at most 1000 codes, so 50 draws may collide now and then.
  // Asking for more than 40 different ones leaves room for that and still catches a draw that
  // ignores the seed.
  EXPECT_GT(codes.size(), 40u) << "fresh codes from run to run";
}

TEST_F(WrittenCodeTest, TheCodeIsWrittenInItsOwnHandwritingWhenGivenOne) {
  std::map<const rt::Sprite*, int> hand;
  for (int d = 0; d < 10; ++d) {
    auto s = std::make_shared<rt::Sprite>();
    hand[s.get()] = d;
    lock->writtenSprites.push_back(s);
  }
  Start(false);
  for (size_t i = 0; i < lock->writtenRens.size(); ++i) {
    const rt::Sprite* shown = lock->writtenRens[i]->sprite.get();
    // Must come before the lookup below, since operator[] would add an unknown picture as digit 0.
    ASSERT_TRUE(hand.count(shown)) << "written " << i << " is not handwriting";
    EXPECT_EQ(hand[shown], (std::vector<int>{3, 1, 4})[i]);
  }
  // The buttons keep their own pictures.
  for (auto& r : lock->digitRens) EXPECT_TRUE(digit.count(r->sprite.get()));
}

}  // namespace
