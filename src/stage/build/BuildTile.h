#pragma once
// A placement marker of build mode: green where an object can go, hidden red elsewhere.
#include "core/PoolObjectBase.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"

namespace rt {
class SpriteRenderer;
}

class BuildTile : public PoolObjectBase {
  RT_COMPONENT(BuildTile)
 public:
  rt::Ref<rt::SpriteRenderer> spriteRenderer;
  rt::SpritePtr greenTileSprite;
  rt::SpritePtr redTileSprite;
  bool lastCheckCanBuild = false;

  void SetTile(rt::Vec3 position, bool checkCanBuild);
  void SetBuildable(bool b);
  void SetVisuable(bool b);
  bool IsRed() const;
};
