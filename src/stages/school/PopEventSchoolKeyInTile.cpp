/*
 * Lets a held magnet lift a key once from its resting pose to a raised one, after which the key
 * can be taken. DoInit restores either pose through SetMangetOn, while ClickToSetMagnet saves the
 * change first and then tweens to the same raised pose. The key's collider opens only when the
 * lift ends, and Update removes the magnet once the key's own saver says it was taken.
 */
#include "stages/school/PopEventSchoolKeyInTile.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "stage/popitems/PopEventItem.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(PopEventSchoolKeyInTile) {
  RT_FIELD(onMagnetKeySaver);
  RT_FIELD(keyTrf);
  RT_FIELD(keyVisualTrf);
  RT_FIELD(keyShadowRen);
  RT_FIELD(tmPosition);
  RT_FIELD(tmRotation);
  RT_FIELD(onPosition);
  RT_FIELD(onRotation);
  RT_FIELD(magnetObj);
  RT_FIELD(fieldTwinkle);
  RT_FIELD(keyItemCol);
  RT_FIELD(magnetSetCol);
  RT_FIELD(magnetItem);
  RT_FIELD(matchClip);
  RT_FIELD(refuseEvent);
  RT_METHOD(ClickToSetMagnet);
}

namespace school_key_tile {
void Enable(const rt::Ref<rt::Collider2D>& c, bool b) {
  if (c) c->SetEnabled(b);
}
void ShadowAlpha(const rt::Ref<rt::SpriteRenderer>& r, float a) {
  if (r) r->color.a = a;
}
}  // namespace school_key_tile

void PopEventSchoolKeyInTile::DoInit() {
  if (saver_support::IsResetRequested()) onMagnetKeySaver.SetDefault();
  SetMangetOn(onMagnetKeySaver.GetValue());
}

// The taken state lives in the PopEventItem on the collider's object. If either is absent, the key
// counts as not taken.
bool PopEventSchoolKeyInTile::IsKeyTaken() const {
  rt::Collider2D* col = keyItemCol.Get();
  PopEventItem* key = col ? col->gameObject()->GetComponent<PopEventItem>() : nullptr;
  return key && key->getItemSaver.GetValue();
}

void PopEventSchoolKeyInTile::Update() {
  rt::GameObject* shown = magnetObj.eventObj.Get();
  // The check for a shown magnet makes this act once, not on every frame after the key is gone.
  if (shown && shown->ActiveSelf() && IsKeyTaken()) magnetObj.SetActive(false);
}

// The two colliders are opposites: either the gap accepts the magnet or the key can be picked up.
// On a load after the key was taken, isOn is true but the magnet stays hidden.
void PopEventSchoolKeyInTile::SetMangetOn(bool isOn) {
  magnetObj.SetActive(isOn && !IsKeyTaken());
  school_key_tile::Enable(keyItemCol, isOn);
  school_pop::Show(fieldTwinkle, !isOn);
  school_key_tile::Enable(magnetSetCol, !isOn);
  if (keyTrf) keyTrf->transform.SetLocalPosition(isOn ? onPosition : tmPosition);
  if (keyVisualTrf) keyVisualTrf->transform.SetLocalEulerAngles(isOn ? onRotation : tmRotation);
  school_key_tile::ShadowAlpha(keyShadowRen, isOn ? 0.0f : 0.4f);
}

void PopEventSchoolKeyInTile::ClickToSetMagnet() {
  if (onMagnetKeySaver.GetValue()) return;
  if (!school_pop::Holds(magnetItem)) {
    refuseEvent.Invoke();
    return;
  }
  if (ItemManager* im = ItemManager::Instance()) im->RemoveEquipItem();
  // Saved before the tween, so leaving during the 0.4 second lift still loads with the key raised,
  // and a second tap returns early.
  onMagnetKeySaver.SetValue(true);
  magnetObj.SetActive(true);
  school_pop::Show(fieldTwinkle, false);
  school_key_tile::Enable(magnetSetCol, false);
  PlayKeyToMagnetAnimation();
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

void PopEventSchoolKeyInTile::PlayKeyToMagnetAnimation() {
  if (rt::SpriteRenderer* shadow = keyShadowRen.Get()) {
    rt::Ref<rt::SpriteRenderer> ref(shadow);
    rt::DOValue(this, [ref] { return ref ? ref->color.a : 0.0f; },
                [ref](float a) {
                  if (ref) ref->color.a = a;
                },
                0.0f, 0.4f)
        .SetEase(rt::Ease::InQuad);
  }
  if (keyVisualTrf) rt::DORotate(keyVisualTrf.Get(), onRotation, 0.4f).SetEase(rt::Ease::InQuad);
  rt::GameObject* key = keyTrf.Get();
  // With no key object there is no move to complete, so the collider has to be enabled here or it
  // would stay off.
  if (!key) {
    school_key_tile::Enable(keyItemCol, true);
    return;
  }
  rt::Ref<PopEventSchoolKeyInTile> self(this);
  rt::DOLocalMove(key, onPosition, 0.4f).SetEase(rt::Ease::InQuad).OnComplete([self] {
    if (!self) return;
    // Enabled on arrival, so the key cannot be taken in mid-air.
    school_key_tile::Enable(self->keyItemCol, true);
    SoundExtensions::PopPlay(self->matchClip);
  });
}
