// The club's small things take a finger's tap: a tap anywhere on what is
// drawn for them, or a fingertip's width beside it, reaches them (not the
// floor, which would only walk the hero there).
#include <gtest/gtest.h>

#include <string>

#include "../../stage/StageSceneTapsWorld.h"
#include "engine/physics/collider.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stage/layout/StageInformation.h"
#include "stage/touch/TouchController.h"
#include "stage/touch/TouchThing.h"
#include "stage/actions/EventActionDialogue.h"
#include "stage/actions/EventAction.h"
#include "stages/club/ClubDancePad.h"
#include "stages/club/ClubDrinkServing.h"
#include "stages/club/ClubMouse.h"
#include "stages/club/ClubToiletDoor2.h"
#include "stages/club/StageClubUI.h"
#include "engine/ui/rect_transform.h"
#include "stage/actions/EventObject.h"

namespace {

class ClubSceneTapsTest : public StageSceneTapsWorld {
 protected:
  void SetUp() override {
    StageSceneTapsWorld::SetUp();
    StartStageScene("Club", "StageClub");
  }
  // Taps over the picture's box and a fingertip (3 units) beyond each side
  // and corner: every one must reach `want`.
  void ExpectFingerTaps(rt::GameObject* picture, TouchThing* want) {
    ASSERT_TRUE(picture && want);
    auto* ren = picture->GetComponent<rt::SpriteRenderer>();
    ASSERT_NE(ren, nullptr);
    rt::Rect r;
    ASSERT_TRUE(ren->WorldBounds(r));
    const float finger = 3;
    for (float fx : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f})
      for (float fy : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f}) {
        // -1 and 2: a fingertip outside the box; 0, 0.5, 1: its edges and middle.
        float x = fx < 0 ? r.x - finger : fx > 1 ? r.x + r.w + finger : r.x + fx * r.w;
        float y = fy < 0 ? r.y - finger : fy > 1 ? r.y + r.h + finger : r.y + fy * r.h;
        TouchThing* got = touch->GetTouching({x, y});
        EXPECT_EQ(got, want) << picture->Name() << " at (" << x << ", " << y << "): "
                             << (got ? got->gameObject()->Name() : std::string("the floor"));
      }
  }
};

TEST_F(ClubSceneTapsTest, TheMouseOutOfItsHoleTakesAFingersTap) {
  auto* hole = Find("StageClub/Hall/MouseHoleZone")->GetComponent<EventActionMouseHole>();
  ASSERT_NE(hole, nullptr);
  hole->SetHoleIn(false);  // out in front of the hole, as while the hero is away
  Frames(1);
  rt::GameObject* tap = Find("StageClub/Hall/MouseHoleZone/Tap");
  ExpectFingerTaps(Find("StageClub/Hall/MouseHoleZone/Mouse/Visual"), tap ? tap->GetComponent<TouchThing>() : nullptr);
}

TEST_F(ClubSceneTapsTest, TheDancingMouseTakesAFingersTap) {
  rt::GameObject* mouse = Find("StageClub/Hall/DancingMouse");
  ASSERT_NE(mouse, nullptr);
  mouse->SetActive(true);
  Frames(1);
  ExpectFingerTaps(Find("StageClub/Hall/DancingMouse/Picture"), mouse->GetComponent<TouchThing>());
}

// An open stall answers a tap on its bowl with a line; the pick-up lying in it
// takes its own taps while it is there.
TEST_F(ClubSceneTapsTest, AnOpenStallsBowlSaysALineAndItsPickUpKeepsItsTaps) {
  for (const char* stall : {"StageClub/Toilet/ToiletDoorRight", "StageClub/Toilet/ToiletDoorLeft"}) {
    SCOPED_TRACE(stall);
    rt::GameObject* door = Find(stall);
    ASSERT_NE(door, nullptr);
    rt::GameObject* inside = door->Find("Inside");
    ASSERT_NE(inside, nullptr);
    EXPECT_FALSE(inside->ActiveSelf()) << "shut, the door takes the taps";
    door->GetComponent<EventActionToiletDoor>()->PlayOpenAnimation(false);
    Frames(1);
    ASSERT_TRUE(inside->ActiveSelf());
    rt::GameObject* pickUp = nullptr;
    for (rt::GameObject* c : door->Children())
      if (c != inside && c->GetComponent<TouchThing>() && c->Name() != "Tap") pickUp = c;
    ASSERT_NE(pickUp, nullptr);
    rt::Rect r;
    auto* pickUpRen = pickUp->Find("Picture")->GetComponent<rt::SpriteRenderer>();
    ASSERT_TRUE(pickUpRen->WorldBounds(r));
    rt::Vec2 onIt{r.x + r.w / 2, r.y + r.h / 2};
    EXPECT_EQ(touch->GetTouching(onIt), pickUp->GetComponent<TouchThing>());
    // The pick-up was drawn under the open stall and read as nothing there:
    // it shows over the open stall, and hides behind the shut door.
    auto* doorRen = door->Find("Picture")->GetComponent<rt::SpriteRenderer>();
    EXPECT_GT(pickUpRen->sortingOrder, doorRen->sortingOrder) << "open: the pick-up shows";
    // While it lies there, a tap anywhere in the open stall takes it; the
    // bowl's "nothing else here" line was said with the pick-up still in it.
    auto* inStall = inside->GetComponent<ClubStallInside>();
    ASSERT_NE(inStall, nullptr);
    EXPECT_EQ(inStall->pickUp.Get(), pickUp->GetComponent<EventAction>());
    auto* box = inside->GetComponent<rt::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    rt::Vec2 c = box->WorldCenter();
    float hw = box->size.x / 2 - 2, hh = box->size.y / 2 - 2;
    for (rt::Vec2 at : {c, rt::Vec2{c.x - hw, c.y - hh}, rt::Vec2{c.x + hw, c.y + hh}, rt::Vec2{c.x, c.y - hh}}) {
      TouchThing* got = touch->GetTouching(at);
      EXPECT_TRUE(got == pickUp->GetComponent<TouchThing>() || got == inside->GetComponent<TouchThing>())
          << at.x << "," << at.y;
    }
    inStall->StartEventAction();
    Frames(2);
    EXPECT_FALSE(pickUp->ActiveSelf()) << "the stall's tap took what lay in it";
    ASSERT_NE(ui->dialogueTextPanel, nullptr);
    EXPECT_NE(ui->dialogueTextPanel->nowDialogueSet.Count() > 0
                  ? ui->dialogueTextPanel->nowDialogueSet.dialougePieces[0].locale_str.entry
                  : std::string(),
              "club_stallEmpty");
    if (ui->dialogueTextPanel->isDialogueOn) ui->dialogueTextPanel->DialogueOff();
    Frames(2);
    pickUp->SetActive(false);  // taken
    EXPECT_EQ(touch->GetTouching(onIt), inside->GetComponent<TouchThing>());
    auto* line = inside->GetComponent<ClubStallInside>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->dialogueSet2.Count(), 1);
    EXPECT_EQ(line->dialogueSet2.dialougePieces[0].locale_str.entry, "club_stallEmpty");
    door->GetComponent<EventActionToiletDoor>()->PlayCloseAnimation(false);
    Seconds(1);
    EXPECT_GT(doorRen->sortingOrder, pickUpRen->sortingOrder) << "shut: the door hides what lies inside";
  }
}

// The helmet left on the toilet-room floor was picked up from the cell beside
// it, inside the open stall's doorway: the hero now stands on the helmet itself.
TEST_F(ClubSceneTapsTest, TheFloorHelmetIsPickedUpWhereItIsDrawn) {
  rt::GameObject* helmet = Find("StageClub/Toilet/ClearAllZone/Helmet");
  ASSERT_NE(helmet, nullptr);
  auto* eo = helmet->GetComponent<EventObject>();
  ASSERT_NE(eo, nullptr);
  EXPECT_EQ(eo->eventGetPivots, (std::vector<rt::Vec2i>{{0, 0}}));
  rt::GameObject* picture = Find("StageClub/Toilet/ClearAllZone/Helmet/Picture");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->transform.Position(), helmet->transform.Position());
}

// Each new line is bound where the story reaches it (a line left unbound
// leaves the step silent again).
TEST_F(ClubSceneTapsTest, TheStepsThatPassedSilentlyAreBoundToTheirLines) {
  auto first = [](const DialogueSet2& set) {
    return set.dialougePieces.empty() ? std::string() : set.dialougePieces[0].locale_str.entry;
  };
  auto* kiwi = Find("StageClub/Hall/GlassKiwi")->GetComponent<ClubDrinkGlass>();
  auto* pine = Find("StageClub/Hall/GlassPine")->GetComponent<ClubDrinkGlass>();
  auto* mouseMan = Find("StageClub/Hall/MouseManZone")->GetComponent<EventActionMouseMan>();
  auto* pad = Find("StageClub/Hall/DancePad")->GetComponent<EventActionDdr>();
  ASSERT_TRUE(kiwi && pine && mouseMan && pad);
  EXPECT_EQ(first(kiwi->failDialogue), "club_drinkerKiwiFail");
  EXPECT_EQ(first(pine->failDialogue), "club_drinkerPineFail");
  EXPECT_EQ(first(mouseMan->djDialogue), "club_mouseManDj");
  EXPECT_EQ(first(pad->risenDialogue), "club_padRisen");
  EXPECT_EQ(first(pad->keyTakenDialogue), "club_exitKeyTaken");
}

// Both plate stacks once said the same line, so a player counting them could
// not tell which speaker's dials a stack belongs to: each names its own side.
TEST_F(ClubSceneTapsTest, EachPlateStackSaysWhichSpeakerItStandsBy) {
  auto lineOf = [&](const std::string& path) {
    rt::GameObject* go = Find(path);
    EventActionDialogue* say = go ? go->GetComponent<EventActionDialogue>() : nullptr;
    EXPECT_NE(say, nullptr) << path;
    if (!say || say->dialogueSet2.dialougePieces.empty()) return std::string();
    return say->dialogueSet2.dialougePieces[0].locale_str.entry;
  };
  rt::GameObject* left = Find("StageClub/Hall/DishStackLeft");
  rt::GameObject* right = Find("StageClub/Hall/DishStackRight");
  ASSERT_TRUE(left && right);
  ASSERT_LT(left->transform.Position().x, right->transform.Position().x);
  EXPECT_EQ(lineOf("StageClub/Hall/DishStackLeft"), "club_dishStackLeft");
  EXPECT_EQ(lineOf("StageClub/Hall/DishStackRight"), "club_dishStackRight");
}

// The floor lights drop their key on the button the hero stands on: drawn
// under him, it could not be seen until he stepped off.
TEST_F(ClubSceneTapsTest, TheFloorLightsKeyIsDrawnOverTheHeroOnIt) {
  if (!hero) MakeHero();
  std::string error;
  rt::GameObject* looks = rt::SceneLoader::InstantiatePrefab("HeroLooks", hero->gameObject(), &error);
  ASSERT_NE(looks, nullptr) << error;
  auto* group = looks->GetComponent<rt::SortingGroup>();
  ASSERT_NE(group, nullptr);
  for (int i = 0; i < 4; ++i) {
    std::string path = "StageClub/Hall/FloorButton" + std::to_string(i) + "/GrayKey/GrayKeyFloor/Picture";
    rt::GameObject* key = Find(path);
    auto* ren = key ? key->GetComponent<rt::SpriteRenderer>() : nullptr;
    ASSERT_NE(ren, nullptr) << path;
    EXPECT_EQ(ren->sortingLayerName, group->sortingLayerName) << path;
    EXPECT_GT(ren->sortingOrder, group->sortingOrder) << path;
  }
}

// The recipe panel stood flush against the screen's right edge: shown, it
// keeps a margin inside the 180-unit play area.
TEST_F(ClubSceneTapsTest, TheShownRecipePanelKeepsAMarginFromTheRightEdge) {
  auto* clubUi = Find("StageClub/ClubUI")->GetComponent<StageClubUI>();
  ASSERT_TRUE(clubUi && clubUi->shopUITrf);
  const rt::RectTransform* panel = clubUi->shopUITrf.Get();
  float left = 90 + clubUi->onPosition.x - panel->pivot.x * panel->sizeDelta.x;
  float right = left + panel->sizeDelta.x;
  EXPECT_LE(right, 180 - 4);
  EXPECT_GE(left, 90);  // still clear of the bartender's half
}

// The hero taps a floor light from the cell above it: standing on it, he hid
// the colour he had just changed.
TEST_F(ClubSceneTapsTest, TheFloorLightsAreTappedFromAbove) {
  for (int i = 0; i < 4; ++i) {
    auto* eo = Find("StageClub/Hall/FloorButton" + std::to_string(i))->GetComponent<EventObject>();
    ASSERT_NE(eo, nullptr);
    for (const auto& pivot : eo->eventGetPivots) EXPECT_GT(pivot.y, 0) << i;
    EXPECT_FALSE(eo->eventGetPivots.empty()) << i;
  }
}

}  // namespace
