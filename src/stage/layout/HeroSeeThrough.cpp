/*
 * Fades listed pictures that hide the hero and brings them back afterwards. Each frame it takes
 * the bounds of the hero's visible sprites, tests each picture's layer, order and overlap against
 * them, and moves its alpha one step toward the result. With no hero to measure, the target is
 * full alpha.
 */
#include "stage/layout/HeroSeeThrough.h"

#include <algorithm>

#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/Hero.h"

RT_REGISTER(HeroSeeThrough) {
  RT_FIELD(rens);
  RT_FIELD(seeThroughAlpha);
  RT_FIELD(fadeTime);
  RT_FIELD(coverShare);
}

float HeroSeeThrough::CoveredShare(const rt::Rect& hero, const rt::Rect& piece) {
  float w = std::min(hero.x + hero.w, piece.x + piece.w) - std::max(hero.x, piece.x);
  float h = std::min(hero.y + hero.h, piece.y + piece.h) - std::max(hero.y, piece.y);
  float area = hero.w * hero.h;
  // Boxes that miss or only touch give 0, and an empty hero box never reaches the division.
  if (w <= 0 || h <= 0 || area <= 0) return 0;
  return w * h / area;
}

void HeroSeeThrough::LateUpdate() {
  Hero* hero = Hero::Get();
  CharacterAnimationController* anim = hero ? hero->characterAnimationController.Get() : nullptr;
  rt::SortingGroup* group = anim ? anim->orderGroup.Get() : nullptr;
  rt::Rect body{};
  bool any = false;
  if (group && hero->gameObject()->ActiveInHierarchy()) any = rt::VisibleSpritesBounds(group->gameObject(), body);
  float step = fadeTime > 0 ? rt::Time::deltaTime() / fadeTime : 1;
  for (auto& ref : rens) {
    rt::SpriteRenderer* r = ref.Get();
    if (!r) continue;
    rt::Rect b;
    bool over = any && r->IsVisible() && r->sortingLayerName == group->sortingLayerName &&
                r->sortingOrder > group->sortingOrder && r->WorldBounds(b) && CoveredShare(body, b) >= coverShare;
    float target = over ? seeThroughAlpha : 1.0f;
    // The step is scaled to the alpha range, so a full fade takes fadeTime: with 0.15 s, alpha 0.5
    // and a 0.03 s frame, alpha moves 0.1, which is five frames from 1 to 0.5.
    r->color.a = rt::MoveTowards(r->color.a, target, step * (1.0f - seeThroughAlpha));
  }
}
