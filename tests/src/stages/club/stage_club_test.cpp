// The club's hub: what each saved toilet-room and mouse state shows at stage
// start (values out of range leave the scene as authored), a reset start, the
// night darkness, the drink table lookups and the "at least" hint checks;
// every hint the scene places is offered on the pause screen.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../../stage/StagePlayTestWorld.h"
#include "engine/render/lighting.h"
#include "engine/scene/loader.h"
#include "stage/hints/HintCollection.h"
#include "stage/hints/HintInformation.h"
#include "stage/layout/RoomInformation.h"
#include "engine/render/sorting.h"
#include "stage/npc/HumanNpc.h"
#include "stages/club/ClubToiletStory.h"
#include "stages/club/StageClub.h"

namespace {

// The fixture builds by hand the few objects a StageClub refers to, writes the saved states, runs
// DoInit and reads which objects ended up active. Table tests call Author and then Start for each
// row, since the rows share one scene. The lookup and hint tests skip Start and call the stage
// directly. The last test uses no hand-made club: it loads the real scene and compares its placed
// hints with the listed ones.
class StageClubTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    rt::GameObject* root = MakeObj("StageClub");
    club = root->AddComponent<StageClub>();
    club->eventActionToiletMan = Person<EventActionToiletMan>("ToiletMan", root, true);
    club->eventActionBartenderWait = Person<EventActionBartenderWait>("BartenderWait", root, true);
    club->eventActionBartenderToilet = Person<EventActionBartenderToilet>("BartenderToilet", root, false);
    club->seatToiletTouchObj = MakeObj("SeatTap", root, false);
    helmet = MakeObj("Helmet", root)->AddComponent<rt::SpriteRenderer>();
    helmet->SetEnabled(false);
    club->fieldHelmetRen = helmet;
    club->toiletManGuestObj = MakeObj("GuestToiletMan", root, false);
    bartender = MakeObj("Bartender", root, false);
    emptyBar = MakeObj("EmptyBar", root);
    // The two lists are opposites: the bar shows either the bartender or the empty bar.
    club->bartenterZoneOnOffer.OnObj = {bartender};
    club->bartenterZoneOnOffer.OffObj = {emptyBar};
    for (int i = 0; i < 3; ++i) {
      sets[i] = MakeObj("Set" + std::to_string(i), root, i == 0);
    }
    // Each mouse state gets one object of its own, so the active one tells which state was
    // applied.
    club->intheHallStateOnoffer.OnObj = {sets[0]};
    club->humanStateOnoffer.OnObj = {sets[1]};
    club->djStateOnoffer.OnObj = {sets[2]};
    hall = MakeObj("Hall", root)->AddComponent<RoomInformation>();
    toilet = MakeObj("Toilet", root)->AddComponent<RoomInformation>();
    // The two rooms start with different clips, so a test can tell a switch of both from a switch
    // of one.
    hall->bgmClip = "music/club_hall";
    toilet->bgmClip = "music/club_toilet";
    club->hallRoomInformation = hall;
    club->toiletRoomInformation = toilet;
    club->phase2Clip = "music/club_phase2";
    dark = MakeObj("Darkness")->AddComponent<rt::LightingSystem>();
    // Starting with the darkness off makes a later IsOn the work of DoInit.
    dark->TurnOff();
    // The stage is not handed the darkness itself; only the game manager refers to it.
    gm->darknessLighting = dark;
  }

  // A story person: a body (drawing group) and a shadow under its object.
  template <typename A>
  A* Person(const std::string& name, rt::GameObject* root, bool shown) {
    // The shown flag goes to the body and the shadow alone; the person's own object, which carries
    // the action, is made without it.
    rt::GameObject* go = MakeObj(name, root);
    auto* npc = go->AddComponent<HumanNpc>();
    npc->orderGroup = MakeObj("Body", go, shown)->AddComponent<rt::SortingGroup>();
    npc->shadowObj = MakeObj("Shadow", go, shown);
    A* a = go->AddComponent<A>();
    a->humanNpc = npc;
    return a;
  }
  template <typename A>
  static bool Shown(const rt::Ref<A>& a) {
    // Both parts must be active, so a person with only the shadow left counts as hidden.
    // ActiveSelf looks at the object's own flag and not at its parents.
    return a->humanNpc->orderGroup->gameObject()->ActiveSelf() && a->humanNpc->shadowObj->ActiveSelf();
  }
  // The scene as authored, before any restore.
  void Author() {
    // Without this, the row with state 7, which must change nothing, would be judged by what state
    // 2 left behind.
    club->eventActionToiletMan->SetActive(true);
    club->eventActionBartenderWait->SetActive(true);
    club->eventActionBartenderToilet->SetActive(false);
    club->seatToiletTouchObj->SetActive(false);
    helmet->SetEnabled(false);
    club->toiletManGuestObj->SetActive(false);
    bartender->SetActive(false);
    emptyBar->SetActive(true);
    for (int i = 0; i < 3; ++i) sets[i]->SetActive(i == 0);
    // The clips are put back too: after mouse state 2 both rooms hold the phase 2 music, and the
    // next row, -1, expects the hall's own.
    hall->bgmClip = "music/club_hall";
    toilet->bgmClip = "music/club_toilet";
  }

  // The savers are written before DoInit because the restore reads them there. The reset flag is
  // lowered again afterwards so that it counts for this one start only.
  void Start(int toiletState, int mouseState, bool reset = false) {
    club->toiletRoomStateSaver.SetValue(toiletState);
    club->mouseStateSaver.SetValue(mouseState);
    gm->isReset = reset;
    club->DoInit();
    gm->isReset = false;
    Frames(2);
  }
  bool On(rt::GameObject* o) { return o->ActiveSelf(); }

  StageClub* club = nullptr;
  rt::SpriteRenderer* helmet = nullptr;
  rt::GameObject* bartender = nullptr;
  rt::GameObject* emptyBar = nullptr;
  rt::GameObject* sets[3] = {};
  RoomInformation* hall = nullptr;
  RoomInformation* toilet = nullptr;
  rt::LightingSystem* dark = nullptr;
};

TEST_F(StageClubTest, EachToiletStateShowsItsPeopleAndProps) {
  struct Case {
    int state;
    bool man, wait, sleep, seat, helmet, bar, guest;
  };
  // 7 is no state: the authored scene stays (man and queue shown, the rest hidden).
  for (Case c : {Case{0, true, true, false, false, false, false, false}, Case{1, false, false, true, false, false, false, true},
                 Case{2, false, false, false, true, true, true, true}, Case{7, true, true, false, false, false, false, false}}) {
    SCOPED_TRACE(c.state);
    Author();
    Start(c.state, 0);
    EXPECT_EQ(Shown(club->eventActionToiletMan), c.man);
    EXPECT_EQ(Shown(club->eventActionBartenderWait), c.wait);
    EXPECT_EQ(Shown(club->eventActionBartenderToilet), c.sleep);
    EXPECT_EQ(On(club->seatToiletTouchObj.Get()), c.seat);
    EXPECT_EQ(helmet->Enabled(), c.helmet);
    EXPECT_EQ(On(club->toiletManGuestObj.Get()), c.guest);
    // In a real state exactly one of bartender and empty bar is shown, so the second expectation
    // is the negation of the first.
    if (c.state <= 2) {
      EXPECT_EQ(On(bartender), c.bar);
      EXPECT_EQ(On(emptyBar), !c.bar);
    } else {
      EXPECT_FALSE(On(bartender));
      EXPECT_TRUE(On(emptyBar));
    }
  }
}

// Row -1 is no state and follows state 2 on purpose: after Author it must keep the first set and
// the authored music.
TEST_F(StageClubTest, EachMouseStateShowsItsSetAndTheDjSwitchesBothRoomsMusic) {
  struct Case {
    int state;
    bool set0, set1, set2;
    const char* music;
  };
  for (Case c : {Case{0, true, false, false, "music/club_hall"}, Case{1, false, true, false, "music/club_hall"},
                 Case{2, false, false, true, "music/club_phase2"}, Case{-1, true, false, false, "music/club_hall"}}) {
    SCOPED_TRACE(c.state);
    Author();
    Start(0, c.state);
    EXPECT_EQ(On(sets[0]), c.set0);
    EXPECT_EQ(On(sets[1]), c.set1);
    EXPECT_EQ(On(sets[2]), c.set2);
    EXPECT_EQ(hall->bgmClip, c.music);
    // The table's music is the hall's; the toilet keeps its own clip in all rows but state 2,
    // where both play the same.
    EXPECT_EQ(toilet->bgmClip, c.state == 2 ? "music/club_phase2" : "music/club_toilet");
  }
}

// Both savers hold 2 when the start begins, so finding 0 and InTheHole afterwards shows that the
// reset came before the restore. The people, the set and the music must follow the cleared values,
// not the old ones.
TEST_F(StageClubTest, AResetStartForgetsTheStoryAndTheClubIsDark) {
  Start(2, 2, /*reset=*/true);
  EXPECT_EQ(club->toiletRoomStateSaver.GetValue(), 0);
  EXPECT_EQ(club->GetMouseState(), StageClub::MouseState::InTheHole);
  EXPECT_TRUE(Shown(club->eventActionToiletMan));
  EXPECT_TRUE(On(sets[0]));
  EXPECT_EQ(hall->bgmClip, "music/club_hall");
  EXPECT_TRUE(dark->IsOn());
  EXPECT_EQ(dark->darkness, club->nightColor);
}

TEST_F(StageClubTest, DrinkLookupsFindTheFirstEntryOfAnItem) {
  ItemInformation* fail = Kind(0);
  ItemInformation* kiwi = Kind(1);
  ItemInformation* notADrink = Kind(2);
  // The table gets its full size before any address is taken, since growing a vector may move its
  // entries and the results are compared as pointers.
  club->drinkInformations.resize(4);
  club->drinkInformations[0].drinkItem = fail;
  club->drinkInformations[1].drinkItem = kiwi;
  club->drinkInformations[2].drinkItem = Kind(3);
  club->drinkInformations[3].drinkItem = kiwi;  // listed twice: the first entry answers
  EXPECT_EQ(club->GetDrinkInformationByItemInfo(kiwi), &club->drinkInformations[1]);
  EXPECT_EQ(club->GetDrinkInformationByItemInfo(notADrink), nullptr);
  // A null item matches no entry here, as all four have an item.
  EXPECT_EQ(club->GetDrinkInformationByItemInfo(nullptr), nullptr);
  EXPECT_TRUE(club->CheckDrinkItem(fail));
  EXPECT_FALSE(club->CheckDrinkItem(notADrink));
  // These two are found by their place in the table, the first and the third entry, whatever item
  // lies there.
  EXPECT_EQ(club->GetFailDrinkInformation(), &club->drinkInformations[0]);
  EXPECT_EQ(club->GetPineDrinkInformation(), &club->drinkInformations[2]);
  // With one entry left the kiwi's place no longer exists, and the getter must answer null instead
  // of reading past the end.
  club->drinkInformations.resize(1);
  EXPECT_EQ(club->GetKiwiDrinkInformation(), nullptr);
}

// The states are ordered, so a check is a threshold: the bartender and human checks pass from 1
// on, the clear-all and DJ checks at 2 only.
TEST_F(StageClubTest, HintChecksPassAtTheirStateAndEveryLaterOne) {
  using Trigger = HintInformation::HintTriggerInformation;
  StageClub* clubStage = club;
  // The checks return void, so their answer is read through a custom trigger that calls them and
  // then reports whether it is on. A new trigger for each call keeps one answer from leaking into
  // the next.
  auto check = [clubStage](void (StageClub::*fn)()) {
    Trigger t;
    t.myTriggerType = HintTriggerType::Custom;
    t.customHintTriggerListeners.Add([clubStage, fn](Trigger&) { (clubStage->*fn)(); });
    return t.CheckTriggerOn();
  };
  struct Case {
    int toilet, mouse;
    bool bartender, clearAll, human, dj;
  };
  for (Case c : {Case{0, 0, false, false, false, false}, Case{1, 1, true, false, true, false},
                 Case{2, 2, true, true, true, true}}) {
    SCOPED_TRACE(c.toilet);
    club->SetToiletRoomState(static_cast<StageClub::ToiletRoomState>(c.toilet));
    club->SetMouseState(static_cast<StageClub::MouseState>(c.mouse));
    EXPECT_EQ(check(&StageClub::CheckToiletRoomStateBartender), c.bartender);
    EXPECT_EQ(check(&StageClub::CheckToiletRoomStateClearAll), c.clearAll);
    EXPECT_EQ(check(&StageClub::CheckMouseStateOverHuman), c.human);
    EXPECT_EQ(check(&StageClub::CheckMouseStateOverDJ), c.dj);
  }
}

// Every hint placed under the scene's Hints object is listed in the pause
// screen's collection (an unlisted one is never offered), in the order of
// their numbers, each with its pages' pictures.
class ClubHintsSceneTest : public StagePlayTestWorld {};

TEST_F(ClubHintsSceneTest, EveryPlacedHintIsListedInNumberOrderWithItsPages) {
  std::string err;
  // A failed load stops the test here with the loader's own message, since everything below needs
  // the scene.
  ASSERT_NE(rt::SceneLoader::LoadNow("StageClub", rt::LoadMode::Additive, &err), nullptr) << err;
  rt::GameObject* hintsObj = rt::World::Get().FindByPath("StageClub/Hints");
  ASSERT_NE(hintsObj, nullptr);
  auto* collection = hintsObj->GetComponent<HintCollection>();
  ASSERT_NE(collection, nullptr);

  std::set<std::string> listed;
  // Starting at 0 with a strict comparison means numbers begin at 1 or higher and never repeat;
  // gaps such as 1, 3, 4 are fine.
  int lastNum = 0;
  for (auto& ref : collection->hintInformations) {
    HintInformation* h = ref.Get();
    ASSERT_NE(h, nullptr);
    // insert reports false for a name already in the set, which is how a double entry shows.
    EXPECT_TRUE(listed.insert(h->HintName()).second) << h->HintName() << " is listed twice";
    EXPECT_GT(h->myHintNum, lastNum) << h->HintName();
    lastNum = h->myHintNum;
    EXPECT_FALSE(h->hintPageInformations.empty()) << h->HintName();
    for (auto& page : h->hintPageInformations) EXPECT_TRUE(page.hintSprite) << h->HintName();
  }
  // This is the other direction, from the scene to the list. Children without a hint component are
  // skipped. The set holds HintName values but is asked for object names, so the two have to agree
  // for a hint to be found.
  for (rt::GameObject* child : hintsObj->Children()) {
    if (!child->GetComponent<HintInformation>()) continue;
    EXPECT_TRUE(listed.count(child->Name())) << child->Name() << " is placed but not offered";
  }
}

}  // namespace
