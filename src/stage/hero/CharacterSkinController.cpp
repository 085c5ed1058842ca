/*
 * Keeps the hero's costume parts, cloak and ghost look in step with the chosen goods. Goods types
 * map to four part collections, whose palettes are renewed together when the skin colour changes,
 * while the cloak follows the costume of the dress. Ghost mode reaches through the hero to his
 * collider, sorting group and sprites, so it covers only what is linked there.
 */
#include "stage/hero/CharacterSkinController.h"

#include "core/CostumeInformation.h"
#include "core/DataDictionary.h"
#include "core/SpriteChanger.h"
#include "engine/physics/collider.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"

RT_REGISTER(CharacterSkinController) {
  RT_FIELD(hero);
  RT_FIELD(hatCustomPartChangerCollection);
  RT_FIELD(hairCustomPartChangerCollection);
  RT_FIELD(headCustomPartChangerCollection);
  RT_FIELD(dressCustomPartChangerCollection);
  RT_FIELD(defaultSkinGoodsInfo);
  RT_FIELD(cloakObj);
  RT_FIELD(hairRens);
  RT_FIELD(cloackSpriteChangers);
  RT_METHOD(SetGhostMode);
}

// The pointer leads into this component, so it must not be deleted or outlive it. Other goods
// types give null.
CustomPartChangerCollection* CharacterSkinController::GetCustomPartChangerCollection(GoodsInformation::GoodsType type) {
  switch (type) {
    case GoodsInformation::GoodsType::hairStyle: return &hairCustomPartChangerCollection;
    case GoodsInformation::GoodsType::dress: return &dressCustomPartChangerCollection;
    case GoodsInformation::GoodsType::hat: return &hatCustomPartChangerCollection;
    case GoodsInformation::GoodsType::face: return &headCustomPartChangerCollection;
    default: return nullptr;
  }
}

// A face already chosen is kept; only an empty one is filled with the default, and this must come
// before the palettes are renewed.
void CharacterSkinController::ChangeSkinColor(GoodsInformation* skinGoods) {
  targetSkinGoodsInfo = skinGoods;
  // The body's own skin is the face record's to paint: costumes drawn on sheets
  // of their own leave it alone.
  if (!headCustomPartChangerCollection.targetGoodsInfo)
    if (DataDictionary* dd = DataDictionary::Instance())
      if (auto* info = dd->GetGoodsTypeInformation(GoodsInformation::GoodsType::face))
        headCustomPartChangerCollection.targetGoodsInfo = info->defaultGoodsInformation;
  hatCustomPartChangerCollection.RenewalPallet();
  hairCustomPartChangerCollection.RenewalPallet();
  headCustomPartChangerCollection.RenewalPallet();
  dressCustomPartChangerCollection.RenewalPallet();
}

// A null dress, one without a costume or one without a cloak hides the cloak. Its sprites are
// changed only when it is shown.
void CharacterSkinController::RenewalCloak(GoodsInformation* dressGoods) {
  CostumeInformation* costume = dressGoods ? dressGoods->myCostumeInformation.Get() : nullptr;
  bool on = costume && costume->isCloakOn;
  if (cloakObj) cloakObj->SetActive(on);
  if (on)
    for (auto& ref : cloackSpriteChangers)
      if (SpriteChanger* c = ref.Get()) c->ChangeSkin(costume->cloakCollector);
}

// The costume parts' renderers are every sprite under the hero's look (the
// changers that will draw them sit on the same renderers).
void CharacterSkinController::SetGhostMode(bool b) {
  // A ghost has no collider, is drawn on another sorting layer and is half transparent.
  isGhostMode = b;
  Hero* h = hero.Get();
  if (h && h->characterMoveController && h->characterMoveController->myCol)
    h->characterMoveController->myCol->SetEnabled(!b);
  CharacterAnimationController* anim = h ? h->characterAnimationController.Get() : nullptr;
  if (anim && anim->orderGroup) anim->orderGroup->sortingLayerName = b ? "ObjectUI" : "Default";
  rt::GameObject* root = anim ? anim->gameObject() : gameObject();
  for (rt::SpriteRenderer* r : root->GetComponentsInChildren<rt::SpriteRenderer>(true)) {
    // The shadow keeps its own alpha in both modes.
    if (anim && anim->shaodowObj && r->gameObject() == anim->shaodowObj.Get()) continue;
    r->color.a = b ? 0.5f : 1.0f;
  }
}

// Empty references and changers without a renderer are skipped; only alpha changes, so tints stay.
void CharacterSkinController::SetSpriteChangersAlpha(const std::vector<rt::Ref<SpriteChanger>>& changers, float alpha) {
  for (auto& ref : changers)
    if (SpriteChanger* c = ref.Get())
      if (rt::SpriteRenderer* r = c->myRen.Get()) r->color.a = alpha;
}
