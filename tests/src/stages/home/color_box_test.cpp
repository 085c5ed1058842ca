// The mini room's colour box: buttons step through the colours and wrap, a
// solved box ignores presses, the garments always show the answer (fixed or a
// seeded speed-run draw), a loaded stage shows the saved colours, and data
// that lists fewer colours or garments than the puzzle needs is refused.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../../stage/StagePlayTestWorld.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/touch/ButtonObject.h"
#include "stages/home/ColorBox.h"

namespace {

// A colour box with 4 colours and 3 slots, built in code. Each picture has a name ending in its
// colour number, so a test can read a colour straight from what a renderer shows.
class ColorBoxTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    random.Seed(11);
    // The draw keeps a pointer to this fixture's generator. A test that needs another sequence
    // only reseeds it.
    InputArrayPassword::SetDrawRandom(&random);
    rt::GameObject* go = MakeObj("ColorBoxPop");
    box = go->AddComponent<ColorBox>();
    box->saveId = "MiniColorBox";
    box->passwordKindsLength = 4;
    box->passwordLength = 3;
    box->isResetRandom = true;
    box->isReduplication = true;
    box->minVarious = 1;
    // The middle slot starts on its right colour and the other two do not, so a fresh box in
    // normal play is unsolved.
    box->staticPassword = {2, 0, 3};
    box->defaultPassword = {0, 0, 0};
    for (int c = 0; c < 4; ++c) {
      // Each colour has four pictures: the button raised and pressed, and the garment in the
      // close-up and in the room. Different name stems make a mix-up between them visible.
      ColorBox::ColorBoxButtonInformation info;
      info.upSprite = Sprite("up" + std::to_string(c));
      info.downSprite = Sprite("down" + std::to_string(c));
      info.clothSprite = Sprite("cloth" + std::to_string(c));
      info.groundClothSprite = Sprite("ground" + std::to_string(c));
      box->colorBoxButtonInformations.push_back(info);
    }
    for (int j = 0; j < 3; ++j) {
      rt::GameObject* b = MakeObj("Button" + std::to_string(j), go);
      auto* button = b->AddComponent<ButtonObject>();
      button->myRen = b->AddComponent<rt::SpriteRenderer>();
      box->myButtonObjects.push_back(button);
      box->clothesEventRen.push_back(MakeObj("Cloth" + std::to_string(j), go)->AddComponent<rt::SpriteRenderer>());
      // The room's garments get no parent, as they are not part of the close-up.
      box->clothesGroundRen.push_back(MakeObj("Ground" + std::to_string(j))->AddComponent<rt::SpriteRenderer>());
    }
    rt::GameObject* lid = MakeObj("Lid", go);
    door = lid->AddComponent<CabinetDoor>();
    door->openObject = MakeObj("Open", lid);
    door->closeObject = MakeObj("Closed", lid);
    // The lid saves under its own names, so its open state can be changed apart from the box's
    // solved state.
    door->isOpenSaver.SaveName = "MiniColorBoxLid.IsOpen";
    door->isUnLockSaver.SaveName = "MiniColorBoxLid.IsLock";
    box->lockDoor = door;
  }
  // Drops the pointer to the fixture's generator, which would otherwise outlive it.
  void InputArrayPasswordReset() override { InputArrayPassword::SetDrawRandom(nullptr); }

  // The sprites are empty. They are told apart by address, and the map gives each address its
  // name.
  rt::SpritePtr Sprite(const std::string& name) {
    auto s = std::make_shared<rt::Sprite>();
    names[s.get()] = name;
    return s;
  }
  // A renderer without a picture reads as "none", which cannot be confused with any colour's name.
  std::string Name(const rt::SpritePtr& s) { return s ? names[s.get()] : "none"; }

  // The door starts before the box because a solved box opens its lid during its own start. In the
  // other order the door would put its saved state back afterwards.
  void Start(bool reset, bool speedRun) {
    gm->isReset = reset;
    gm->playMode = speedRun ? GameManager::PlayMode::SpeedRun : GameManager::PlayMode::Normal;
    door->DoInit();
    box->DoInit();
  }
  std::vector<int> Answer() {
    std::vector<int> v;
    for (auto& s : box->answerSavers) v.push_back(s.GetValue());
    return v;
  }
  // The colour each button shows, read from its picture.
  std::vector<std::string> Buttons() {
    std::vector<std::string> v;
    for (auto& b : box->myButtonObjects) v.push_back(Name(b->myRen->sprite));
    return v;
  }
  void Press(int index, int times) {
    for (int i = 0; i < times; ++i) box->ClickButton(index);
  }

  rt::Random random;
  std::map<const rt::Sprite*, std::string> names;
  ColorBox* box = nullptr;
  CabinetDoor* door = nullptr;
};

TEST_F(ColorBoxTest, AButtonStepsThroughEveryColourAndWraps) {
  Start(true, false);
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"up0", "up0", "up0"}));
  std::vector<std::string> seen;
  // Five presses on four colours cover the whole round and one step beyond: 1, 2, 3, 0, 1. The
  // fifth shows that the wrap does not stick at 0.
  for (int i = 0; i < 5; ++i) {
    box->ClickButton(1);
    seen.push_back(Buttons()[1]);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"up1", "up2", "up3", "up0", "up1"}));
  EXPECT_EQ(Name(box->myButtonObjects[1]->downSprite), "down1") << "the pressed picture follows the colour";
  // The key is made of the stage's prefix, the box's save id and the slot. The fallback of -1
  // tells a value that was never saved from colour 0.
  EXPECT_EQ(dm->GetInt("StageSave.Sample.MiniColorBox.1", -1), 1) << "each step is saved";
  // -1 and 3 lie just outside the slots 0 to 2.
  box->ClickButton(-1);
  box->ClickButton(3);
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"up0", "up1", "up0"})) << "out-of-range indexes change nothing";
}

TEST_F(ColorBoxTest, TheRightColoursOpenTheLidAndLaterPressesChangeNothing) {
  Start(true, false);
  // The middle button is moved off its right colour first. Without this, setting the outer two
  // would already solve the box.
  Press(1, 1);
  Press(0, 2);
  Press(2, 3);
  EXPECT_FALSE(box->IsSolved()) << "two of three right";
  // Longer than the lid's delay, so a lid still shut here was really not told to open.
  Seconds(0.5);
  EXPECT_FALSE(door->IsOpen());
  // From colour 1 three more presses give 2, 3 and 0.
  Press(1, 3);  // on round: back to 0, which is the answer
  EXPECT_TRUE(box->IsSolved());
  Seconds(0.5);
  EXPECT_TRUE(door->IsOpen()) << "opened after its short delay";
  std::vector<std::string> before = Buttons();
  Press(0, 1);
  EXPECT_EQ(Buttons(), before);
  // The stored colour is still 2: the refused press changed neither the picture nor the save.
  EXPECT_EQ(dm->GetInt("StageSave.Sample.MiniColorBox.0", -1), 2);
}

TEST_F(ColorBoxTest, TheGarmentsShowTheAnswerInSlotOrder) {
  Start(true, false);
  EXPECT_EQ(Answer(), (std::vector<int>{2, 0, 3}));
  for (size_t j = 0; j < 3; ++j) {
    // The close-up and the room use different picture sets, but both must be picked by the same
    // answer digit.
    EXPECT_EQ(Name(box->clothesEventRen[j]->sprite), "cloth" + std::to_string(Answer()[j]));
    EXPECT_EQ(Name(box->clothesGroundRen[j]->sprite), "ground" + std::to_string(Answer()[j]));
  }
}

// Many seeded speed-run draws: every answer stays in range, the garments
// follow it, the colour counts spread over all colours and slots, and the
// starting buttons are the defaults.
TEST_F(ColorBoxTest, SpeedRunDrawsKeepTheGarmentsMatchingTheAnswer) {
  std::map<int, int> colourCounts;
  std::set<std::vector<int>> answers;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    // The seed is set before the start because the start makes the draw.
    random.Seed(seed);
    Start(true, true);
    std::vector<int> a = Answer();
    ASSERT_EQ(a.size(), 3u);
    answers.insert(a);
    for (size_t j = 0; j < 3; ++j) {
      ASSERT_GE(a[j], 0);
      ASSERT_LT(a[j], 4);
      ++colourCounts[a[j]];
      EXPECT_EQ(Name(box->clothesEventRen[j]->sprite), "cloth" + std::to_string(a[j])) << "seed " << seed;
      EXPECT_EQ(Name(box->clothesGroundRen[j]->sprite), "ground" + std::to_string(a[j])) << "seed " << seed;
    }
    // A draw must change only the answer. Buttons that moved with it would give part of it away or
    // solve it.
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"up0", "up0", "up0"}));
  }
  EXPECT_EQ(colourCounts.size(), 4u) << "every colour is drawn";
  // 200 seeds with 3 slots give 600 draws, about 150 for each of the 4 colours. The limit of 100
  // leaves room for chance, and the fixed seeds make the outcome repeatable.
  for (auto& [colour, count] : colourCounts) EXPECT_GT(count, 100) << "colour " << colour << " (600 draws)";
  // Three slots with 4 colours allow 4 x 4 x 4 = 64 answers, so more than 30 means that a good
  // part of them turns up.
  EXPECT_GT(answers.size(), 30u) << "answers vary from seed to seed";
}

TEST_F(ColorBoxTest, ALoadedStageShowsTheSavedColoursAndAnOpenLid) {
  Start(true, false);
  Press(0, 1);
  Press(2, 2);
  gm->isReset = false;
  // A second start without a reset (the stage loaded again).
  for (auto& b : box->myButtonObjects) b->myRen->sprite = nullptr;
  // The pictures were wiped just before, so the colours 1, 0 and 2 can only come back from the
  // save.
  Start(false, false);
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"up1", "up0", "up2"}));
  EXPECT_FALSE(door->IsOpen());

  // One more step on each outer button takes 1 to 2 and 2 to 3, which completes the answer 2, 0,
  // 3.
  Press(0, 1);
  Press(2, 1);
  ASSERT_TRUE(box->IsSolved());
  Seconds(0.5);
  door->isOpenSaver.SetValue(false);  // only the solved flag should bring it back
  Start(false, false);
  EXPECT_TRUE(door->IsOpen()) << "a solved box opens its lid at once";
  EXPECT_TRUE(door->openObject->ActiveSelf());
}

// One set of list lengths for the box, which still needs 4 colours and 3 slots. The text describes
// the case and also becomes the test's name.
struct ShortData {
  const char* what;
  int colours, buttons, garments;
  bool refused;
};

class ColorBoxDataTest : public ColorBoxTest, public ::testing::WithParamInterface<ShortData> {};

TEST_P(ColorBoxDataTest, ListsShorterThanThePuzzleAreRefusedWithoutAnOutOfRangeRead) {
  const ShortData& d = GetParam();
  // Cuts or extends the lists of a complete box. The six-colour case adds entries without
  // pictures, which is harmless because colours past the fourth are not used.
  box->colorBoxButtonInformations.resize(d.colours);
  box->myButtonObjects.resize(d.buttons);
  box->clothesEventRen.resize(d.garments);
  box->clothesGroundRen.resize(d.garments);
  std::vector<std::string> errors;
  // Collects the error lines. The sink writes into a local list, so the previous one has to be put
  // back before the test ends.
  rt::LogSink previous = rt::SetLogSink([&](rt::LogLevel l, const std::string& s) {
    if (l == rt::LogLevel::Error) errors.push_back(s);
  });
  rt::SetLogQuiet(true);
  // Twenty seeds and five presses per button reach each colour and slot, including those that a
  // short list lacks. A single draw could miss the gap.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    random.Seed(seed);
    Start(true, true);
    for (int j = 0; j < 3; ++j) Press(j, 5);
  }
  rt::SetLogQuiet(false);
  rt::SetLogSink(previous);
  EXPECT_EQ(!errors.empty(), d.refused) << d.what;
  if (d.refused) {
    ASSERT_FALSE(errors.empty());
    // The first error has to name the box by its save id, so the faulty object can be found in the
    // log.
    EXPECT_NE(errors[0].find("MiniColorBox"), std::string::npos) << errors[0];
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorBoxDataTest,
                         ::testing::Values(ShortData{"complete", 4, 3, 3, false}, ShortData{"more colours than used", 6, 3, 3, false},
                                           ShortData{"three colours for four", 3, 3, 3, true},
                                           ShortData{"two buttons for three slots", 4, 2, 3, true},
                                           ShortData{"two garments for three slots", 4, 3, 2, true}),
                         [](const auto& testCase) {
                           // Test names may hold only letters, digits and underscores, so the
                           // spaces in the description are replaced. The cast keeps a negative
                           // char from reaching isalnum, which is undefined for it.
                           std::string n = testCase.param.what;
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
