// A tall piece the hero stands behind (the yard's tree before a door) fades
// while it covers him, and is whole again once he is out from behind it or
// drawn over it.
#include <gtest/gtest.h>

#include "../StagePlayTestWorld.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/layout/HeroSeeThrough.h"

namespace {

class HeroSeeThroughTest : public StagePlayTestWorld {};

TEST_F(HeroSeeThroughTest, ATreeHeStandsBehindLetsHimShowThrough) {
  auto* group = anim->gameObject()->AddComponent<rt::SortingGroup>();
  anim->orderGroup = group;
  auto tex = rt::Texture::Create("see_through_test", 36, 48);
  MakeObj("Body", anim->gameObject())->AddComponent<rt::SpriteRenderer>()->sprite =
      rt::Sprite::Create(tex, {0, 0, 14, 24}, {0.5f, 0});
  rt::GameObject* tree = MakeObj("Tree");
  tree->transform.SetPosition({0, -9, 0});  // its trunk stands on the bottom of cell (0, 0)
  auto* crown = tree->AddComponent<rt::SpriteRenderer>();
  crown->sprite = rt::Sprite::Create(tex, {0, 0, 36, 48}, {0.5f, 0});
  crown->sortingOrder = 1;
  auto* see = MakeObj("SeeThrough")->AddComponent<HeroSeeThrough>();
  see->rens.emplace_back(crown);

  struct Case {
    const char* what;
    rt::Vec2 at;
    float alpha;
  } cases[] = {
      {"a row behind the trunk, under the crown", {0, 18}, see->seeThroughAlpha},
      {"a row in front: drawn over the tree", {0, -18}, 1},
      {"back behind it", {0, 18}, see->seeThroughAlpha},
      {"well aside", {72, 18}, 1},
      {"only brushing the crown's edge", {24, 18}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hero->gameObject()->transform.SetPosition({c.at.x, c.at.y, 0});
    Seconds(0.5);
    EXPECT_NEAR(crown->color.a, c.alpha, 1e-4);
  }
  hero->gameObject()->transform.SetPosition({0, 18, 0});
  Seconds(0.5);
  group->sortingOrder = 5;  // a jump lifts him over it
  Seconds(0.5);
  EXPECT_NEAR(crown->color.a, 1, 1e-4) << "drawn over the tree, it needs no fading";
}

}  // namespace
