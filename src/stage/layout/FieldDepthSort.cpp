/*
 * Re-sorts a piece against the hero after each frame's moves by comparing their world y. A filled
 * picture list takes precedence; otherwise the sorting group, if set, gets the order, and a single
 * renderer is the last choice. Without an active hero and his sorting group the orders stay as
 * they were.
 */
#include "stage/layout/FieldDepthSort.h"

#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/Hero.h"

RT_REGISTER(FieldDepthSort) {
  RT_FIELD(myRen);
  RT_FIELD(myGroup);
  RT_FIELD(piece);
  RT_FIELD(rens);
}

void FieldDepthSort::LateUpdate() {
  if (!rens.empty()) {
    Hero* hero = Hero::Get();
    if (!hero || !hero->gameObject()->ActiveInHierarchy()) return;
    CharacterAnimationController* anim = hero->characterAnimationController.Get();
    rt::SortingGroup* group = anim ? anim->orderGroup.Get() : nullptr;
    if (!group) return;
    rt::GameObject* at = piece ? piece.Get() : gameObject();
    int n = static_cast<int>(rens.size());
    // The n pictures take consecutive orders that skip the hero's own: with hero order 10 and n =
    // 3 they get 11, 12, 13 over him, or 7, 8, 9 under him.
    for (int i = 0; i < n; ++i)
      if (rt::SpriteRenderer* r = rens[i].Get())
        r->sortingOrder = OrderInList(at->transform.Position().y, hero->BodyPosition().y, group->sortingOrder, i, n);
    return;
  }
  rt::SortingGroup* own = myGroup.Get();
  rt::SpriteRenderer* ren = myRen.Get();
  // The found renderer is kept in myRen, so the child search is not repeated each frame.
  if (!ren && !own) {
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
  int order = OrderFor(gameObject()->transform.Position().y, hero->BodyPosition().y, group->sortingOrder);
  if (own) own->sortingOrder = order;
  else ren->sortingOrder = order;
}
