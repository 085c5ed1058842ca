// The club's hints as its scene lays them out: every hint is offered, in the
// order of its number, each page has its picture, and on a fresh club the
// hint offered moves on exactly when the step it explains is done (not
// before, and not never), through the states the club's own objects keep.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "../../stage/StagePlayTestWorld.h"
#include "engine/scene/world.h"
#include "stage/hints/HintCollection.h"
#include "stage/hints/HintInformation.h"
#include "stage/items/ItemInformation.h"
#include "stage/layout/StageInformation.h"
#include "stage/popups/InputArrayPassword.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/actions/EventActionLockDoor.h"
#include "stage/popitems/PopEventItem.h"
#include "stages/club/ClubCodePopups.h"
#include "stages/club/ClubDancePad.h"
#include "stages/club/ClubGuestBoard.h"
#include "stages/club/ClubToiletProps.h"
#include "stages/club/ClubDrinkServing.h"
#include "stages/club/ClubVendingMachine.h"
#include "stages/club/StageClub.h"

namespace {

// Loads the real StageClub scene for each test. The tests write the objects' savers directly
// instead of playing the puzzles, then ask the HintCollection which hint it would offer.
class ClubSceneHintsTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->nowStageId = "Club";
    UseSoundPool();
    root = LoadStageScene("StageClub");
    ASSERT_NE(root, nullptr);
    hints = One<HintCollection>(root);
    club = One<StageClub>(root);
    // A fatal failure here makes googletest skip the test body, so the tests use root, hints and
    // club without checking them for null.
    ASSERT_TRUE(hints && club);
    // A fresh start: every saver of the club named and at its first value.
    gm->isReset = true;
    // The reset flag is up only around StageStart, and goes down before the frames run.
    if (StageInformation* info = One<StageInformation>(root)) info->StageStart();
    gm->isReset = false;
    Frames(2);
  }
  // A path that finds nothing fails the test and gives null; an object found without the component
  // gives null with no failure of its own. EXPECT is used because ASSERT cannot return a value.
  template <typename T>
  T* At(const std::string& path) {
    rt::GameObject* go = rt::World::Get().FindByPath(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <typename T>
  std::vector<T*> All() {
    std::vector<T*> out;
    // The walk calls itself by name, which a lambda held in auto could not do, hence
    // std::function.
    std::function<void(rt::GameObject*)> walk = [&](rt::GameObject* g) {
      for (T* c : g->template GetComponents<T>()) out.push_back(c);
      for (rt::GameObject* ch : g->Children()) walk(ch);
    };
    walk(root);
    return out;
  }
  // Gives "none" for a null hint, so the end of the list can be compared like any name.
  std::string Offered() {
    HintInformation* h = hints->GetTargetHint();
    return h ? h->HintName() : "none";
  }

  rt::GameObject* root = nullptr;
  HintCollection* hints = nullptr;
  StageClub* club = nullptr;
};

TEST_F(ClubSceneHintsTest, EveryHintIsListedOnceInNumberOrderWithItsPictures) {
  rt::GameObject* list = rt::World::Get().FindByPath("StageClub/Hints");
  ASSERT_NE(list, nullptr);
  std::set<std::string> listed;
  // Starting at 0 with a strict comparison, the first number must be at least 1 and no number may
  // repeat: 1, 2, 5 passes, 1, 3, 3 fails.
  int last = 0;
  for (auto& ref : hints->hintInformations) {
    ASSERT_TRUE(ref) << "a hint entry names no hint";
    EXPECT_TRUE(listed.insert(ref->HintName()).second) << ref->HintName() << " is listed twice";
    EXPECT_GT(ref->myHintNum, last) << ref->HintName();
    last = ref->myHintNum;
    for (auto& page : ref->hintPageInformations) EXPECT_NE(page.hintSprite, nullptr) << ref->HintName();
  }
  // A hint left out of the list is never offered.
  for (rt::GameObject* child : list->Children()) {
    if (!child->GetComponent<HintInformation>()) continue;
    // The list is matched by object name, so a hint's HintName() must equal the name of its child
    // object.
    EXPECT_EQ(listed.count(child->Name()), 1u) << child->Name();
  }
}

TEST_F(ClubSceneHintsTest, TheHintOfferedMovesOnWithEachStepDone) {
  auto solve = [this](const std::string& path) {
    // The path is captured by value, because this step runs long after the caller's temporary
    // string is gone.
    return [this, path] {
      if (auto* p = At<InputArrayPassword>(path)) p->solveSaver.SetValue(true);
    };
  };
  auto got = [this](const std::string& item) {
    return [this, item] {
      if (auto* i = At<ItemInformation>("StageClub/Items/" + item)) i->isGotSaver.SetValue(true);
    };
  };
  // Acts at once instead of returning a step, so that one step can set both speakers. Each dial's
  // saver takes its answer's value, up to the shorter of the two lists.
  auto setCircle = [this](const std::string& path) {
    if (auto* c = At<PopEventSpeakerCircle>(path))
      for (size_t i = 0; i < c->passwordSavers.size() && i < c->answerSavers.size(); ++i)
        c->passwordSavers[i].SetValue(c->answerSavers[i].GetValue());
  };
  auto serve = [this](const std::string& glass) {
    return [this, glass] {
      if (auto* g = At<ClubDrinkGlass>("StageClub/Hall/" + glass)) g->isClearSaver.SetValue(true);
    };
  };
  // The step each hint explains, done the way the club's own objects record it.
  struct Step {
    std::string hint;
    std::function<void()> done;
  };
  // The table's order is the expected order of the hints, and what one step sets stays set for
  // those after it.
  const std::vector<Step> steps = {
      {"Hint_FuseBox", solve("StageClub/Hall/FuseBoxPop")},
      {"Hint_Speakers",
       [&] {
         setCircle("StageClub/Hall/SpeakerLeftPop");
         setCircle("StageClub/Hall/SpeakerRightPop");
       }},
      {"Hint_WaterGun", [&] { At<PopEventUrinal>("StageClub/Toilet/UrinalPop")->isGrayKeyOnSaver.SetValue(true); }},
      {"Hint_Tissue", [&] { club->SetToiletRoomState(StageClub::ToiletRoomState::Bartender); }},
      {"Hint_Tong", [&] { club->SetToiletRoomState(StageClub::ToiletRoomState::ClearAll); }},
      {"Hint_Mixer", [&] { At<EventActionGetItem>("StageClub/Hall/BarFridge/Open/Pineapple")->getItemSaver.SetValue(true); }},
      {"Hint_FloorLights", got("Mop")},
      {"Hint_Stain", [&] { At<PopEventClubWashStand>("StageClub/Toilet/WashStandPop")->isMopUseSaver.SetValue(true); }},
      {"Hint_LightDesk", solve("StageClub/Hall/LightDeskPop")},
      {"Hint_GuestBoard", [&] { One<PopEventClubPuzzleGuest>(root)->isClearSaver.SetValue(true); }},
      {"Hint_Cheese",
       [&] { At<PopEventItem>("StageClub/Hall/SpeakerCheesePop/Cheese/Visual")->getItemSaver.SetValue(true); }},
      {"Hint_Mouse", [&] { club->mouseStateSaver.SetValue(1); }},
      {"Hint_DJ", [&] { club->mouseStateSaver.SetValue(2); }},
      {"Hint_Vending",
       [&] {
         if (auto* v = At<PopEventVendingMachine>("StageClub/Hall/VendingPop"))
           for (auto& a : v->answerInformations) a.isSolve.SetValue(true);
       }},
      {"Hint_Recipes", serve("GlassKiwi")},
      {"Hint_KiwiGuest", [] {}},  // served just before: it passes with the recipes
      {"Hint_PineGuest", serve("GlassPine")},
      {"Hint_Arrows",
       [&] {
         for (EventActionDirButton* b : All<EventActionDirButton>()) b->isGot.SetValue(true);
       }},
      {"Hint_Dance", solve("StageClub/Hall/DancePad/DdrZone")},
      {"Hint_Exit", [&] { At<EventActionLockDoor>("StageClub/Hall/ClearDoor")->isOpenSaver.SetValue(true); }},
  };
  // A hint added to the scene without a step here stops the test before the loop.
  ASSERT_EQ(steps.size(), hints->hintInformations.size());
  for (const Step& s : steps) {
    // The entry stays in the table only to keep the count equal; its empty step never runs.
    if (s.hint == "Hint_KiwiGuest") continue;  // passed together with the recipes
    // Checking before each step also proves the one before it: once FuseBoxPop is solved, the next
    // pass must find Hint_Speakers. A hint that stays too long or is passed over fails here.
    EXPECT_EQ(Offered(), s.hint) << "before its step";
    s.done();
  }
  EXPECT_EQ(Offered(), "none");
}

}  // namespace
