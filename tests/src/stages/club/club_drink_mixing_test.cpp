// The shaker: recipes match by set in priority order, the shake button's
// refusals in their order, the duplicate and mid-pour taps, the shake itself
// (drink given, shaker gone, lock lifted), the wrong mix's line, the reset
// (it keeps every good drink held, pours one strange drink away, and takes
// back one still being shaken), a pour cut by closing the close-up (also of
// an ingredient that stood on the tray from the start) and the restore of
// the icon row from the saved list.
#include <gtest/gtest.h>

#include <string>

#include "ClubBarTestWorld.h"

namespace {

class ShakerTest : public ClubBarTestWorld {
 protected:
  void SetUp() override {
    ClubBarTestWorld::SetUp();
    StartBar(true);
    Open();
  }
  void SetList(std::vector<int> v) {
    shaker->recipeElementListSaver.Clear();
    for (int i : v) shaker->recipeElementListSaver.AddValue(i);
  }
  int IconsShown() { return static_cast<int>(iconPoolOfRow->popList.size()); }
  // From an empty shaker, shakes lemon and coconut (no recipe) to its end and
  // closes the got-item line; returns the dialogue said after it.
  const std::vector<DialougePiece>& ShakeAWrongMix() {
    shaker->ClickResetButton();
    Pour({Lemon, CocoIn});
    ForgetLine();
    shaker->ClickShakeButton();
    for (int f = 0; f < 600 && shaker->IsShaking(); ++f) Frame();
    EXPECT_FALSE(shaker->IsShaking()) << "the shake never ended";
    ui->dialogueTextPanel->DialogueOff();  // the got-item line
    Seconds(0.3);
    return ui->dialogueTextPanel->nowDialogueSet.dialougePieces;
  }
};

struct Case0 {
  std::vector<int> list;
  bool isShort;
};

TEST_F(ShakerTest, TheFirstRecipeWhoseSetEqualsTheShakerGivesItsDrink) {
  struct Case {
    std::vector<int> list;
    const char* expect;  // kiwi, pine or fail
  };
  const Case cases[] = {
      {{KiwiIn, SodaIn, Ice}, "kiwi"},  {{Ice, KiwiIn, SodaIn}, "kiwi"},          {{SodaIn, Ice, KiwiIn}, "kiwi"},
      {{PineIn, CocoIn, Ice}, "pine"},  {{CocoIn, Ice, PineIn}, "pine"},          {{KiwiIn, SodaIn}, "fail"},
      {{KiwiIn, SodaIn, Ice, Lemon}, "fail"}, {{KiwiIn, CocoIn, Ice}, "fail"},     {{Ice, Lemon}, "fail"},
  };
  for (const Case& c : cases) {
    SetList(c.list);
    ItemInformation* want = std::string(c.expect) == "kiwi" ? kiwiDrink : std::string(c.expect) == "pine" ? pineDrink : failDrink;
    EXPECT_EQ(shaker->GetTargetRecipe(), want) << c.expect << " from " << c.list.size() << " entries";
  }
  // Two recipes of one set: the earlier one wins.
  auto& objs = shaker->popEventMakeDrinkObjects;
  shaker->shakeRecipeInformations.insert(shaker->shakeRecipeInformations.begin(),
                                         {shaker, failDrink, {objs[PineIn], objs[CocoIn], objs[Ice]}});
  SetList({PineIn, CocoIn, Ice});
  EXPECT_EQ(shaker->GetTargetRecipe(), failDrink);
}

TEST_F(ShakerTest, TheShakeButtonRefusesInOrderWithTheErrorSound) {
  struct Case {
    std::vector<int> list;
    const char* notice;  // nullptr: it shakes
  };
  const Case cases[] = {
      {{}, "club_shakerEmpty"},
      {{SodaIn}, "club_shakerTwoOrMore"},
      {{Ice}, "club_shakerTwoOrMore"},
      {{Ice, Lemon}, "club_shakerDrinkKind"},
      {{Ice, Lemon, KiwiIn}, "club_shakerDrinkKind"},
      {{Ice, SodaIn}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice ? c.notice : "shake");
    Seconds(0.2);  // the same sound is not started twice within a tenth of a second
    noticePool->ClearPopList();
    SetList(c.list);
    int errors = Starts(sm->errorClip);
    shaker->ClickShakeButton();
    if (c.notice) {
      EXPECT_EQ(Starts(sm->errorClip), errors + 1);
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
      EXPECT_FALSE(shaker->IsShaking());
      EXPECT_FALSE(shaker->shakerTakeSaver.GetValue());
    } else {
      EXPECT_TRUE(Notices().empty());
      EXPECT_TRUE(shaker->IsShaking());
    }
  }
}

// A tap on the shaker always gets an answer: an ingredient's item goes on the
// tray, any other item is refused with a notice and kept, an empty shaker
// asks for ingredients.
TEST_F(ShakerTest, TappingTheShakerHandsOverOrSaysWhyNot) {
  struct Case {
    const char* what;
    ItemInformation* held;
    std::vector<int> list;
    const char* notice;  // nullptr: no notice
    bool handedOver;     // the kiwi is on the tray
  };
  for (Case c : {Case{"empty, nothing held", nullptr, {}, "club_shakerEmpty", false},
                 Case{"poured, nothing held", nullptr, {Ice}, nullptr, false},
                 Case{"a mixed drink held", pineDrink, {}, "club_shakerNotIngredient", false},
                 Case{"the kiwi held", kiwi, {}, nullptr, true}}) {
    SCOPED_TRACE(c.what);
    StartBar(true);
    Open();
    while (items->ItemCount() > 0) items->RemoveItem(0);
    noticePool->ClearPopList();
    SetList(c.list);
    if (c.held) {
      Hold(c.held);
    } else {
      HoldNothing();
    }
    shaker->ClickShaker();
    EXPECT_EQ(Notices(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
    EXPECT_EQ(Obj(KiwiIn)->isOnSaver.GetValue(), c.handedOver);
    if (c.held && !c.handedOver) {
      EXPECT_EQ(ItemManager::HeldItem(), c.held);
    }
    if (c.handedOver) {
      EXPECT_EQ(Count(kiwi), 0);
    }
  }
}

TEST_F(ShakerTest, HandingOverShowsTheIngredientAndTheBarsSecondLookOnlyForItsItem) {
  EXPECT_TRUE(Obj(Ice)->gameObject()->ActiveSelf());  // on the tray from the start
  EXPECT_FALSE(Obj(KiwiIn)->gameObject()->ActiveSelf());
  Hold(kiwiDrink);  // no ingredient's item: nothing happens
  shaker->ClickGlobal();
  EXPECT_EQ(Count(kiwiDrink), 1);
  EXPECT_TRUE(shaker->form1->ActiveSelf());
  HandOver(kiwi);
  EXPECT_TRUE(Obj(KiwiIn)->gameObject()->ActiveSelf());
  EXPECT_TRUE(Obj(KiwiIn)->fieldObj->ActiveSelf());
  EXPECT_TRUE(Obj(KiwiIn)->isOnSaver.GetValue());
  EXPECT_EQ(Count(kiwi), 0);
  EXPECT_FALSE(shaker->form1->ActiveSelf());
  EXPECT_TRUE(shaker->form2->ActiveSelf());
  EXPECT_TRUE(List().empty());  // handing over pours nothing
  // Tapping any ingredient with an ingredient's item held hands it over instead.
  Hold(soda);
  Obj(Ice)->ClickThis();
  EXPECT_TRUE(Obj(SodaIn)->isOnSaver.GetValue());
  EXPECT_TRUE(List().empty());
}

TEST_F(ShakerTest, TapsDuringTheFirstPhaseWaitTheirTurnAndDuplicatesAreRefused) {
  // Quick taps on the tray were dropped while one ingredient flew in, and the
  // player could not tell what had gone in: now they pour in their order and
  // each says so.
  Obj(Ice)->pouredText = rt::LocalizedString("LocaleTable", "club_pouredIce");
  Obj(Lemon)->pouredText = rt::LocalizedString("LocaleTable", "club_pouredLemon");
  HandOver(soda);
  Obj(Ice)->ClickThis();
  Frames(2);
  Obj(Lemon)->ClickThis();  // the ice is still on its way: the lemon waits
  EXPECT_EQ(List(), (std::vector<int>{Ice}));
  EXPECT_TRUE(shaker->IsQueued(Lemon));
  Obj(Lemon)->ClickThis();  // waiting already
  EXPECT_EQ(Notices(), std::vector<std::string>{"club_shakerAlreadyIn"});
  for (int f = 0; f < 600 && Obj(Ice)->isAddAnimationPlaying; ++f) Frame();
  EXPECT_EQ(List(), (std::vector<int>{Ice, Lemon}));  // the lemon set off once the ice was in
  EXPECT_TRUE(Obj(Lemon)->isAddAnimationPlaying);
  EXPECT_FALSE(shaker->HasQueuedPours());
  ASSERT_FALSE(Notices().empty());
  EXPECT_EQ(Notices().back(), "club_pouredIce");
  EXPECT_TRUE(Obj(Ice)->isAddAnimationPlaying2);  // still flying back
  Obj(Ice)->ClickThis();
  EXPECT_EQ(Notices().back(), "club_shakerAlreadyIn");
  Obj(SodaIn)->ClickThis();  // behind the lemon
  EXPECT_EQ(List(), (std::vector<int>{Ice, Lemon}));
  for (int f = 0; f < 600 && Obj(Lemon)->isAddAnimationPlaying; ++f) Frame();
  EXPECT_EQ(List(), (std::vector<int>{Ice, Lemon, SodaIn}));
  EXPECT_EQ(Notices().back(), "club_pouredLemon");
  // A shake pressed while the soda has not started back waits for it.
  shaker->ClickShakeButton();
  EXPECT_FALSE(shaker->IsShaking());
  EXPECT_TRUE(shaker->HasKeptShake());
  for (int f = 0; f < 600 && Obj(SodaIn)->isAddAnimationPlaying3; ++f) Frame();
  EXPECT_TRUE(shaker->IsShaking());
  EXPECT_TRUE(List().empty());  // the list goes at once, the icons after the shake
  EXPECT_EQ(IconsShown(), 3);
  Seconds(5);
  EXPECT_EQ(IconsShown(), 0);
}

TEST_F(ShakerTest, AShakePressedWhileThePourLetsGoIsKeptAndShakenThen) {
  // Pressed as the soda's icon came in, the shake was lost while the bottle
  // still turned back: the player saw a button that did nothing.
  HandOver(soda);
  HandOver(coco);
  Pour({Ice, SodaIn});
  Obj(CocoIn)->ClickThis();
  for (int f = 0; f < 600 && Obj(CocoIn)->isAddAnimationPlaying; ++f) Frame();
  ASSERT_TRUE(Obj(CocoIn)->isAddAnimationPlaying3);
  ASSERT_TRUE(shaker->isShakeButtonOn);
  shaker->ClickShakeButton();
  EXPECT_TRUE(shaker->HasKeptShake());
  EXPECT_FALSE(shaker->IsShaking());
  EXPECT_EQ(Count(failDrink), 0);
  int waited = 0;
  for (; waited < 600 && !shaker->IsShaking(); ++waited) Frame();
  EXPECT_LE(waited * kDt, 1.0) << "the kept press acts within a second";
  EXPECT_FALSE(Obj(CocoIn)->isAddAnimationPlaying3);
  EXPECT_FALSE(shaker->HasKeptShake());
  EXPECT_EQ(IconsShown(), 3);  // the coconut milk went in before the shake
  EXPECT_EQ(Count(failDrink), 1);
  Seconds(5);
  EXPECT_FALSE(shaker->IsShaking());
  EXPECT_FALSE(AnyBarLock());
}

TEST_F(ShakerTest, AKeptShakeIsDroppedByClosingOrReset) {
  for (bool byReset : {false, true}) {
    shaker->ClickResetButton();
    HandOver(byReset ? coco : soda);
    Pour({Ice});
    Obj(byReset ? CocoIn : SodaIn)->ClickThis();
    Seconds(0.2);
    shaker->ClickShakeButton();
    ASSERT_TRUE(shaker->HasKeptShake()) << byReset;
    if (byReset)
      shaker->ClickResetButton();
    else
      shaker->TryStopPlayingObject();  // the close hook
    EXPECT_FALSE(shaker->HasKeptShake()) << byReset;
    Seconds(3);
    EXPECT_FALSE(shaker->IsShaking()) << byReset;
    EXPECT_FALSE(shaker->shakerTakeSaver.GetValue()) << byReset;
  }
}

TEST_F(ShakerTest, AWrongMixSaysWhyAfterItsGotItemLineAndARightOneDoesNot) {
  shaker->failShakeDialogue = Lines({"club_shakerFailed"});
  struct Case {
    ItemInformation* handed;
    std::initializer_list<int> pour;
    bool says;
  };
  for (const Case& c : {Case{coco, {Lemon, CocoIn}, true}, Case{soda, {KiwiIn, SodaIn, Ice}, false}}) {
    shaker->ClickResetButton();
    if (c.handed == soda) HandOver(kiwi);
    HandOver(c.handed);
    Pour(c.pour);
    ForgetLine();
    shaker->ClickShakeButton();
    for (int f = 0; f < 600 && shaker->IsShaking(); ++f) Frame();
    ASSERT_FALSE(shaker->IsShaking());
    EXPECT_NE(SaidLine(), "club_shakerFailed") << "the got-item line comes first";
    ui->dialogueTextPanel->DialogueOff();
    Seconds(0.3);
    EXPECT_EQ(SaidLine() == "club_shakerFailed", c.says) << c.says;
    ForgetLine();
  }
}

// A failed mix says which way it failed: every ingredient in it belongs to
// one drink that needs more (short), or it makes no known drink (wrong). The
// short line is said every time, not shortened to the "again" line.
TEST_F(ShakerTest, AFailedMixSaysWhetherItIsShortOrWrong) {
  const Case0 cases[] = {
      {{KiwiIn, SodaIn}, true},        {{SodaIn, Ice}, true},          {{CocoIn, Ice}, true},
      {{KiwiIn, SodaIn, Lemon}, false}, {{Ice, Lemon}, false},          {{KiwiIn, CocoIn}, false},
      {{KiwiIn, SodaIn, Ice, Lemon}, false},
  };
  for (const Case0& c : cases) {
    SetList(c.list);
    EXPECT_EQ(shaker->IsPartOfARecipe(), c.isShort) << c.list.size() << " entries";
  }
  shaker->failShakeDialogue = Lines({"club_shakerFailed"});
  shaker->failShakeAgainDialogue = Lines({"club_shakerFailedAgain"});
  shaker->failShakeMissingDialogue = Lines({"club_shakerFailedMissing"});
  HandOver(kiwi);
  HandOver(soda);
  HandOver(coco);
  struct Shake {
    std::initializer_list<int> pour;
    const char* says;
  };
  for (const Shake& c : {Shake{{KiwiIn, SodaIn}, "club_shakerFailedMissing"}, Shake{{Lemon, CocoIn}, "club_shakerFailed"},
                         Shake{{SodaIn, Ice}, "club_shakerFailedMissing"}, Shake{{Lemon, SodaIn}, "club_shakerFailedAgain"}}) {
    shaker->ClickResetButton();
    Pour(c.pour);
    ForgetLine();
    shaker->ClickShakeButton();
    for (int f = 0; f < 600 && shaker->IsShaking(); ++f) Frame();
    ASSERT_FALSE(shaker->IsShaking());
    ui->dialogueTextPanel->DialogueOff();  // the got-item line
    Seconds(0.3);
    EXPECT_EQ(SaidLine(), c.says) << c.says;
    ui->dialogueTextPanel->DialogueOff();
    Seconds(0.3);
  }
}

TEST_F(ShakerTest, ClosingDropsTheTapsStillWaiting) {
  Obj(Ice)->ClickThis();
  Frames(2);
  Obj(Lemon)->ClickThis();
  ASSERT_TRUE(shaker->IsQueued(Lemon));
  shaker->TryStopPlayingObject();  // the close hook
  Seconds(3);
  EXPECT_EQ(List(), (std::vector<int>{Ice}));
  EXPECT_FALSE(shaker->HasQueuedPours());
  EXPECT_FALSE(Obj(Lemon)->AnyPhase());
}

// While it shakes the shaker is taken and the tray goes; once the drink is
// handed over both come back, so the ingredients the lines speak of are seen
// and the next mix needs no reset.
TEST_F(ShakerTest, AShakeGivesTheDrinkThenBringsTheShakerAndTrayBack) {
  HandOver(kiwi);
  HandOver(soda);
  Pour({KiwiIn, SodaIn, Ice});
  EXPECT_EQ(IconsShown(), 3);
  EXPECT_TRUE(shaker->isShakeButtonOn);
  shaker->ClickShakeButton();
  EXPECT_EQ(Count(kiwiDrink), 1);  // in the bag at once
  EXPECT_TRUE(shaker->shakerTakeSaver.GetValue());
  EXPECT_TRUE(List().empty());
  EXPECT_TRUE(HeroLocked("ShakeLock"));
  Seconds(3.0);
  EXPECT_TRUE(shaker->IsShaking());
  Obj(Ice)->ClickThis();  // mid-shake: nothing goes in
  EXPECT_TRUE(List().empty());
  Seconds(2.0);
  EXPECT_FALSE(shaker->IsShaking());
  EXPECT_FALSE(HeroLocked("ShakeLock"));
  EXPECT_FALSE(ui->allLockReason.IsLock());
  EXPECT_FALSE(shaker->shakerTakeSaver.GetValue());
  EXPECT_TRUE(shaker->shakerObj->ActiveSelf());
  EXPECT_TRUE(shaker->fieldShakerObj->ActiveSelf());
  EXPECT_TRUE(shaker->UITrf->ActiveSelf()) << "the tray is back";
  EXPECT_NEAR(shaker->UITrf->transform.LocalPosition().y, -52, 0.01);
  EXPECT_EQ(Count(kiwiDrink), 1);  // the window shows it without adding it again
  if (dialogue->isDialogueOn) dialogue->DialogueOff();
  for (auto& s : sm->AudioSourcePoolManager->popList) {
    auto* src = dynamic_cast<AudioSourcePool*>(s.Get());
    EXPECT_FALSE(src && src->isActive && src->Source()->clip == shaker->shakerShakeClip) << "the shake loop went back to its pool";
  }
  Obj(Ice)->ClickThis();
  Seconds(1.5);
  EXPECT_EQ(List(), (std::vector<int>{Ice}));
  shaker->ClickResetButton();
  EXPECT_EQ(Count(kiwiDrink), 1);  // handed over: a reset leaves it in the bag
  EXPECT_TRUE(List().empty());
}

// Wrong mixes one after another leave one strange drink, not one each; C
// pours it away and says so.
TEST_F(ShakerTest, WrongMixesKeepOneStrangeDrinkAndCPoursItAwayWithANotice) {
  HandOver(coco);
  ShakeAWrongMix();
  ASSERT_EQ(Count(failDrink), 1);
  Pour({Lemon, CocoIn});  // no reset: the tray is back
  shaker->ClickShakeButton();
  for (int f = 0; f < 600 && shaker->IsShaking(); ++f) Frame();
  EXPECT_EQ(Count(failDrink), 1);
  ForgetLine();
  shaker->ClickResetButton();
  EXPECT_EQ(Count(failDrink), 0);
  ASSERT_FALSE(Notices().empty());
  EXPECT_EQ(Notices().back(), "club_shakerPouredAway");
}

TEST_F(ShakerTest, AShakeStoppedHalfWayLeavesNoLockNoLoopAndTheShakerInPlace) {
  HandOver(soda);
  Pour({Ice, SodaIn});
  rt::Vec3 visualHome = shaker->shakerVisualTrf->transform.LocalPosition();
  shaker->ClickShakeButton();
  Seconds(1.5);  // in the middle of the shaking
  ASSERT_TRUE(shaker->IsShaking());
  shaker->StopPlayShakeAnimation();
  Seconds(0.5);
  EXPECT_FALSE(HeroLocked("ShakeLock"));
  EXPECT_FALSE(ui->allLockReason.IsLock());
  EXPECT_EQ(shaker->shakerVisualTrf->transform.LocalPosition(), visualHome);
  EXPECT_EQ(shaker->shakerRotTrf->transform.LocalEulerAngles(), (rt::Vec3{0, 0, 0}));
  for (auto& s : sm->AudioSourcePoolManager->popList) {
    auto* src = dynamic_cast<AudioSourcePool*>(s.Get());
    EXPECT_FALSE(src && src->isActive && src->Source()->clip == shaker->shakerShakeClip);
  }
}

TEST_F(ShakerTest, ResetKeepsEveryGoodDrinkAndPoursOneStrangeDrinkAway) {
  // The reset once took every mixed drink: a player who held the drink and
  // pressed C in the close-up lost it. Good drinks stay; one strange drink
  // goes, or strange drinks held their bag slots to the end.
  struct Case {
    int kiwiDrinks, pineDrinks, failDrinks;
    bool shakerTaken;
  };
  for (Case c : {Case{1, 0, 0, true}, Case{0, 1, 2, false}, Case{2, 1, 1, true}, Case{0, 0, 0, false}, Case{0, 0, 3, true}}) {
    SCOPED_TRACE(testing::Message() << c.kiwiDrinks << " kiwi, " << c.pineDrinks << " pine, " << c.failDrinks << " strange");
    while (items->ItemCount() > 0) items->RemoveItem(0);
    for (int i = 0; i < c.kiwiDrinks; ++i) items->AddItemToHero(kiwiDrink, true);
    for (int i = 0; i < c.pineDrinks; ++i) items->AddItemToHero(pineDrink, true);
    for (int i = 0; i < c.failDrinks; ++i) items->AddItemToHero(failDrink, true);
    items->AddItemToHero(kiwi, true);
    if (c.kiwiDrinks > 0) items->SetEquipIndex(0, true, true);  // one of them in the hand
    shaker->shakerTakeSaver.SetValue(c.shakerTaken);
    SetList({Ice, Lemon});
    Seconds(2.5);
    noticePool->ClearPopList();
    shaker->ClickResetButton();
    EXPECT_EQ(Count(kiwiDrink), c.kiwiDrinks);
    EXPECT_EQ(Count(pineDrink), c.pineDrinks);
    EXPECT_EQ(Count(failDrink), std::max(0, c.failDrinks - 1));
    EXPECT_EQ(Count(kiwi), 1);
    // Pouring one away is said; a reset with none to pour says nothing of it.
    std::vector<std::string> poured = c.failDrinks > 0 ? std::vector<std::string>{"club_shakerPouredAway"} : std::vector<std::string>{};
    EXPECT_EQ(Notices(), poured);
    if (c.kiwiDrinks > 0) {
      EXPECT_EQ(ItemManager::HeldItem(), kiwiDrink) << "still in the hand";
    }
    EXPECT_TRUE(List().empty());
    EXPECT_FALSE(shaker->isShakeButtonOn);
    EXPECT_FALSE(shaker->shakerTakeSaver.GetValue());
    EXPECT_TRUE(shaker->shakerObj->ActiveSelf());
  }
}

TEST_F(ShakerTest, AResetDuringAStrangeShakeTakesOneStrangeDrinkOnly) {
  // A strange drink shaken with none in the bag: the reset cut short takes
  // that one back. With one held already the shake adds none, and the reset
  // pours the held one away (and says so), never a second.
  HandOver(coco);
  for (bool heldBefore : {false, true}) {
    SCOPED_TRACE(heldBefore);
    if (heldBefore) items->AddItemToHero(failDrink, true);
    Pour({Lemon, CocoIn});
    shaker->ClickShakeButton();
    ASSERT_EQ(Count(failDrink), 1);
    Seconds(1.5);
    ASSERT_TRUE(shaker->IsShaking());
    shaker->ClickResetButton();
    EXPECT_EQ(Count(failDrink), 0);
    EXPECT_EQ(!Notices().empty() && Notices().back() == "club_shakerPouredAway", heldBefore);
  }
}

TEST_F(ShakerTest, AWrongMixSaysWhereTheRecipesAre) {
  // The recipes are the bartender's: the line sends the player to him, or
  // says he is not at the bar yet while the toilet story still holds him.
  shaker->failShakeDialogue = Lines({"club_shakerFailed", "club_shakerFailedRecipes"});
  shaker->failShakeAwayDialogue = Lines({"club_shakerFailed", "club_shakerFailedRecipesAway"});
  HandOver(coco);
  struct Case {
    StageClub::ToiletRoomState state;
    const char* then;
  };
  for (const Case& c : {Case{StageClub::ToiletRoomState::ToiletMan, "club_shakerFailedRecipesAway"},
                        Case{StageClub::ToiletRoomState::Bartender, "club_shakerFailedRecipesAway"},
                        Case{StageClub::ToiletRoomState::ClearAll, "club_shakerFailedRecipes"}}) {
    SCOPED_TRACE(c.then);
    club->toiletRoomStateSaver.SetValue(static_cast<int>(c.state));
    const std::vector<DialougePiece>& pieces = ShakeAWrongMix();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].locale_str.entry, "club_shakerFailed");
    EXPECT_EQ(pieces[1].locale_str.entry, c.then);
    ForgetLine();
  }
}

TEST_F(ShakerTest, OnlyTheFirstWrongMixExplainsAtLength) {
  // Every wrong mix replayed the whole explanation; from the second on, one
  // short box says it.
  shaker->failShakeDialogue = Lines({"club_shakerFailed", "club_shakerFailedRecipes"});
  shaker->failShakeAwayDialogue = Lines({"club_shakerFailed", "club_shakerFailedRecipesAway"});
  shaker->failShakeAgainDialogue = Lines({"club_shakerFailedAgain"});
  HandOver(coco);
  for (const char* want : {"club_shakerFailed", "club_shakerFailedAgain", "club_shakerFailedAgain"}) {
    SCOPED_TRACE(want);
    const std::vector<DialougePiece>& pieces = ShakeAWrongMix();
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces[0].locale_str.entry, want);
    EXPECT_EQ(pieces.size(), std::string(want) == "club_shakerFailed" ? 2u : 1u);
    ForgetLine();
  }
}

TEST_F(ShakerTest, AResetDuringTheShakeTakesBackOnlyTheDrinkBeingShaken) {
  items->AddItemToHero(kiwiDrink, true);  // mixed before, held
  HandOver(soda);
  HandOver(kiwi);
  Pour({KiwiIn, SodaIn, Ice});
  shaker->ClickShakeButton();
  ASSERT_EQ(Count(kiwiDrink), 2);
  Seconds(1.5);
  ASSERT_TRUE(shaker->IsShaking());
  shaker->ClickResetButton();
  EXPECT_FALSE(shaker->IsShaking());
  EXPECT_EQ(Count(kiwiDrink), 1);
  EXPECT_FALSE(HeroLocked("ShakeLock"));
  // Once a shake has ended its drink is the player's.
  Pour({KiwiIn, SodaIn, Ice});
  shaker->ClickShakeButton();
  Seconds(5);
  ASSERT_FALSE(shaker->IsShaking());
  if (dialogue->isDialogueOn) dialogue->DialogueOff();
  shaker->ClickResetButton();
  EXPECT_EQ(Count(kiwiDrink), 2);
}

TEST_F(ShakerTest, ClosingMidPourPutsEveryIngredientBackAndKeepsTheEntry) {
  HandOver(soda);
  HandOver(pine);
  struct Case {
    int ingredient;
    double cutAt;
  };
  // The ice stood on the tray from the start: the close must end its pour too.
  for (Case c : {Case{Ice, 0.2}, Case{Ice, 1.0}, Case{SodaIn, 0.7}, Case{SodaIn, 1.4}, Case{PineIn, 0.9}}) {
    SCOPED_TRACE(std::to_string(c.ingredient) + " cut at " + std::to_string(c.cutAt));
    SetList({});
    PopEventMakeDrinkObject* o = Obj(c.ingredient);
    rt::Vec3 home = o->gameObject()->transform.LocalPosition();
    o->ClickThis();
    Seconds(c.cutAt);
    EXPECT_TRUE(o->AnyPhase());
    pop->PopOffNoSound();
    EXPECT_FALSE(o->AnyPhase());
    EXPECT_EQ(o->gameObject()->transform.LocalPosition(), home);
    EXPECT_EQ(o->visualTrf->transform.LocalEulerAngles(), (rt::Vec3{0, 0, 0}));
    EXPECT_TRUE(o->myTouchCol->Enabled());
    EXPECT_FALSE(shaker->shakerWaterFallTrf->ActiveSelf());
    EXPECT_FALSE(shaker->shakerParticleTrf->ActiveSelf());
    EXPECT_TRUE(shaker->shakerSortingGroup->Enabled());
    EXPECT_EQ(List(), (std::vector<int>{c.ingredient}));
    Open();
    EXPECT_EQ(IconsShown(), 1);  // the row is rebuilt from the saved list on opening
    // Nothing is left waiting: another ingredient pours and the shake can follow.
    int other = c.ingredient == SodaIn ? Ice : SodaIn;
    Pour({other});
    EXPECT_EQ(List().size(), 2u);
    EXPECT_TRUE(shaker->CheckCanShake());
    EXPECT_EQ(shaker->GetPlayingDrink3(), nullptr);
  }
}

// Close-ups draw in a high band of orders: a flying ingredient goes one step
// in front of its own order (over the shaker, never behind the frame) and
// back to it at rest, whether the pour ends or a close cuts it.
TEST_F(ShakerTest, AFlyingIngredientDrawsJustOverItsOwnOrderAndReturnsToIt) {
  HandOver(soda);
  for (int i : {Ice, SodaIn}) Obj(i)->myVisualRen->sortingOrder = 1012;
  StartBar(false);
  Open();
  struct Case {
    int ingredient;
    bool cut;
  };
  for (Case c : {Case{Ice, false}, Case{SodaIn, false}, Case{Ice, true}, Case{SodaIn, true}}) {
    SCOPED_TRACE(std::to_string(c.ingredient) + (c.cut ? " cut" : " whole"));
    SetList({});
    PopEventMakeDrinkObject* o = Obj(c.ingredient);
    o->ClickThis();
    Seconds(0.6);
    EXPECT_EQ(o->myVisualRen->sortingOrder, 1013);
    if (c.cut) {
      pop->PopOffNoSound();
      Open();
    } else {
      Pour({});
    }
    EXPECT_FALSE(o->AnyPhase());
    EXPECT_EQ(o->myVisualRen->sortingOrder, 1012);
  }
}

TEST_F(ShakerTest, AReloadRestoresTheListIconsTraysAndLooks) {
  HandOver(kiwi);
  HandOver(soda);
  Pour({SodaIn, Ice});
  pop->PopOffNoSound();
  StartBar(false);
  Open();
  EXPECT_EQ(List(), (std::vector<int>{SodaIn, Ice}));
  EXPECT_EQ(IconsShown(), 2);
  EXPECT_TRUE(shaker->isShakeButtonOn);
  EXPECT_TRUE(Obj(KiwiIn)->gameObject()->ActiveSelf());
  EXPECT_TRUE(shaker->form2->ActiveSelf());
  // A fresh start forgets it all.
  pop->PopOffNoSound();
  StartBar(true);
  EXPECT_TRUE(List().empty());
  EXPECT_FALSE(Obj(KiwiIn)->gameObject()->ActiveSelf());
  EXPECT_TRUE(shaker->form1->ActiveSelf());
  EXPECT_FALSE(shaker->isShakeButtonOn);
}

}  // namespace
