/*
 * Registers a pooled item icon with its transform and fly speed. The calls that set it up from an
 * item or a bare sprite have empty bodies, so the icon keeps whatever it showed before.
 */
#include "stage/FieldItemIcon.h"

RT_REGISTER(FieldItemIcon) {
  b.Base<PoolObjectBase>("PoolObjectBase")
      .Field("myIconTrf", &FieldItemIcon::myIconTrf)
      .Field("flySpeed", &FieldItemIcon::flySpeed);
}

// The item is not read, so null is accepted; the four set-up calls stand alone and do not pass
// through InitSprite.
void FieldItemIcon::Init(ItemInformation* /*item*/) {}
void FieldItemIcon::HandsUpInit(ItemInformation* /*item*/) {}
void FieldItemIcon::InitOnlyImage(rt::SpritePtr /*sprite*/, rt::Vec3 /*pivot*/) {}
void FieldItemIcon::HandsUpInitOnlyImage(rt::SpritePtr /*sprite*/, rt::Vec3 /*pivot*/) {}
void FieldItemIcon::GoToSlot() {}
void FieldItemIcon::ItemFadeUp(ItemInformation* /*item*/, rt::Vec3 /*start*/, float /*upValue*/, float /*dur*/) {}
void FieldItemIcon::InitSprite(rt::SpritePtr /*sprite*/) {}
void FieldItemIcon::PlaceOverHero() {}
// Returns null rather than the node of myIconTrf, so callers must test it.
rt::GameObject* FieldItemIcon::IconNode() const { return nullptr; }
