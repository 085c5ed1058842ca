#include "stage/layout/FieldDepthSort.h"

#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/Hero.h"

RT_REGISTER(FieldDepthSort) { RT_FIELD(myRen); }

void FieldDepthSort::LateUpdate() {
  rt::SpriteRenderer* ren = myRen.Get();
  if (!ren) {
    ren = gameObject()->GetComponentInChildren<rt::SpriteRenderer>(true);
    if (!ren) return;
    myRen = ren;
  }
  Hero* hero = Hero::Get();
  if (!hero || !hero->gameObject()->ActiveInHierarchy()) return;
  CharacterAnimationController* anim = hero->characterAnimationController.Get();
  rt::SortingGroup* group = anim ? anim->orderGroup.Get() : nullptr;
  if (!group) return;
  // The piece stands on its own cell: its object sits at the cell's middle.
  ren->sortingOrder = OrderFor(gameObject()->transform.Position().y, hero->BodyPosition().y, group->sortingOrder);
}
