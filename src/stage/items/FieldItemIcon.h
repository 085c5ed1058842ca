#pragma once
// The pooled flying item icon: over the hero's head while an item is got,
// flying to the inventory bar, or rising and fading when an item is used.
#include "core/PoolObjectBase.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"

namespace rt {
class SpriteRenderer;
}
class ItemInformation;

class FieldItemIcon : public PoolObjectBase {
  RT_COMPONENT(FieldItemIcon)
 public:
  rt::Ref<rt::GameObject> myIconTrf;
  rt::Ref<rt::SpriteRenderer> myIconRen;
  rt::Ref<ItemInformation> myItemInformation;
  float flySpeed = 0.3f;

  void Init(ItemInformation* item);
  void HandsUpInit(ItemInformation* item);
  void InitOnlyImage(rt::SpritePtr sprite, rt::Vec3 pivot);
  void HandsUpInitOnlyImage(rt::SpritePtr sprite, rt::Vec3 pivot);
  void GoToSlot();
  void ItemFadeUp(ItemInformation* item, rt::Vec3 start, float upValue, float dur);

 private:
  void InitSprite(rt::SpritePtr sprite);
  // Above the hero's head with the picture at `pivot`, bobbing.
  void HandsUpOverHero(rt::Vec3 pivot);
  // How much higher a held-up item goes when the hero wears a hat (a hat is
  // drawn up to about this far over the top of his head).
  static constexpr float kOverHatLift = 6;
  rt::GameObject* IconNode() const;
};
