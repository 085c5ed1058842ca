// The drink machine: one drink a press, each only once, the first unsolved of
// two with one code first; the drop holds the input lock and gives the drink at
// once; the price-tag dots take the buttons' colours; seeded speed-run codes
// are fresh draws of distinct values that skip the taped-over button and the
// pour button, ending on the fixed pour value.
#include <gtest/gtest.h>

#include <set>

#include "../../stage/StagePlayTestWorld.h"
#include "ClubNotices.h"
#include "core/PoolingManagerBase.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "stage/hints/HintInformation.h"
#include "stages/club/ClubVendingMachine.h"
#include "stages/club/StageClub.h"

namespace {

class VendingTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    rt::GameObject* go = MakeObj("VendingMachine");
    machine = go->AddComponent<PopEventVendingMachine>();
    machine->saveId = "VendingMachine";
    machine->passwordLength = 4;
    machine->passwordKindsLength = 8;
    machine->staticPassword = {0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
      auto* b = MakeObj("Button" + std::to_string(i), go)->AddComponent<PopEventVendingMachineButton>();
      b->myColor = rt::Color{i / 8.0f, 0.5f, 1 - i / 8.0f, 1};
      machine->buttons.emplace_back(b);
    }
    AddDrink("Soda", {0, 4, 2, 7}, Kind(0));
    AddDrink("CoconutMilk", {5, 1, 6, 7}, Kind(1));
  }
  void AddDrink(const std::string& id, std::vector<int> code, ItemInformation* item) {
    PopEventVendingMachine::AnswerInformation a;
    a.drinkId = id;
    a.staticAnswerValues = code;
    a.myItem = item;
    a.targetDrinkTrf = MakeObj(id + "Can", machine->gameObject());
    a.drinkRen = a.targetDrinkTrf->AddComponent<rt::SpriteRenderer>();
    a.myDirnkObj.eventObj = a.targetDrinkTrf;
    a.myDirnkObj.fieldObj = MakeObj(id + "Field");
    for (size_t i = 0; i < code.size(); ++i) {
      a.hintRens.emplace_back(MakeObj(id + "Dot" + std::to_string(i), machine->gameObject())->AddComponent<rt::SpriteRenderer>());
      a.fieldHintRens.emplace_back(MakeObj(id + "FieldDot" + std::to_string(i))->AddComponent<rt::SpriteRenderer>());
    }
    machine->answerInformations.push_back(a);
  }
  void Start(bool fresh, bool speedRun) {
    gm->isReset = fresh;
    gm->playMode = speedRun ? GameManager::PlayMode::SpeedRun : GameManager::PlayMode::Normal;
    for (auto& a : machine->answerInformations)
      if (a.targetDrinkTrf) a.targetDrinkTrf->transform.SetLocalPosition({0, 0, 0});
    machine->DoInit();
    gm->isReset = false;
  }
  void Press(const std::vector<int>& presses) {
    for (int p : presses) {
      machine->buttons[static_cast<size_t>(p)]->ClickThis();
      for (int f = 0; f < 600 && machine->IsDropping(); ++f) Frame();
      if (dialogue->isDialogueOn) dialogue->DialogueOff();
    }
  }
  std::vector<int> Code(size_t drink) {
    std::vector<int> out;
    for (auto& s : machine->answerInformations[drink].answerSavers) out.push_back(s.GetValue());
    return out;
  }
  int Count(ItemInformation* kind) {
    int n = 0;
    for (int i = 0; i < items->ItemCount(); ++i)
      if (items->GetHaveItemInformation(i)->myItemNumber == kind->myTemplateIndex) ++n;
    return n;
  }
  PopEventVendingMachine* machine = nullptr;
};

TEST_F(VendingTest, EachDrinkDropsOnceForItsCodeAmongOtherPresses) {
  Start(true, false);
  EXPECT_EQ(Code(0), (std::vector<int>{0, 4, 2, 7}));
  Press({3, 3, 0, 4, 2});  // not ended on the pour button yet
  EXPECT_EQ(Count(Kind(0)), 0);
  Press({7});
  EXPECT_EQ(Count(Kind(0)), 1);
  EXPECT_FALSE(machine->answerInformations[0].myDirnkObj.fieldObj->ActiveSelf());
  EXPECT_TRUE(machine->answerInformations[1].myDirnkObj.fieldObj->ActiveSelf());
  Press({0, 4, 2, 7});  // served already
  EXPECT_EQ(Count(Kind(0)), 1);
  Press({5, 1, 6, 7});
  EXPECT_EQ(Count(Kind(1)), 1);
  EXPECT_FALSE(ui->allLockReason.IsLock());
  // Kept across a reload; a fresh start puts both back.
  Start(false, false);
  EXPECT_FALSE(machine->answerInformations[0].myDirnkObj.fieldObj->ActiveSelf());
  Start(true, false);
  EXPECT_TRUE(machine->answerInformations[0].myDirnkObj.fieldObj->ActiveSelf());
}

TEST_F(VendingTest, EveryPressClicksAlsoOnceBothDrinksAreOut) {
  Start(true, false);
  int before = Starts(sm->tapClip);
  for (int p : {3, 0, 4}) {
    Press({p});
    Seconds(0.3);  // a repeat of one clip is muted within a short window
  }
  EXPECT_EQ(Starts(sm->tapClip), before + 3);
  Press({2, 7, 5, 1, 6, 7});
  ASSERT_EQ(Count(Kind(0)) + Count(Kind(1)), 2);
  before = Starts(sm->tapClip);
  Seconds(0.3);
  Press({0});
  EXPECT_EQ(Starts(sm->tapClip), before + 1);
}

TEST_F(VendingTest, TwoDrinksOfOneCodeComeOutOneAPressInOrder) {
  machine->answerInformations[1].staticAnswerValues = {0, 4, 2, 7};
  Start(true, false);
  for (int p : {0, 4, 2, 7}) machine->buttons[static_cast<size_t>(p)]->ClickThis();
  EXPECT_TRUE(ui->allLockReason.IsLock());  // "DrinkDropLock" while it falls
  EXPECT_EQ(Count(Kind(0)), 1);             // in the bag at once
  EXPECT_EQ(Count(Kind(1)), 0);
  for (int f = 0; f < 600 && machine->IsDropping(); ++f) Frame();
  EXPECT_FALSE(ui->allLockReason.IsLock());
  EXPECT_NEAR(machine->answerInformations[0].targetDrinkTrf->transform.LocalPosition().y, -61, 0.01);
  if (dialogue->isDialogueOn) dialogue->DialogueOff();
  Press({0, 4, 2, 7});
  EXPECT_EQ(Count(Kind(1)), 1);
}

TEST_F(VendingTest, ThePriceTagDotsTakeTheColoursOfTheCodesButtons) {
  Start(true, false);
  for (size_t d = 0; d < 2; ++d) {
    std::vector<int> code = Code(d);
    for (size_t i = 0; i < code.size(); ++i) {
      rt::Color want = machine->buttons[static_cast<size_t>(code[i])]->myColor;
      EXPECT_EQ(machine->answerInformations[d].hintRens[i]->color, want);
      EXPECT_EQ(machine->answerInformations[d].fieldHintRens[i]->color, want);
    }
  }
}

TEST_F(VendingTest, SeededSpeedRunCodesAreFreshDistinctAndEndOnThePourButton) {
  std::set<std::vector<int>> seen;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    rt::Random::Global().Seed(seed);
    Start(true, true);
    for (size_t d = 0; d < 2; ++d) {
      std::vector<int> code = Code(d);
      ASSERT_EQ(code.size(), 4u);
      EXPECT_EQ(code[3], 7) << "seed " << seed;
      std::set<int> first(code.begin(), code.begin() + 3);
      EXPECT_EQ(first.size(), 3u) << "seed " << seed;
      for (int v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 6);
        EXPECT_NE(v, 3) << "seed " << seed;
      }
      seen.insert(code);
    }
    Press(Code(0));  // the drawn code works
    EXPECT_TRUE(machine->answerInformations[0].isSolve.GetValue()) << "seed " << seed;
  }
  EXPECT_GT(seen.size(), 20u);  // fresh draws, not one fallback
  // Normal play keeps the fixed codes whatever the seed.
  Start(true, false);
  EXPECT_EQ(Code(1), (std::vector<int>{5, 1, 6, 7}));
}

TEST_F(VendingTest, TheMachineNeverMarksItsOwnCodeSolved) {
  Start(true, false);
  machine->SolveAction(true);
  EXPECT_FALSE(machine->IsSolved());
  Press({0, 4, 2, 7, 5, 1, 6, 7});
  EXPECT_FALSE(machine->IsSolved());
}

}  // namespace

namespace {

// The drink machine's hint passes only once both drinks have dropped, and a
// fresh start takes that back.
TEST_F(VendingTest, HintPassesOnlyWhenEveryDrinkDropped) {
  using Trigger = HintInformation::HintTriggerInformation;
  PopEventVendingMachine* m = machine;
  auto passed = [m] {
    Trigger t;
    t.myTriggerType = HintTriggerType::Custom;
    t.customHintTriggerListeners.Add([m](Trigger&) { m->CheckAllDrinksServed(); });
    return t.CheckTriggerOn();
  };
  Start(true, false);
  EXPECT_FALSE(passed());
  Press({5, 1, 6, 7});
  EXPECT_FALSE(passed()) << "one drink out of two";
  Press({0, 4, 2, 7});
  EXPECT_TRUE(passed());
  Start(false, false);
  EXPECT_TRUE(passed()) << "kept across a reload";
  Start(true, false);
  EXPECT_FALSE(passed());
}

// A whole code's worth of presses that serves nothing says so (with the error
// sound); a press that serves a drink starts the count afresh.
TEST_F(VendingTest, AFullWrongCodeSaysNothingCameOut) {
  StageClub* club = MakeObj("StageClub")->AddComponent<StageClub>();
  PoolingManagerBase* notices = MakeClubNotices(club)->popUpTextPoolManager.Get();
  machine->nothingText = rt::LocalizedString("LocaleTable", "club_vendingNothing");
  Start(true, false);
  struct Step {
    std::vector<int> presses;
    int errors;  // errors so far
  };
  for (const Step& st : {Step{{3, 3, 3}, 0}, Step{{3}, 1}, Step{{0, 4, 2, 7}, 1}, Step{{6, 6, 6}, 1}, Step{{6}, 2}}) {
    Press(st.presses);
    EXPECT_EQ(Starts(sm->errorClip), st.errors) << st.presses.size() << " presses";
    EXPECT_EQ(static_cast<int>(notices->popList.size()), st.errors);
  }
  EXPECT_EQ(Count(Kind(0)), 1);
}

// A press shows on the button itself (it dips and darkens, then springs back
// to where and how it was), also when pressed again mid-spring.
TEST_F(VendingTest, APressedButtonDipsAndDarkensThenComesBack) {
  rt::GameObject* g = machine->buttons[2]->gameObject();
  auto* ren = g->AddComponent<rt::SpriteRenderer>();
  ren->color = rt::Color{0.9f, 0.4f, 0.3f, 1};
  g->transform.SetLocalPosition({5, 7, 0});
  machine->buttons[2]->ClickThis();
  EXPECT_LT(g->transform.LocalPosition().y, 7 - 1);
  EXPECT_LT(ren->color.r, 0.9f * 0.7f);
  Seconds(0.05);
  machine->buttons[2]->ClickThis();  // again before it is back up
  EXPECT_LT(g->transform.LocalPosition().y, 7 - 1);
  Seconds(0.5);
  EXPECT_NEAR(g->transform.LocalPosition().y, 7, 1e-4);
  EXPECT_NEAR(g->transform.LocalPosition().x, 5, 1e-4);
  EXPECT_NEAR(ren->color.r, 0.9f, 1e-4);
  EXPECT_NEAR(ren->color.g, 0.4f, 1e-4);
  EXPECT_NEAR(ren->color.b, 0.3f, 1e-4);
}

}  // namespace
