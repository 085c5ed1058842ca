// A free-standing piece sorts against the hero: the nearer of the two (lower
// on screen) covers the other, following the hero's own order as it changes
// (a jump lifts it).
#include <gtest/gtest.h>

#include "../StagePlayTestWorld.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "stage/layout/FieldDepthSort.h"

namespace {

TEST(FieldDepthSortOrderTest, TheNearerCoversTheOther) {
  struct Case {
    float pieceY, heroY;
    int heroOrder, want;
    const char* what;
  } cases[] = {
      {-36, -18, 0, 1, "hero a row behind: the piece covers him"},
      {-36, -54, 0, -1, "hero a row in front: he covers the piece"},
      {-36, -36, 0, -1, "hero beside it on its row: drawn over"},
      {-36, -35.5f, 0, 1, "a little further up is behind"},
      {-36, 0, 7, 8, "follows a lifted hero order"},
      {-36, -90, 7, 6, "follows a lifted hero order, in front"},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldDepthSort::OrderFor(c.pieceY, c.heroY, c.heroOrder), c.want) << c.what;
}

class FieldDepthSortTest : public StagePlayTestWorld {};

TEST_F(FieldDepthSortTest, ThePictureFollowsTheHeroFrameByFrame) {
  auto* group = anim->gameObject()->AddComponent<rt::SortingGroup>();
  anim->orderGroup = group;
  rt::GameObject* shelves = MakeObj("Shelves");
  shelves->transform.SetPosition({54, -36, 0});
  auto* ren = MakeObj("Picture", shelves)->AddComponent<rt::SpriteRenderer>();
  ren->sortingOrder = 1;
  shelves->AddComponent<FieldDepthSort>();  // finds its picture on its own

  hero->gameObject()->transform.SetPosition({54, -18, 0});
  Frames(1);
  EXPECT_GT(ren->sortingOrder, group->sortingOrder) << "behind the shelves: covered";
  hero->gameObject()->transform.SetPosition({54, -54, 0});
  Frames(1);
  EXPECT_LT(ren->sortingOrder, group->sortingOrder) << "in front: drawn over them";
  group->sortingOrder = 20;
  Frames(1);
  EXPECT_EQ(ren->sortingOrder, 19);
  hero->gameObject()->SetActive(false);
  hero->gameObject()->transform.SetPosition({54, 0, 0});
  Frames(1);
  EXPECT_EQ(ren->sortingOrder, 19) << "no hero on screen: left as it was";
}

// A pot drawn from several pictures (pot, wet soil, label, flower) sorts them
// as one through its group; the pictures' own orders stay as set.
TEST_F(FieldDepthSortTest, AGroupedPieceSortsAsOne) {
  auto* group = anim->gameObject()->AddComponent<rt::SortingGroup>();
  anim->orderGroup = group;
  rt::GameObject* pot = MakeObj("Pot");
  pot->transform.SetPosition({-72, -36, 0});
  auto* potGroup = pot->AddComponent<rt::SortingGroup>();
  potGroup->sortingOrder = 1;
  auto* picture = MakeObj("Picture", pot)->AddComponent<rt::SpriteRenderer>();
  picture->sortingOrder = 1;
  auto* label = MakeObj("Label", pot)->AddComponent<rt::SpriteRenderer>();
  label->sortingOrder = 2;
  auto* sort = pot->AddComponent<FieldDepthSort>();
  sort->myGroup = potGroup;

  hero->gameObject()->transform.SetPosition({-72, -54, 0});
  Frames(1);
  EXPECT_LT(potGroup->sortingOrder, group->sortingOrder) << "in front of the pot: his head over it";
  hero->gameObject()->transform.SetPosition({-72, -18, 0});
  Frames(1);
  EXPECT_GT(potGroup->sortingOrder, group->sortingOrder) << "behind it: the pot covers his feet";
  EXPECT_EQ(picture->sortingOrder, 1);
  EXPECT_EQ(label->sortingOrder, 2) << "inside the group the label stays over the pot";
}

}  // namespace
