// Serving at the bar: what each glass does with each drink (right: cleared
// before the pour, key shown, guest gone; wrong or failed: consumed, guest
// stays), the shaker reset each serve brings (and the disabled reset after the
// last right one), the pour's length, the camera back before the lock lifts,
// what a tap without a drink says and the hint check.
#include <gtest/gtest.h>

#include "ClubBarTestWorld.h"
#include "stage/hints/HintInformation.h"

namespace {

class ServingTest : public ClubBarTestWorld {
 protected:
  void SetUp() override {
    ClubBarTestWorld::SetUp();
    glassKiwi = MakeGlass("Kiwi", kiwiDrink, {198, 0});
    glassPine = MakeGlass("Pine", pineDrink, {234, 0});
    StartBar(true);
    cam->Rig()->transform.SetPosition({180, 0, 0});
  }
  // Serves the held drink and lets the whole sequence run; false when the lock never lifted.
  bool ServeAndWait(ClubDrinkGlass* g) {
    g->StartEventAction();
    for (int f = 0; f < 60 * 30; ++f) {
      Frame();
      if (!g->IsServing()) return !AnyBarLock();
    }
    return false;
  }
  ClubDrinkGlass* glassKiwi = nullptr;
  ClubDrinkGlass* glassPine = nullptr;
};

TEST_F(ServingTest, EachGlassTakesEveryDrinkButClearsOnlyOnItsOwn) {
  struct Case {
    const char* glass;
    const char* drink;
    bool clears;
  };
  const Case cases[] = {{"kiwi", "kiwi", true},  {"kiwi", "pine", false}, {"kiwi", "fail", false},
                        {"pine", "pine", true},  {"pine", "kiwi", false}, {"pine", "fail", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.glass) + " given " + c.drink);
    StartBar(true);
    while (items->ItemCount() > 0) items->RemoveItem(0);
    ClubDrinkGlass* g = std::string(c.glass) == "kiwi" ? glassKiwi : glassPine;
    ItemInformation* d = std::string(c.drink) == "kiwi" ? kiwiDrink : std::string(c.drink) == "pine" ? pineDrink : failDrink;
    Hold(d);
    g->StartEventAction();
    EXPECT_EQ(Count(d), 0);  // consumed at the tap
    EXPECT_EQ(g->isClearSaver.GetValue(), c.clears);  // saved before the pour plays
    EXPECT_TRUE(g->IsServing());
    EXPECT_FALSE(shaker->fieldShakerObj->ActiveSelf());  // the shaker was reset and is off the bar
    for (int f = 0; f < 60 * 30 && g->IsServing(); ++f) {
      Frame();
      if (!g->IsServing()) break;
      EXPECT_TRUE(ui->allLockReason.IsLock());
    }
    EXPECT_FALSE(AnyBarLock());
    EXPECT_EQ(cam->targetZoomValue, 1.0f);
    EXPECT_EQ(cam->Rig()->transform.Position(), (rt::Vec3{180, 0, 0}));
    EXPECT_EQ(g->clearKeyOnOffer->ActiveSelf(), c.clears);
    EXPECT_EQ(g->clubDrinker->gameObject()->ActiveSelf(), !c.clears);
    EXPECT_EQ(g->glassRen->gameObject()->ActiveSelf(), !c.clears);
    EXPECT_EQ(g->myTouchCol->Enabled(), !c.clears);
    EXPECT_FALSE(g->clubDrinker->waterBoom->ActiveSelf());
    EXPECT_TRUE(shaker->fieldShakerObj->ActiveSelf());  // one glass is still waiting
  }
}

TEST_F(ServingTest, AServeResetsTheShakerKeepsTheOtherGoodDrinksAndPoursAStrangeOneAway) {
  items->AddItemToHero(failDrink, true);
  items->AddItemToHero(pineDrink, true);
  shaker->shakerTakeSaver.SetValue(true);
  Hold(kiwiDrink);
  ASSERT_TRUE(ServeAndWait(glassPine));
  EXPECT_EQ(Count(kiwiDrink), 0);  // the served one is drunk
  EXPECT_EQ(Count(pineDrink), 1);  // the others stay the player's
  EXPECT_EQ(Count(failDrink), 0);  // nobody wants it: the reset pours it away
  EXPECT_FALSE(shaker->shakerTakeSaver.GetValue());
  EXPECT_FALSE(glassPine->isClearSaver.GetValue());
}

TEST_F(ServingTest, TheLastRightDrinkDisablesTheResetAndLeavesTheShakerOff) {
  Hold(kiwiDrink);
  ASSERT_TRUE(ServeAndWait(glassKiwi));
  EXPECT_TRUE(shaker->popEventResetButton->isActive);
  EXPECT_TRUE(shaker->fieldShakerObj->ActiveSelf());
  items->AddItemToHero(failDrink, true);
  items->AddItemToHero(failDrink, true);
  // The shaker stands on the bar (a reset brought it back after the shake).
  ASSERT_TRUE(shaker->fieldShakerObj->ActiveSelf());
  Hold(pineDrink);
  ASSERT_TRUE(ServeAndWait(glassPine));
  EXPECT_TRUE(club->CheckClearAll());
  EXPECT_FALSE(shaker->popEventResetButton->isActive);
  EXPECT_FALSE(shaker->fieldShakerObj->ActiveSelf());
  EXPECT_FALSE(shaker->shakerObj->ActiveSelf());
  // No reset runs any more, so the finishing serve pours every strange drink
  // away: nothing else could take them, and they held bag slots for good.
  EXPECT_EQ(Count(failDrink), 0);
  // A reload keeps it so.
  StartBar(false);
  EXPECT_FALSE(shaker->popEventResetButton->isActive);
  EXPECT_FALSE(shaker->fieldShakerObj->ActiveSelf());
  EXPECT_TRUE(glassKiwi->clearKeyOnOffer->ActiveSelf());
  EXPECT_FALSE(glassPine->clubDrinker->gameObject()->ActiveSelf());
}

TEST_F(ServingTest, ThePourShowsEachFillPictureOnItsTime) {
  Hold(failDrink);
  glassKiwi->StartEventAction();
  const auto& fills = club->drinkInformations[0].fillSprites;
  // The shaker tilts for 0.3 s; picture i shows 0.5 + 0.1 i after the one before.
  double elapsed = 0, at = 0.3;
  for (size_t i = 0; i < fills.size(); ++i) {
    at += 0.5 + 0.1 * static_cast<double>(i);
    Seconds(at - 0.05 - elapsed);
    EXPECT_NE(glassKiwi->glassRen->sprite, fills[i]) << "early " << i;
    Seconds(0.1);
    elapsed = at + 0.05;
    EXPECT_EQ(glassKiwi->glassRen->sprite, fills[i]) << i;
  }
  EXPECT_NEAR(at - 0.3, 0.5 * 5 + 0.05 * 5 * 4, 1e-9);
  Seconds(0.6);
  EXPECT_TRUE(glassKiwi->waterFallAnim->gameObject()->ActiveSelf());  // 0.7 s after the last picture
  Seconds(0.2);
  EXPECT_FALSE(glassKiwi->waterFallAnim->gameObject()->ActiveSelf());
}

TEST_F(ServingTest, NoDrinkHeldGivesTheGlassLineAndNothingElse) {
  for (ItemInformation* held : {static_cast<ItemInformation*>(nullptr), kiwi, Kind(0)}) {
    if (held) Hold(held);
    else HoldNothing();
    glassKiwi->StartEventAction();
    EXPECT_TRUE(dialogue->isDialogueOn);
    EXPECT_FALSE(glassKiwi->IsServing());
    EXPECT_FALSE(ui->allLockReason.IsLock());
    if (held) {
      EXPECT_EQ(Count(held), 1);
    }
    dialogue->DialogueOff();
  }
}

// A wrong drink spat out is followed by the guest's line on what his drink
// lacks, once the lock is off and the room faded back in; a right one says
// only the cleared line, and a glass without the line stays silent.
TEST_F(ServingTest, AMissIsFollowedByTheGuestsLineOnWhatItLacks) {
  struct Case {
    const char* drink;
    bool failLine;
    const char* says;  // "" for no line at all
  };
  const Case cases[] = {{"fail", true, "lacks"}, {"pine", true, "lacks"}, {"kiwi", true, "cleared"}, {"fail", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.drink) + (c.failLine ? " with the line" : " without it"));
    StartBar(true);
    while (items->ItemCount() > 0) items->RemoveItem(0);
    glassKiwi->failDialogue = c.failLine ? Lines({"lacks"}) : DialogueSet2();
    glassKiwi->clearDialogue = Lines({"cleared"});
    ItemInformation* d = std::string(c.drink) == "kiwi" ? kiwiDrink : std::string(c.drink) == "pine" ? pineDrink : failDrink;
    Hold(d);
    ASSERT_TRUE(ServeAndWait(glassKiwi));
    EXPECT_FALSE(dialogue->isDialogueOn);  // not while the room is still dark
    for (int f = 0; f < 60 && !dialogue->isDialogueOn; ++f) Frame();
    if (*c.says) {
      ASSERT_TRUE(dialogue->isDialogueOn);
      EXPECT_EQ(dialogue->nowDialogueSet.dialougePieces.at(0).locale_str.entry, c.says);
    } else {
      EXPECT_FALSE(dialogue->isDialogueOn);
    }
    while (dialogue->isDialogueOn) dialogue->DialogueOff();
  }
}

TEST_F(ServingTest, TheDrinkersAnimationEventsShowTheFillsAndAStrayEndDoesNothing) {
  ClubDrinker* d = glassKiwi->clubDrinker.Get();
  glassKiwi->PlayDrinkAnimation2();  // no pour behind it
  Frames(2);
  EXPECT_FALSE(glassKiwi->IsServing());
  EXPECT_FALSE(ui->allLockReason.IsLock());
  glassKiwi->lastDrinkInfo = club->drinkInformations[1];
  d->SwapGlass();
  EXPECT_TRUE(d->myHandsGlassRen->gameObject()->ActiveSelf());
  EXPECT_FALSE(glassKiwi->glassRen->gameObject()->ActiveSelf());
  EXPECT_EQ(d->myHandsGlassRen->sprite, club->drinkInformations[1].fillSprites[1]);
  d->SetGlassSprite(-1);
  EXPECT_EQ(d->myHandsGlassRen->sprite, club->drinkFillZeroSprite);
  d->SetGlassSprite(99);  // past the pictures: unchanged
  EXPECT_EQ(d->myHandsGlassRen->sprite, club->drinkFillZeroSprite);
}

TEST_F(ServingTest, TheHintPassesWhenTheGlassIsClearedOrItsDrinkIsHeld) {
  EXPECT_FALSE(glassKiwi->CanHintPass());
  items->AddItemToHero(pineDrink, true);
  EXPECT_FALSE(glassKiwi->CanHintPass());
  items->AddItemToHero(kiwiDrink, true);
  EXPECT_TRUE(glassKiwi->CanHintPass());
  EXPECT_TRUE(glassPine->CanHintPass());  // the pine drink is held
  items->SetEquipIndex(items->ItemCount() - 1, true, true);
  ASSERT_TRUE(ServeAndWait(glassKiwi));
  EXPECT_EQ(Count(kiwiDrink), 0);
  EXPECT_TRUE(glassKiwi->CanHintPass());
  EXPECT_TRUE(glassPine->CanHintPass());  // the serve's reset left it in the bag
  items->RemoveItem(pineDrink);
  EXPECT_FALSE(glassPine->CanHintPass());
}

}  // namespace

namespace {

// The recipes hint: passed once either guest's drink is in the bag or served;
// the failed drink or an ingredient does not count.
TEST_F(ServingTest, TheRecipesHintPassesOnceEitherDrinkIsHeldOrServed) {
  struct Case {
    const char* what;
    ItemInformation* held;
    bool serveKiwi;
    bool passes;
  };
  for (Case c : {Case{"nothing", nullptr, false, false}, Case{"failed drink", failDrink, false, false},
                 Case{"soda", soda, false, false}, Case{"kiwi drink", kiwiDrink, false, true},
                 Case{"pine drink", pineDrink, false, true}, Case{"kiwi served", kiwiDrink, true, true}}) {
    SCOPED_TRACE(c.what);
    while (items->ItemCount() > 0) items->RemoveItem(0);
    StartBar(true);
    if (c.held) Hold(c.held);
    if (c.serveKiwi) {
      ASSERT_TRUE(ServeAndWait(glassKiwi));
    }
    EXPECT_EQ(club->IsDrinkHeldOrServed(), c.passes);
  }
}

TEST_F(ServingTest, TheClubIsDoneWhenEveryGlassIsClearedAndWithNoGlasses) {
  struct Case {
    bool kiwiCleared, pineCleared, done;
  };
  for (Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
    glassKiwi->isClearSaver.SetValue(c.kiwiCleared);
    glassPine->isClearSaver.SetValue(c.pineCleared);
    EXPECT_EQ(club->CheckClearAll(), c.done);
  }
  glassKiwi->isClearSaver.SetValue(false);
  auto glasses = club->clubDrinkGlasses;
  club->clubDrinkGlasses.clear();
  EXPECT_TRUE(club->CheckClearAll());
  club->clubDrinkGlasses = glasses;
  EXPECT_FALSE(club->CheckClearAll());
}

}  // namespace
