// The mouse chain: the cheese pictures bite by bite, the mouse-man's walk-off
// path by where the hero stands, the guests' helmet precedence, the hole's
// hide and come-out routines replacing each other, and the eating sequence
// saving at once and leaving no lock behind.
#include <gtest/gtest.h>

#include "../../stage/StagePlayTestWorld.h"
#include "engine/render/sorting.h"
#include "stage/actions/EventObject.h"
#include "stage/actions/FieldSpBubbleDdd.h"
#include "stage/npc/HumanNpc.h"
#include "stage/npc/HumanNpc2Dir.h"
#include "stages/club/ClubMouse.h"
#include "stages/club/StageClub.h"

namespace {

class ClubMouseTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    club = MakeObj("StageClub")->AddComponent<StageClub>();
    club->helmetItem = Kind(0);
    for (int i = 0; i < 2; ++i) {
      rt::GameObject* go = MakeObj("Guest" + std::to_string(i));
      auto* npc = go->AddComponent<HumanNpc>();
      npc->orderGroup = MakeObj("Body", go)->AddComponent<rt::SortingGroup>();
      npc->shadowObj = MakeObj("Shadow", go);
      auto* g = go->AddComponent<StageClubGuest>();
      g->stageClub = club;
      g->humanNpc = npc;
      g->isHelmetOnSaver = BoolStageSaver("Guest" + std::to_string(i) + ".isHelmetOnSaver", false);
      g->groovingDialogueSet = Lines({"groove"});
      g->jumpingDialogueSet = Lines({"jump"});
      g->qmBubble = MakeObj("Bubble", go, false)->AddComponent<FieldSpBubbleDdd>();
      club->stageClubGuests.push_back(g);
      guests.push_back(g);
    }
    gm->isReset = true;
    club->DoInit();
    gm->isReset = false;
  }
  void Hold(int kind) {
    items->AddItemToHero(Kind(kind), true);
    items->SetEquipIndex(items->ItemCount() - 1, true, true);
  }
  int Count(int kind) {
    int n = 0;
    for (auto& h : items->haveItemInformations)
      if (h.GetItemInformation() == Kind(kind)) ++n;
    return n;
  }
  EventActionMouseHole* MakeHole() {
    rt::GameObject* go = MakeObj("MouseHole");
    go->AddComponent<EventObject>();
    auto* hole = go->AddComponent<EventActionMouseHole>();
    hole->eventObject = go->GetComponent<EventObject>();
    hole->stageClub = club;
    hole->cheezeItem = Kind(1);
    hole->equipCheezePivots = {{0, -2}};
    hole->notEquipCheezePivots = {{0, -1}, {1, -1}};
    rt::GameObject* mouse = MakeObj("Mouse", go);
    hole->mouseNpc = mouse->AddComponent<HumanNpc2Dir>();
    hole->CheezeRen = MakeObj("Cheese", go, false)->AddComponent<rt::SpriteRenderer>();
    for (int i = 0; i < 4; ++i) hole->cheezeSprites.push_back(std::make_shared<rt::Sprite>());
    return hole;
  }
  StageClub* club = nullptr;
  std::vector<StageClubGuest*> guests;
};

TEST_F(ClubMouseTest, EachCheesePictureLastsTwoBites) {
  // bite number -> picture shown (-1: the whole cheese stays)
  struct Case {
    int bite, picture;
  };
  for (Case c : {Case{1, -1}, Case{2, 0}, Case{3, 0}, Case{4, 1}, Case{5, 1}, Case{6, 2}, Case{7, 2}, Case{8, 3}})
    EXPECT_EQ(EventActionMouseHole::BitePicture(c.bite), c.picture) << c.bite;
  auto* hole = MakeHole();
  rt::SpritePtr whole = std::make_shared<rt::Sprite>();
  hole->CheezeRen->sprite = whole;
  hole->EatHit();
  EXPECT_EQ(hole->CheezeRen->sprite, whole);
  for (int bite = 2; bite <= 8; ++bite) {
    hole->EatHit();
    EXPECT_EQ(hole->CheezeRen->sprite, hole->cheezeSprites[static_cast<size_t>(bite / 2 - 1)]) << bite;
  }
}

TEST_F(ClubMouseTest, TheMouseManWalksTwoLegsOnlyWhenTheHeroStandsJustLeftOfHim) {
  struct Case {
    rt::Vec2i hero;
    bool twoLegs;
  };
  rt::Vec2i man{7, 0};
  for (Case c : {Case{{6, 0}, true}, Case{{5, 0}, false}, Case{{8, 0}, false}, Case{{6, -1}, false}, Case{{6, 1}, false},
                 Case{{7, -1}, false}}) {
    auto path = EventActionMouseMan::WalkOffPath(man, c.hero);
    if (c.twoLegs) {
      ASSERT_EQ(path.size(), 2u);
      EXPECT_EQ(path[0], (rt::Vec2{108, 0}));
      EXPECT_EQ(path[1], (rt::Vec2{54, 0}));
    } else {
      ASSERT_EQ(path.size(), 1u) << c.hero.x << "," << c.hero.y;
      EXPECT_EQ(path[0], (rt::Vec2{54, 18}));
    }
  }
}

TEST_F(ClubMouseTest, AGuestGivesTheHelmetBackFirstTakesItOnlyWhenHeldAndOtherwiseTalks) {
  struct Case {
    const char* what;
    bool wearing;
    int held;  // -1 nothing, 0 helmet, 1 another item
    bool wearsAfter, dialogue;  // a line shows: the got-item line or the guest's own
    int helmetsAfter;  // helmets in the inventory afterwards
  };
  for (Case c : {Case{"wearing, hero holds nothing", true, -1, false, true, 1},
                 Case{"wearing, hero holds another item", true, 1, false, true, 1},
                 Case{"bare, hero holds the helmet", false, 0, true, false, 0},
                 Case{"bare, hero holds another item", false, 1, false, true, 0},
                 Case{"bare, hero holds nothing", false, -1, false, true, 0}}) {
    SCOPED_TRACE(c.what);
    items->haveItemInformations.clear();
    items->SetEquipIndex(-1, true, true);
    StageClubGuest* g = guests[0];
    g->isHelmetOnSaver.SetValue(c.wearing);
    g->qmBubble->gameObject()->SetActive(c.wearing);
    if (c.held >= 0) Hold(c.held);
    g->StartEventAction();
    EXPECT_EQ(g->isHelmetOnSaver.GetValue(), c.wearsAfter);
    EXPECT_EQ(dialogue->isDialogueOn, c.dialogue);
    if (dialogue->isDialogueOn) dialogue->DialogueOff();
    Seconds(2);
    while (dialogue->isDialogueOn) {
      dialogue->DialogueOff();
      Seconds(1);
    }
    EXPECT_EQ(Count(0), c.helmetsAfter);
    EXPECT_FALSE(guests[1]->isHelmetOnSaver.GetValue());  // each guest keeps its own flag
    // The "..." shows exactly while he wears it (it stayed up after a give-back).
    EXPECT_EQ(g->qmBubble->gameObject()->ActiveSelf(), c.wearsAfter);
  }
}

// The helmet went onto a dancer with no word: he says he wears it, and its
// picture shows on him (front frames) as the line plays.
TEST_F(ClubMouseTest, ADancerSaysHeWearsTheLentHelmet) {
  StageClubGuest* g = guests[0];
  g->helmetOnDialogue = Lines({"wearing"});
  Hold(0);
  g->StartEventAction();
  EXPECT_TRUE(g->isHelmetOnSaver.GetValue());
  EXPECT_EQ(Count(0), 0);
  EXPECT_EQ(SaidLine(), "wearing");
  ForgetLine();
  EXPECT_TRUE(g->isHelmetOnSaver.GetValue());
  g->helmetOnDialogue = DialogueSet2();  // without the line it goes on silently, as before
  g->isHelmetOnSaver.SetValue(false);
  Hold(0);
  g->StartEventAction();
  EXPECT_TRUE(g->isHelmetOnSaver.GetValue());
  EXPECT_EQ(SaidLine(), "");
}

// With a give-back line the dancer says it first and hands the helmet over
// as it ends: a line cut short (the stage left) leaves it on his head, never
// lost between the two.
TEST_F(ClubMouseTest, AGuestSaysHisLineBeforeHandingTheHelmetBackAndKeepsItUntilItEnds) {
  StageClubGuest* g = guests[0];
  g->helmetBackDialogue = Lines({"lineA"});
  g->isHelmetOnSaver.SetValue(true);
  g->StartEventAction();
  ASSERT_TRUE(dialogue->isDialogueOn);
  EXPECT_EQ(dialogue->nowDialogueSet.dialougePieces.at(0).locale_str.entry, "lineA");
  EXPECT_TRUE(g->isHelmetOnSaver.GetValue());
  EXPECT_EQ(Count(0), 0);
  dialogue->DialogueOff();  // cut short
  Seconds(1);
  EXPECT_TRUE(g->isHelmetOnSaver.GetValue());
  EXPECT_EQ(Count(0), 0);

  g->StartEventAction();
  ASSERT_TRUE(dialogue->isDialogueOn);
  for (int taps = 0; taps < 20 && dialogue->isDialogueOn; ++taps) {
    Seconds(0.5);
    dialogue->TouchThis();
  }
  Seconds(2);
  while (dialogue->isDialogueOn) {  // the got-item line, if it came later
    dialogue->TouchThis();
    Seconds(0.5);
  }
  EXPECT_FALSE(g->isHelmetOnSaver.GetValue());
  EXPECT_EQ(Count(0), 1);
  // A second tap now talks: the helmet is not handed over twice.
  g->StartEventAction();
  Seconds(1);
  while (dialogue->isDialogueOn) {
    dialogue->TouchThis();
    Seconds(0.5);
  }
  EXPECT_EQ(Count(0), 1);
}

// A guest who asked for the helmet and handed it back does not ask again:
// from then on (and after a reload, not after a fresh start) the plain talk
// is her after-helmet line; its dots bubble goes with the helmet even with no
// animator to play its off animation.
TEST_F(ClubMouseTest, AGuestWhoTriedTheHelmetTalksHerAfterLineAndHerBubbleGoes) {
  StageClubGuest* g = guests[0];
  g->afterHelmetDialogueSet = Lines({"after"});
  g->triedHelmetSaver = BoolStageSaver("Guest0.triedHelmetSaver", false);
  auto talk = [&]() -> std::string {
    g->StartEventAction();
    if (!dialogue->isDialogueOn) return "";
    std::string said = dialogue->nowDialogueSet.dialougePieces.at(0).locale_str.entry;
    while (dialogue->isDialogueOn) {
      dialogue->TouchThis();
      Seconds(0.5);
    }
    Seconds(1);
    return said;
  };
  EXPECT_EQ(talk(), "groove");
  Hold(0);
  g->StartEventAction();
  ASSERT_TRUE(g->isHelmetOnSaver.GetValue());
  EXPECT_TRUE(g->qmBubble->gameObject()->ActiveSelf());
  talk();  // the helmet comes back (the got-item line)
  EXPECT_EQ(Count(0), 1);
  EXPECT_FALSE(g->qmBubble->gameObject()->ActiveSelf());
  EXPECT_TRUE(g->triedHelmetSaver.GetValue());
  EXPECT_EQ(talk(), "after");
  EXPECT_EQ(talk(), "after");
  EXPECT_EQ(guests[1]->triedHelmetSaver.GetValue(), false);  // the other guest never tried it

  g->Init();  // a reload keeps it
  EXPECT_EQ(talk(), "after");
  club->SetMouseState(StageClub::MouseState::DJ);
  EXPECT_EQ(talk(), "jump");
  club->SetMouseState(StageClub::MouseState::InTheHole);
  gm->isReset = true;  // a fresh start forgets it
  g->Init();
  gm->isReset = false;
  EXPECT_EQ(talk(), "groove");
}

TEST_F(ClubMouseTest, InTheDJStateEveryGuestJumpsAtItsPlaceWhateverItsHelmet) {
  guests[0]->isHelmetOnSaver.SetValue(true);
  guests[0]->jumpPosition = {36, 18};
  guests[1]->jumpPosition = {-18, 9};
  club->SetMouseState(StageClub::MouseState::DJ);
  club->InitGuests();
  EXPECT_EQ(guests[0]->gameObject()->transform.LocalPosition(), (rt::Vec3{36, 18, 0}));
  EXPECT_EQ(guests[1]->gameObject()->transform.LocalPosition(), (rt::Vec3{-18, 9, 0}));
  EXPECT_FALSE(guests[0]->qmBubble->gameObject()->ActiveSelf());
  EXPECT_TRUE(guests[0]->isHelmetOnSaver.GetValue());  // kept, only not shown
}

TEST_F(ClubMouseTest, HidingAndComingOutReplaceEachOther) {
  auto* hole = MakeHole();
  rt::GameObject* mouse = hole->mouseNpc->gameObject();
  hole->SetHoleIn(false);
  EXPECT_EQ(mouse->transform.LocalPosition(), (rt::Vec3{0, -18, 0}));
  hole->PlayHoleInAnimation();
  Seconds(0.1);
  rt::Vec3 mid = mouse->transform.LocalPosition();
  EXPECT_TRUE(hole->holeInAnimPlaying);
  EXPECT_GT(mid.y, -18);
  hole->PlayHoleOutAnimation();  // from where it stands, back out
  EXPECT_FALSE(hole->holeInAnimPlaying);
  EXPECT_TRUE(hole->holeOutAnimPlayiing);
  Frames(1);
  EXPECT_LE(mouse->transform.LocalPosition().y, mid.y);
  Seconds(1);
  EXPECT_FALSE(hole->holeOutAnimPlayiing);
  EXPECT_EQ(mouse->transform.LocalPosition(), (rt::Vec3{0, -18, 0}));
  hole->PlayHoleInAnimation();
  Seconds(1);
  EXPECT_FALSE(hole->holeInAnimPlaying);
  EXPECT_EQ(mouse->transform.LocalPosition(), (rt::Vec3{3, -6, 0}));
}

TEST_F(ClubMouseTest, TheCheeseSavesTheMouseStateAtOnceAndTheEatingLeavesNoLock) {
  auto* hole = MakeHole();
  hole->hungryDialogue = Lines({"hungry"});
  hole->Init();
  EXPECT_EQ(hole->eventObject->eventGetPivots, hole->notEquipCheezePivots);
  Hold(0);  // the helmet: the hole only looks hungry, and keeps nothing
  EXPECT_EQ(hole->eventObject->eventGetPivots, hole->notEquipCheezePivots);
  hole->StartEventAction();
  EXPECT_EQ(club->mouseStateSaver.GetValue(), 0);
  EXPECT_EQ(Count(0), 1);
  EXPECT_FALSE(ui->allLockReason.IsLock());
  Seconds(0.2);
  EXPECT_TRUE(dialogue->isDialogueOn);
  for (int taps = 0; taps < 10 && dialogue->isDialogueOn; ++taps) {
    dialogue->TouchThis();
    Seconds(0.2);
  }
  ASSERT_FALSE(dialogue->isDialogueOn);
  Hold(1);
  EXPECT_EQ(hole->eventObject->eventGetPivots, hole->equipCheezePivots);  // reach points follow the held item
  hole->StartEventAction();
  EXPECT_EQ(club->mouseStateSaver.GetValue(), 1);
  EXPECT_EQ(Count(1), 0);
  EXPECT_TRUE(hole->isMouseHoleClear);
  EXPECT_TRUE(ui->allLockReason.IsLock());
  Seconds(12);
  EXPECT_EQ(hole->hitCount, 8);  // two bites a picture, four pictures
  EXPECT_EQ(hole->CheezeRen->gameObject()->ActiveSelf(), false);
  EXPECT_FALSE(ui->allLockReason.IsLock());
  EXPECT_FALSE(HeroLocked("cheezeEat"));
}

}  // namespace
