/*
 * Places a pooled marker on a tile and switches its picture and visibility, which can be set apart
 * from each other.
 */
#include "stage/build/BuildTile.h"

#include "engine/render/sprite_renderer.h"

RT_REGISTER(BuildTile) {
  b.Base<PoolObjectBase>();
  RT_FIELD(spriteRenderer);
  RT_FIELD(greenTileSprite);
  RT_FIELD(redTileSprite);
}

void BuildTile::SetTile(rt::Vec3 position, bool checkCanBuild) {
  Obj()->SetActive(true);
  transform().SetPosition(position);
  lastCheckCanBuild = checkCanBuild;
  SetBuildable(checkCanBuild);
  // A blocked tile gets the red picture but stays hidden until SetVisuable(true) is called, as
  // GroundSpace does under a ghost that does not fit.
  SetVisuable(checkCanBuild);
}

void BuildTile::SetBuildable(bool b) {
  if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<rt::SpriteRenderer>();
  if (spriteRenderer) spriteRenderer->sprite = b ? greenTileSprite : redTileSprite;
}

void BuildTile::SetVisuable(bool b) {
  if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<rt::SpriteRenderer>();
  if (spriteRenderer) spriteRenderer->SetEnabled(b);
}

// Goes by the picture alone, so a hidden red marker counts too.
bool BuildTile::IsRed() const { return spriteRenderer && spriteRenderer->sprite == redTileSprite; }
