// A free-standing piece sorts against the hero: the nearer of the two (lower
// on screen) covers the other, following the hero's own order as it changes
// (a jump lifts it).
#include <gtest/gtest.h>

#include "../StagePlayTestWorld.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/sprite_renderer.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/layout/FieldDepthSort.h"

namespace {

// Checks the two halves of depth sorting between the hero and room pieces. FieldDepthSort moves a
// piece's order to one side of the hero's, while CharacterAnimationController moves the hero's own
// order over pieces that do not sort themselves. The table tests call the static rules with plain
// numbers; the fixture tests place objects, run frames and read the orders back. The hero's order
// sits in the sorting group set as anim->orderGroup, which both halves share, so a change there
// reaches the self-sorting pieces too.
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
  // The result is one off the hero's order: above it when his y is greater than the piece's, below
  // it otherwise, equal y included. For a piece at -36 and hero order 7, y 0 gives 8 and y -90
  // gives 6.
  for (const Case& c : cases) EXPECT_EQ(FieldDepthSort::OrderFor(c.pieceY, c.heroY, c.heroOrder), c.want) << c.what;
}

class FieldDepthSortTest : public StagePlayTestWorld {};

TEST_F(FieldDepthSortTest, ThePictureFollowsTheHeroFrameByFrame) {
  auto* group = anim->gameObject()->AddComponent<rt::SortingGroup>();
  // The checks below read the hero's order from this group, so it must be the one his controller
  // uses.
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
  // He is still in front at y -54, so the picture goes one below his new order, to 19.
  group->sortingOrder = 20;
  Frames(1);
  EXPECT_EQ(ren->sortingOrder, 19);
  hero->gameObject()->SetActive(false);
  // This place is behind the shelves and would give 21 if he still counted; the unchanged 19 shows
  // that an inactive hero is passed over.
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
  // With a group set, the sort writes the group's order and not the pictures'. Moving the pictures
  // one by one would give pot and label the same order.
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

// The hero against room pieces that do not sort themselves (cabinets against
// the back wall, people): he draws over what stands further back.
TEST(HeroDepthOrderTest, TheHeroDrawsOverWhatStandsBehindHim) {
  using N = CharacterAnimationController::DepthNeighbour;
  // Each neighbour is a y and an order. The hero goes one above the highest order among those
  // behind him, but only if that keeps him below the nearer ones: with 1 behind, he would take 2,
  // which a nearer piece at 3 allows and one at 1 does not. A base other than 0 is returned as it
  // is.
  struct Case {
    int base;
    std::vector<N> near;
    int want;
    const char* what;
  } cases[] = {
      {0, {}, 0, "nothing overlaps: his own order"},
      {0, {{-9, 1}}, 2, "a cabinet a row behind him: over it"},
      {0, {{-9, 1}, {-9, 3}}, 4, "over the item on its top too"},
      {0, {{-45, 1}}, 0, "a piece in front of him covers him"},
      {0, {{-27.5f, 1}}, 0, "a piece on his own row keeps its place"},
      {0, {{-9, 1}, {-45, 1}}, 0, "between two: the nearer one still covers him"},
      {0, {{-9, 1}, {-45, 3}}, 2, "over the one behind, under the nearer drawn higher"},
      {1, {{-9, 1}}, 1, "a raised or jumping hero keeps what the game gave him"},
  };
  // The hero stands at y -27 in every case, so -9 is behind him and -45 in front.
  for (const Case& c : cases) EXPECT_EQ(CharacterAnimationController::DepthOrder(c.base, -27, c.near), c.want) << c.what;
}

TEST_F(FieldDepthSortTest, TheHeroComesOutFromBehindACabinetHeStandsBefore) {
  auto* group = anim->gameObject()->AddComponent<rt::SortingGroup>();
  anim->orderGroup = group;
  auto tex = rt::Texture::Create("depth_test", 18, 27);
  // The pivot is at the bottom centre, so each picture stands on its object's y and rises from
  // there.
  auto heroPic = rt::Sprite::Create(tex, {0, 0, 14, 24}, {0.5f, 0});
  auto cabinetPic = rt::Sprite::Create(tex, {0, 0, 18, 27}, {0.5f, 0});
  MakeObj("Body", anim->gameObject())->AddComponent<rt::SpriteRenderer>()->sprite = heroPic;
  rt::GameObject* cabinet = MakeObj("Cabinet");
  cabinet->transform.SetPosition({54, -9, 0});  // its picture stands on the bottom of its cell
  auto* picture = cabinet->AddComponent<rt::SpriteRenderer>();
  picture->sprite = cabinetPic;
  picture->sortingOrder = 1;
  rt::GameObject* shelf = MakeObj("Shelf");
  shelf->transform.SetPosition({54, -30, 0});
  auto* shelfPic = MakeObj("Picture", shelf)->AddComponent<rt::SpriteRenderer>();
  shelfPic->sprite = cabinetPic;
  shelfPic->sortingOrder = 1;
  // The shelf sorts itself, so it follows the hero up: when he takes 2 to cover the cabinet at 1,
  // it goes to 3.
  shelf->AddComponent<FieldDepthSort>();

  hero->gameObject()->transform.SetPosition({54, -18, 0});
  // The shelf's order depends on the one the hero settles on, so a second frame lets it catch up
  // whichever of them updates first.
  Frames(2);
  EXPECT_GT(group->sortingOrder, picture->sortingOrder) << "in front of the cabinet: his head over it";
  EXPECT_GT(shelfPic->sortingOrder, group->sortingOrder) << "the shelf he stands behind still covers him";
  hero->gameObject()->transform.SetPosition({54, 18, 0});
  Frames(2);
  // The lift from 0 to 2 is taken back once the cabinet is no longer behind him; otherwise he
  // would stay drawn over it.
  EXPECT_EQ(group->sortingOrder, 0) << "behind it: the cabinet covers him";
  hero->gameObject()->transform.SetPosition({54, -18, 0});
  Frames(2);
  // The sort had put him at 2 here, so a 1 set from outside must be told apart from its own value
  // and kept, though it only equals the cabinet's order.
  group->sortingOrder = 1;  // a jump lifts him
  Frames(2);
  EXPECT_EQ(group->sortingOrder, 1) << "the game's own order is left alone";
  group->sortingOrder = 0;
  Frames(2);
  // Setting 0 gives the order back to the sort, which lifts him over the cabinet's 1 again.
  EXPECT_EQ(group->sortingOrder, 2) << "back on the floor he sorts again";
}

}  // namespace
