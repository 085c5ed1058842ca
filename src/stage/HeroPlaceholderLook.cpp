/*
 * Picks one of four sprite names from the direction the hero last faced and puts that sprite on
 * the renderer. It runs in LateUpdate and remembers the last name, so the atlas is searched only
 * when the name changes.
 */
#include "stage/HeroPlaceholderLook.h"

#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "stage/CharacterMoveController.h"

RT_REGISTER(HeroPlaceholderLook) {
  b.Field("mover", &HeroPlaceholderLook::mover).Field("spriteBase", &HeroPlaceholderLook::spriteBase);
}

void HeroPlaceholderLook::LateUpdate() {
  CharacterMoveController* m = mover.Get();
  auto* ren = gameObject()->GetComponent<rt::SpriteRenderer>();
  // Without a mover or a renderer the picture and the remembered name both stay as they were.
  if (!m || !ren) return;
  rt::Vec2 f = m->lastFacing;
  const char* name = "down";
  // The larger axis wins: (0.8, -0.3) gives right. A tie such as (0.5, 0.5) is not greater, so it
  // falls through to the vertical test and gives up; (0, 0) keeps down.
  if (std::abs(f.x) > std::abs(f.y)) name = f.x > 0 ? "right" : "left";
  else if (f.y > 0) name = "up";
  std::string want = spriteBase + name;
  if (want == shown_) return;
  // Stored before the lookup, so a name is searched once and not again each frame, whatever Find
  // returns. The sprite is not set again until the name changes.
  shown_ = want;
  ren->sprite = rt::SpriteAtlas::Get().Find(want);
}
