#pragma once
// The hero's root: ties movement, looks and costume together; one hero
// survives scene loads.
#include <string>

#include "engine/core/math.h"
#include "engine/scene/reflect.h"

class CharacterMoveController;
class CharacterAnimationController;
class CharacterSkinController;
class BuildDrag;
class HandsItem;

class Hero : public rt::Component {
  RT_COMPONENT(Hero)
 public:
  rt::Ref<CharacterMoveController> characterMoveController;
  rt::Ref<CharacterAnimationController> characterAnimationController;
  rt::Ref<CharacterSkinController> characterSkinController;
  rt::Ref<BuildDrag> buildDrag;
  bool isDead = false;  // not serialised

  std::string deadStr = "Dead";

  void Init();
  void SetDead();
  void SetNotDead();
  HandsItem* GetHandsItem();
  void CharClear();
  rt::Vec2i GetHeroTilePosition();

  // The live hero: GameManager's, else the first in the world; null when none.
  static Hero* Get();
  // The live hero's move controller (or the first in the world); null when none.
  static CharacterMoveController* GetMover();
  // The hero's body position (where touch, tiles and traps are measured).
  rt::Vec3 BodyPosition() const;
};
