// The club's small things take a finger's tap: a tap anywhere on what is
// drawn for them, or a fingertip's width beside it, reaches them (not the
// floor, which would only walk the hero there).
#include <gtest/gtest.h>

#include <string>

#include "../../stage/StagePlayTestWorld.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stage/layout/StageInformation.h"
#include "stage/touch/TouchController.h"
#include "stage/touch/TouchThing.h"
#include "stage/actions/EventActionDialogue.h"
#include "stages/club/ClubMouse.h"

namespace {

class ClubSceneTapsTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->nowStageId = "Club";
    UseSoundPool();
    touch = rt::World::Get().CreateObject("TouchController")->AddComponent<TouchController>();
    touch->isOn = true;
    root = LoadStageScene("StageClub");
    ASSERT_NE(root, nullptr);
    if (StageInformation* info = One<StageInformation>(root)) info->StageStart();
    Frames(2);
  }
  rt::GameObject* Find(const std::string& path) {
    rt::GameObject* go = rt::World::Get().FindByPath(path);
    EXPECT_NE(go, nullptr) << path;
    return go;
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
  TouchController* touch = nullptr;
  rt::GameObject* root = nullptr;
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

}  // namespace
