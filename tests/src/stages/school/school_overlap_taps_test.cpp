// Where two things' tap areas overlap in the school, the one drawn in front
// takes the tap: the yard tree over the hallway door's foot, the scissors on
// the teacher's desk, the placed ladder in front of the storeroom. A tap on
// the thing behind, where it shows, still reaches it.
#include <gtest/gtest.h>

#include <string>

#include "../../stage/StageSceneTapsWorld.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stage/actions/EventActionDialogue.h"
#include "stage/actions/EventObject.h"
#include "stage/build/BuildObject.h"
#include "stage/layout/StageInformation.h"
#include "stage/touch/TouchController.h"
#include "stage/touch/TouchThing.h"

namespace {

class SchoolOverlapTapsTest : public StageSceneTapsWorld {
 protected:
  void SetUp() override {
    StageSceneTapsWorld::SetUp();
    StartStageScene("School", "StageSchool");
  }
  static rt::Rect PictureBounds(rt::GameObject* picture) {
    rt::Rect r{};
    auto* ren = picture ? picture->GetComponent<rt::SpriteRenderer>() : nullptr;
    EXPECT_TRUE(ren && ren->WorldBounds(r));
    return r;
  }
  static rt::Rect TapBounds(rt::GameObject* go) {
    auto* c = go ? go->GetComponent<rt::Collider2D>() : nullptr;
    EXPECT_NE(c, nullptr);
    return c ? c->Bounds() : rt::Rect{};
  }
  static bool Inside(const rt::Rect& r, float x, float y) {
    return x > r.x && x < r.x + r.w && y > r.y && y < r.y + r.h;
  }
  static std::string NameOf(TouchThing* t) { return t ? t->gameObject()->Name() : std::string("the floor"); }
  // Points over `area` in steps: each one that `keep` accepts must reach `want`.
  template <class Keep>
  int ExpectTaps(const rt::Rect& area, TouchThing* want, Keep keep) {
    int tried = 0;
    for (float fx = 0.1f; fx < 0.95f; fx += 0.2f)
      for (float fy = 0.05f; fy < 1.0f; fy += 0.1f) {
        float x = area.x + fx * area.w, y = area.y + fy * area.h;
        if (!keep(x, y)) continue;
        ++tried;
        TouchThing* got = touch->GetTouching({x, y});
        EXPECT_EQ(got, want) << "at (" << x << ", " << y << "): " << NameOf(got);
      }
    return tried;
  }
};

TEST_F(SchoolOverlapTapsTest, TheYardTreeTakesTapsOverTheDoorsFootAndTheDoorAboveItStaysADoor) {
  rt::GameObject* tree = Find("StageSchool/Room5/BigTree");
  rt::GameObject* door = Find("StageSchool/Room5/FrontDoor");
  ASSERT_TRUE(tree && door);
  rt::Rect treeTap = TapBounds(tree), doorTap = TapBounds(door);
  auto* treeThing = tree->GetComponent<TouchThing>();
  auto* doorThing = door->GetComponent<TouchThing>();
  int shared = ExpectTaps(doorTap, treeThing, [&](float x, float y) { return Inside(treeTap, x, y); });
  EXPECT_GT(shared, 0) << "the tree no longer overlaps the door: the case is gone";
  int doorOnly = ExpectTaps(doorTap, doorThing, [&](float x, float y) { return !Inside(treeTap, x, y); });
  EXPECT_GT(doorOnly, 0);
}

TEST_F(SchoolOverlapTapsTest, TheDeskDrawersSayTheirLineWhileTheScissorsLieThereAndTheScissorsTakeTheirOwnTaps) {
  rt::GameObject* desk = Find("StageSchool/Room1/TeacherDesk");
  rt::GameObject* scissors = Find("StageSchool/Room1/Scissors");
  ASSERT_TRUE(desk && scissors && scissors->ActiveInHierarchy());
  auto* deskThing = desk->GetComponent<TouchThing>();
  auto* scissorsThing = scissors->GetComponent<TouchThing>();
  rt::Rect scissorsTap = TapBounds(scissors);
  EXPECT_GT(ExpectTaps(PictureBounds(Find("StageSchool/Room1/Scissors/Picture")), scissorsThing,
                       [&](float x, float y) { return Inside(scissorsTap, x, y); }),
            0);
  EXPECT_GT(ExpectTaps(TapBounds(desk), deskThing, [&](float x, float y) { return !Inside(scissorsTap, x, y); }), 0);
  // The desk's own tap tells of the drawers; it does not hand out the scissors.
  auto* ev = desk->GetComponent<EventObject>();
  ASSERT_NE(ev, nullptr);
  EXPECT_NE(dynamic_cast<EventActionDialogue*>(ev->eventAction.Get()), nullptr);
}

TEST_F(SchoolOverlapTapsTest, EveryTapOnThePlacedLaddersBodyReachesTheLadderNotTheStoreroom) {
  rt::GameObject* ladder = Find("StageSchool/BuildPools/LadderPool/Ladder");
  rt::GameObject* spot = Find("StageSchool/Room6/LadderSpot");
  rt::GameObject* store = Find("StageSchool/Room6/Storeroom");
  ASSERT_TRUE(ladder && spot && store);
  auto* build = ladder->GetComponent<BuildObject>();
  ASSERT_NE(build, nullptr);
  build->ActiveObject(spot->transform.Position());
  Frames(1);
  rt::Rect storeTap = TapBounds(store);
  auto* want = Find("StageSchool/BuildPools/LadderPool/Ladder/Touch")->GetComponent<TouchThing>();
  rt::Rect body = PictureBounds(Find("StageSchool/BuildPools/LadderPool/Ladder/Visual"));
  // The ladder's picture stands partly over the storeroom: that part is the case.
  int overStore = ExpectTaps(body, want, [&](float x, float y) { return Inside(storeTap, x, y); });
  EXPECT_GT(overStore, 0);
  ExpectTaps(body, want, [](float, float) { return true; });
  // Beside the ladder the storeroom still answers.
  float besideX = body.x + body.w + 4, midY = storeTap.y + storeTap.h / 2;
  ASSERT_TRUE(Inside(storeTap, besideX, midY));
  EXPECT_EQ(touch->GetTouching({besideX, midY}), store->GetComponent<TouchThing>());
}

}  // namespace

// The classroom plant stands under the right window: a tap anywhere on its
// picture (its top leaves reach the sill) opens the plant, not the window, and
// the window's panes above still say the window's line.
TEST_F(SchoolOverlapTapsTest, TheClassroomPlantTakesEveryTapOnItsPictureAndTheWindowAboveKeepsItsPanes) {
  rt::GameObject* plant = Find("StageSchool/Room1/Plant");
  rt::GameObject* window = Find("StageSchool/Room1/RightWindow");
  ASSERT_TRUE(plant && window);
  auto* plantThing = plant->GetComponent<TouchThing>();
  auto* windowThing = window->GetComponent<TouchThing>();
  rt::Rect picture = PictureBounds(Find("StageSchool/Room1/Plant/Picture"));
  EXPECT_GT(ExpectTaps(picture, plantThing, [](float, float) { return true; }), 0);
  rt::Rect panes = TapBounds(window);
  EXPECT_GT(ExpectTaps(panes, windowThing, [&](float x, float y) { return !Inside(picture, x, y); }), 0);
}
