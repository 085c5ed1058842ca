// The front yard as the school scene lays it out: the hoop, like the tree,
// fades while the hero stands behind its board (the girl's scene backs him
// off to just there, and he vanished behind it).
#include <gtest/gtest.h>

#include "SchoolSceneWorld.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/layout/HeroSeeThrough.h"

namespace {

class SchoolYardSceneTest : public SchoolSceneWorld {};

TEST_F(SchoolYardSceneTest, TheHoopLetsTheHeroShowThroughFromBehindItsBoard) {
  rt::GameObject* hoop = rt::World::Get().FindByPath("StageSchool/Room5/Hoop");
  rt::GameObject* pic = rt::World::Get().FindByPath("StageSchool/Room5/Hoop/Picture");
  ASSERT_TRUE(hoop && pic);
  rt::World::Get().FindByPath("StageSchool/Room5")->SetActive(true);
  auto* board = pic->GetComponent<rt::SpriteRenderer>();
  ASSERT_NE(board, nullptr);
  // The hero as drawn: one picture of his size in his own drawing group.
  auto* group = anim->gameObject()->AddComponent<rt::SortingGroup>();
  anim->orderGroup = group;
  auto tex = rt::Texture::Create("yard_see_through_test", 14, 24);
  MakeObj("Body", anim->gameObject())->AddComponent<rt::SpriteRenderer>()->sprite =
      rt::Sprite::Create(tex, {0, 0, 14, 24}, {0.5f, 0});
  const rt::Vec3 base = hoop->transform.Position();
  struct Case {
    const char* what;
    rt::Vec2 off;
    bool faded;
  } cases[] = {
      {"two rows behind the post, under the board", {0, 36}, true},
      {"two rows in front of its foot", {0, -36}, false},
      {"a tile aside on the path", {-36, 36}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set twice: the body's first step puts back where it stood.
    hero->gameObject()->transform.SetPosition({base.x + c.off.x, base.y + c.off.y, 0});
    Frame();
    hero->gameObject()->transform.SetPosition({base.x + c.off.x, base.y + c.off.y, 0});
    Seconds(0.5);
    if (c.faded)
      EXPECT_LT(board->color.a, 0.9f);
    else
      EXPECT_NEAR(board->color.a, 1, 1e-4);
  }
}

}  // namespace
