// The hero's faces: the face list of the current face is drawn over the body,
// frame for frame; the normal face (drawn into the body) shows nothing over
// it, and a pose the list does not know shows no face.
#include <gtest/gtest.h>

#include <memory>

#include "core/SpriteChanger.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stage/hero/CharacterAnimationController.h"

namespace {

rt::SpritePtr Pic(const char* name) {
  auto s = std::make_shared<rt::Sprite>();
  s->name = name;
  return s;
}

TEST(HeroFace, TheFaceListFollowsTheBodysPictureFrameForFrame) {
  rt::World::Get().Clear();
  using Face = CharacterAnimationController::FaceState;
  rt::SpritePtr idle = Pic("idle"), walk = Pic("walk"), special = Pic("special");
  rt::SpritePtr deadIdle = Pic("dead_idle"), deadWalk = Pic("dead_walk");

  rt::GameObject* looks = rt::World::Get().CreateObject("Looks");
  auto* dict = looks->AddComponent<SpriteDictionary>();
  dict->defaultSpriteCollector.sprites = {idle, walk};
  rt::GameObject* body = rt::World::Get().CreateObject("Body", looks);
  auto* bodyRen = body->AddComponent<rt::SpriteRenderer>();
  rt::GameObject* faceObj = rt::World::Get().CreateObject("Face", looks);
  auto* faceRen = faceObj->AddComponent<rt::SpriteRenderer>();
  auto* changer = faceObj->AddComponent<SpriteChanger>();
  changer->myRen = faceRen;
  changer->spriteDictionary = dict;
  auto* anim = looks->AddComponent<CharacterAnimationController>();
  anim->bodyObj = body;
  anim->faceSpriteChanger = changer;
  anim->faceStateClasses = {{Face::normal, {}}, {Face::dead, {deadIdle, deadWalk}}};

  const struct {
    const char* name;
    Face face;
    rt::SpritePtr bodyPic;
    rt::SpritePtr shown;  // null: no face over the body
    Face nowFace;
  } cases[] = {
      {"dead, idle", Face::dead, idle, deadIdle, Face::dead},
      {"dead, walking", Face::dead, walk, deadWalk, Face::dead},
      {"dead, a pose the list does not know", Face::dead, special, nullptr, Face::dead},
      {"normal", Face::normal, walk, nullptr, Face::normal},
      {"a face with no entry takes the first", Face::up, idle, nullptr, Face::normal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    anim->SetFace(c.face);
    bodyRen->sprite = c.bodyPic;
    rt::World::Get().Frame(1.0 / 60);
    EXPECT_EQ(anim->nowFaceState, c.nowFace);
    if (c.shown) {
      EXPECT_TRUE(faceRen->Enabled());
      EXPECT_EQ(faceRen->sprite, c.shown);
    } else {
      EXPECT_FALSE(faceRen->Enabled());
    }
  }
  rt::World::Get().Clear();
}

}  // namespace
