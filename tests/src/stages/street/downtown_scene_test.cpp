// The downtown street as authored: normal play gives the fixed answers the
// clues show, and a speed-run start draws every lock afresh (seeded) with the
// clues following: the LED preset and its dots, the cones and their chalk
// crosses, the lantern colours, the clock inside its fields with PM kept.
// Every hint page has its own picture; the suit hint's pages of notes already
// taken are left out.
// The pigeon carries the red letter in its beak until the feeding, lets it
// fall to the pavement, and never shows it again, after a reload too.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "../../stage/StagePlayTestWorld.h"
#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/render/lighting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/loader.h"
#include "stage/hints/HintInformation.h"
#include "stage/items/ItemManager.h"
#include "stages/street/DowntownBird.h"
#include "stages/street/DowntownBirdStep.h"
#include "stages/street/DowntownPopEventClock.h"
#include "stages/street/DowntownRedConePuzzle.h"
#include "stages/street/PopEventDowntownManhole.h"
#include "stages/street/PopEventTrafficLight.h"
#include "stages/street/StageStoreGetMoney.h"

namespace {

class DowntownSceneTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->nowStageId = "Downtown";
    rt::GameObject* root = LoadStageScene("StageDowntown");
    ASSERT_NE(root, nullptr);
    led = One<PopEventTrafficLight>(root);
    cones = One<DowntownRedConePuzzle>(root);
    manhole = One<PopEventDowntownManhole>(root);
    clock = One<DowntownPopEventClock>(root);
    ASSERT_TRUE(led && cones && manhole && clock);
  }
  void TearDown() override {
    InputArrayPassword::SetDrawRandom(nullptr);
    StagePlayTestWorld::TearDown();
  }
  // A fresh start of the four locks in the given mode.
  void FreshStart(bool speedRun) {
    gm->playMode = speedRun ? GameManager::PlayMode::SpeedRun : GameManager::PlayMode::Normal;
    gm->isReset = true;
    for (InputArrayPassword* p : std::initializer_list<InputArrayPassword*>{led, cones, manhole, clock}) p->DoInit();
    gm->isReset = false;
  }
  static std::vector<int> Answer(InputArrayPassword* p) {
    std::vector<int> a;
    for (auto& s : p->answerSavers) a.push_back(s.GetValue());
    return a;
  }
  // The LED dots (street and close-up) read green exactly where the answer is 1.
  void ExpectDotsShow(const std::vector<int>& answer, const std::string& where) {
    for (auto* dots : {&led->hintRens, &led->hintFieldRens}) {
      ASSERT_EQ(dots->size(), 16u);
      for (size_t i = 0; i < 16; ++i) {
        rt::Color want = answer[i] == 1 ? led->cColor : led->dColor;
        rt::Color got = (*dots)[i]->color;
        EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b) << where << " dot " << i;
      }
    }
    EXPECT_GT(led->cColor.g, led->cColor.r) << "a dot to light shows green";
  }
  void ExpectCrossesShow(const std::vector<int>& answer, const std::string& where) {
    for (size_t i = 0; i < 3; ++i) {
      const auto* row = cones->Row(answer[i]);
      ASSERT_NE(row, nullptr) << where;
      EXPECT_FLOAT_EQ(cones->fieldHintTrfs[i]->transform.LocalPosition().y, row->hintYFieldPosition) << where << " cross " << i;
      EXPECT_FLOAT_EQ(cones->hintTrfs[i]->transform.LocalPosition().y, row->hintYPosition) << where << " marker " << i;
    }
  }
  void ExpectLanternsShow(const std::vector<int>& answer, const std::string& where) {
    ASSERT_EQ(manhole->downtownLights.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      const auto& row = manhole->passwordInformations[answer[i]];
      EXPECT_EQ(manhole->downtownLights[i].lightRen->sprite, row.lightSprite) << where << " lantern " << i;
      // At night each lantern shines in its own colour, so the code reads in the dark too.
      rt::Light2D* light = manhole->downtownLights[i].lightSprite.Get();
      ASSERT_NE(light, nullptr) << where << " lantern " << i;
      rt::Color c = light->GetColor();
      EXPECT_TRUE(c.r == row.lightColor.r && c.g == row.lightColor.g && c.b == row.lightColor.b) << where << " lantern " << i;
    }
    std::set<std::tuple<float, float, float>> rows;
    for (const auto& row : manhole->passwordInformations) rows.insert({row.lightColor.r, row.lightColor.g, row.lightColor.b});
    EXPECT_EQ(rows.size(), manhole->passwordInformations.size()) << "every colour lights differently";
  }

  PopEventTrafficLight* led = nullptr;
  DowntownRedConePuzzle* cones = nullptr;
  PopEventDowntownManhole* manhole = nullptr;
  DowntownPopEventClock* clock = nullptr;
};

TEST_F(DowntownSceneTest, NormalPlayGivesTheFixedAnswersAndTheCluesShowThem) {
  FreshStart(false);
  const std::vector<int> walk{0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0};
  EXPECT_EQ(Answer(led), walk);
  ExpectDotsShow(walk, "normal");
  EXPECT_EQ(Answer(cones), (std::vector<int>{2, 1, 3}));
  ExpectCrossesShow({2, 1, 3}, "normal");
  EXPECT_EQ(Answer(manhole), (std::vector<int>{2, 0, 3, 1}));
  ExpectLanternsShow({2, 0, 3, 1}, "normal");
  EXPECT_EQ(Answer(clock), (std::vector<int>{1, 9, 3}));
  // The starts the chart counts taps from.
  for (auto& s : led->passwordSavers) EXPECT_EQ(s.GetValue(), 0);
  std::vector<int> coneStart, clockStart;
  for (auto& s : cones->passwordSavers) coneStart.push_back(s.GetValue());
  for (auto& s : clock->passwordSavers) clockStart.push_back(s.GetValue());
  EXPECT_EQ(coneStart, (std::vector<int>{0, 3, 1}));
  EXPECT_EQ(clockStart, (std::vector<int>{1, 3, 2}));
}

TEST_F(DowntownSceneTest, SpeedRunDrawsEveryLockAfreshAndTheCluesFollow) {
  rt::Random random;
  InputArrayPassword::SetDrawRandom(&random);
  std::set<std::vector<int>> leds, coneDraws, manholes, clocks;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    random.Seed(seed);
    FreshStart(true);
    std::string where = "seed " + std::to_string(seed);
    // LED: one of the four presets, by the saved index; the dots show it.
    int index = led->targetAnswerIndex.GetValue();
    ASSERT_TRUE(index >= 0 && index < 4) << where;
    const auto& preset = led->trafficLightAnswers[static_cast<size_t>(index)].answerArray;
    EXPECT_EQ(Answer(led), preset) << where;
    ExpectDotsShow(preset, where);
    leds.insert(preset);
    // Cones: each a row of the table, never the start; the crosses follow.
    std::vector<int> c = Answer(cones);
    for (int r : c) EXPECT_TRUE(r >= 0 && r < 4) << where;
    EXPECT_NE(c, (std::vector<int>{0, 3, 1})) << where;
    ExpectCrossesShow(c, where);
    coneDraws.insert(c);
    // Manhole: four of the four colours, at least three different; the lanterns show them.
    std::vector<int> m = Answer(manhole);
    for (int d : m) EXPECT_TRUE(d >= 0 && d < 4) << where;
    EXPECT_GE(std::set<int>(m.begin(), m.end()).size(), 3u) << where;
    ExpectLanternsShow(m, where);
    manholes.insert(m);
    // Clock: PM kept, hour and minute inside their fields, never the start time.
    std::vector<int> k = Answer(clock);
    EXPECT_EQ(k[0], 1) << where;
    EXPECT_TRUE(k[1] >= 0 && k[1] < 12) << where;
    EXPECT_TRUE(k[2] >= 0 && k[2] < 6) << where;
    EXPECT_NE(k, (std::vector<int>{1, 3, 2})) << where;
    clocks.insert(k);
  }
  // Fresh draws, not one fallback answer over and over.
  EXPECT_GE(leds.size(), 3u);
  EXPECT_GE(coneDraws.size(), 10u);
  EXPECT_GE(manholes.size(), 10u);
  EXPECT_GE(clocks.size(), 10u);
}

TEST_F(DowntownSceneTest, ThePigeonLetsTheLetterFallAndNeverCarriesItAgain) {
  rt::GameObject* root = rt::World::Get().FindByPath("StageDowntown");
  DowntownBirdStep* step = One<DowntownBirdStep>(root);
  ASSERT_NE(step, nullptr);
  DowntownBird* bird = step->downtownBird.Get();
  ASSERT_TRUE(bird && bird->myAnim && step->letterFallTrf && step->redLetterOnOffer);
  rt::Animator* birdAnim = bird->myAnim.Get();
  auto carries = [&] { return birdAnim->CurrentSprite().find("letter") != std::string::npos; };
  gm->isReset = true;
  step->DoInit();
  gm->isReset = false;
  Frames(2);
  EXPECT_TRUE(carries()) << "on the wire: " << birdAnim->CurrentSprite();
  EXPECT_FALSE(step->redLetterOnOffer->ActiveSelf());

  // Tapped without food: only its line; the letter stays in the beak.
  step->StartEventAction();
  Frames(2);
  EXPECT_TRUE(carries());
  EXPECT_FALSE(step->isFoodOnSaver.GetValue());
  ui->ClearAllLockReasons();

  items->AddItemToHero(step->birdFoodItem.Get(), true);
  items->SetEquipIndex(items->ItemCount() - 1, true, true);
  step->StartEventAction();
  EXPECT_TRUE(step->isFoodOnSaver.GetValue());
  // It flies with the letter, drops it, and the envelope falls to the pavement.
  bool flewWithIt = false, fell = false;
  float fallStartHeight = 0;
  double t = 0;
  for (; t < 10 && !step->letterFallTrf->ActiveSelf(); t += 1.0 / 60) {
    Frames(1);
    if (birdAnim->CurrentStateName() == "Fly") flewWithIt = flewWithIt || carries();
  }
  ASSERT_TRUE(step->letterFallTrf->ActiveSelf()) << "the letter never left the beak";
  EXPECT_TRUE(flewWithIt);
  Frames(1);
  EXPECT_FALSE(carries()) << "the dropped letter is out of the beak: " << birdAnim->CurrentSprite();
  fallStartHeight = step->letterFallHeightTrf->transform.LocalPosition().y;
  EXPECT_GT(fallStartHeight, 20) << "it falls from the flying bird's height";
  EXPECT_FALSE(step->redLetterOnOffer->ActiveSelf()) << "not on the pavement before it lands";
  for (int f = 0; f < 60 && step->letterFallTrf->ActiveSelf(); ++f) {
    Frames(1);
    fell = true;
    EXPECT_LE(step->letterFallHeightTrf->transform.LocalPosition().y, fallStartHeight);
  }
  EXPECT_TRUE(fell);
  EXPECT_FALSE(step->letterFallTrf->ActiveSelf());
  EXPECT_TRUE(step->redLetterOnOffer->ActiveSelf()) << "landed: the letter lies on the pavement";
  rt::Vec3 landed = step->letterFallTrf->transform.Position(), rest = step->redLetterOnOffer->transform.Position();
  EXPECT_NEAR(landed.x, rest.x, 0.5);
  EXPECT_NEAR(landed.y, rest.y, 0.5);
  // Landing, walking and eating: never the letter again.
  for (int f = 0; f < 8 * 60; ++f) {
    Frames(1);
    ASSERT_FALSE(carries()) << "frame " << f << ": " << birdAnim->CurrentStateName();
  }
  EXPECT_FALSE(ui->allLockReason.strings.count(step->lockStr)) << "the feeding lock is let go";

  // A reload after the feeding: the bird eats on the pavement, letter-less.
  step->DoInit();
  for (int f = 0; f < 3 * 60; ++f) {
    Frames(1);
    ASSERT_FALSE(carries()) << "after a reload, frame " << f << ": " << birdAnim->CurrentStateName();
  }
  EXPECT_FLOAT_EQ(birdAnim->GetFloat(bird->letterOnStr), 0);
  EXPECT_TRUE(step->redLetterOnOffer->ActiveSelf());
}

TEST_F(DowntownSceneTest, EveryHintPageHasItsPicture) {
  rt::GameObject* root = rt::World::Get().FindByPath("StageDowntown");
  std::vector<HintInformation*> hints;
  std::function<void(rt::GameObject*)> walk = [&](rt::GameObject* g) {
    for (HintInformation* h : g->GetComponents<HintInformation>()) hints.push_back(h);
    for (rt::GameObject* ch : g->Children()) walk(ch);
  };
  walk(root);
  ASSERT_FALSE(hints.empty());
  std::set<std::string> names;
  for (HintInformation* h : hints)
    for (size_t i = 0; i < h->hintPageInformations.size(); ++i) {
      const auto& sprite = h->hintPageInformations[i].hintSprite;
      ASSERT_TRUE(sprite && sprite->texture && !sprite->placeholder) << "hint " << h->myHintNum << " page " << i << " has no picture";
      EXPECT_TRUE(names.insert(sprite->name).second) << "hint " << h->myHintNum << " page " << i << " repeats " << sprite->name;
    }
}

// The suit hint's first three pages show where the three bank notes lie; a
// note already taken drops its page, so the window opens on the first note
// still to find, and on the shop girl once all three are in the purse.
TEST_F(DowntownSceneTest, TheSuitHintOpensOnTheFirstNoteStillToFind) {
  HintInformation* suit = nullptr;
  for (HintInformation* h : rt::World::Get().FindAllOfType<HintInformation>(true))
    if (h->HintName() == "Hint_BuySuit") suit = h;
  ASSERT_NE(suit, nullptr);
  ASSERT_EQ(suit->hintPageInformations.size(), 4u);
  std::map<std::string, StageStoreGetMoney*> notes;
  for (StageStoreGetMoney* m : rt::World::Get().FindAllOfType<StageStoreGetMoney>(true))
    notes[m->gotMoneySaver.SaveName] = m;
  const std::vector<std::string> order = {"DowntownMoneyCoat.isGot", "DowntownMoneyManhole.isGot",
                                          "DowntownMoneyMailbox.isGot"};
  for (const std::string& n : order) ASSERT_TRUE(notes.count(n)) << n;
  struct Case {
    std::vector<int> taken;  // indexes into order
    int firstPage;
  };
  const Case cases[] = {{{}, 0}, {{0}, 1}, {{0, 1}, 2}, {{1, 2}, 0}, {{0, 2}, 1}, {{0, 1, 2}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.taken));
    for (const std::string& n : order) notes[n]->gotMoneySaver.SetValue(false);
    for (int i : c.taken) notes[order[static_cast<size_t>(i)]]->gotMoneySaver.SetValue(true);
    EXPECT_EQ(suit->FirstPageNotDone(), c.firstPage);
  }
}

}  // namespace
