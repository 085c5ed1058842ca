/*
 * Shows a pooled icon in one of three ways: bobbing over the hero, flying to the inventory bar, or
 * rising while it fades. Each way passes through InitSprite, which clears the tweens, alpha and
 * picture offset left by an earlier use. The root carries the world position, while the picture
 * node carries scale and bob, so both can be tweened at once. The flight and the fade end by
 * giving the object back with DisableObject; a held-up icon stays until GoToSlot sends it off.
 */
#include "stage/items/FieldItemIcon.h"

#include "core/MyExtensions.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/CharacterSkinController.h"
#include "stage/hero/Hero.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/items/ItemSlot.h"
#include "stage/items/ItemUI.h"

RT_REGISTER(FieldItemIcon) {
  b.Base<PoolObjectBase>();
  RT_FIELD(myIconTrf);
  RT_FIELD(myIconRen);
  RT_FIELD(flySpeed);
}

// Without a picture node the root stands in for it, so scale and offset then act on the whole
// icon.
rt::GameObject* FieldItemIcon::IconNode() const { return myIconTrf ? myIconTrf.Get() : gameObject(); }

void FieldItemIcon::InitSprite(rt::SpritePtr sprite) {
  if (myIconRen) {
    myIconRen->sprite = std::move(sprite);
    // A fade still running from an earlier use would pull the alpha back down, so it is stopped
    // before the alpha is restored.
    rt::KillTweensOf(myIconRen.Get());
    myIconRen->color.a = 1;
  }
  Obj()->SetActive(true);
  rt::KillTweensOf(Trf());
  rt::KillTweensOf(IconNode());
  IconNode()->transform.SetLocalPosition({0, 0, 0});
}

void FieldItemIcon::Init(ItemInformation* item) {
  myItemInformation = item;
  InitSprite(item ? item->itemIcon : nullptr);
}

void FieldItemIcon::HandsUpOverHero(rt::Vec3 pivot) {
  // InitSprite leaves the scale alone, so a size left by an earlier use is reset here.
  IconNode()->transform.SetLocalScale({1, 1, 1});
  if (Hero* hero = Hero::Get()) {
    rt::Vec3 body = hero->BodyPosition();
    // Height over the body: 14, or 20 with a hat showing, plus the mover's own added height and
    // its tile height in world units.
    float up = 14;
    // Held above a worn hat, not over it: the hat stays seen in the pose.
    if (CharacterSkinController* skin = hero->characterSkinController.Get())
      if (skin->hatCustomPartChangerCollection.ShowsCostume()) up += kOverHatLift;
    if (CharacterMoveController* m = hero->characterMoveController.Get())
      up += m->addHeight + static_cast<float>(m->myTileHeight * MyExtensions::tileSize);
    Trf()->transform.SetPosition({body.x, body.y + up, 0});
  }
  IconNode()->transform.SetLocalPosition(pivot);
  // Loops without end, half a second each way; with a pivot y of 6 the picture moves between 6 and
  // 8. InitSprite's kill on this node is what stops it.
  rt::DOLocalMoveY(IconNode(), pivot.y + 2, 0.5f).SetLoops(-1, rt::LoopType::Yoyo);
}

void FieldItemIcon::HandsUpInit(ItemInformation* item) {
  Init(item);
  HandsUpOverHero(item ? item->handsUpPivot : rt::Vec3{0, 6, 0});
}

// The pivot is not used here; HandsUpInitOnlyImage passes it on to the pose.
void FieldItemIcon::InitOnlyImage(rt::SpritePtr sprite, rt::Vec3) {
  myItemInformation = nullptr;
  InitSprite(std::move(sprite));
}

void FieldItemIcon::HandsUpInitOnlyImage(rt::SpritePtr sprite, rt::Vec3 pivot) {
  InitOnlyImage(std::move(sprite), pivot);
  HandsUpOverHero(pivot);
}

void FieldItemIcon::GoToSlot() {
  // Running Init again stops the bob and centres the picture, while the root keeps its place as
  // the start of the flight.
  Init(myItemInformation.Get());
  rt::DOScale(IconNode(), 1.0f, flySpeed);
  ItemManager* im = ItemManager::Instance();
  ItemUI* bar = im ? im->itemUI.Get() : nullptr;
  // With no bar or slot to aim at, the icon stays where it is, yet the tween still completes and
  // returns it to the pool.
  rt::Vec3 target = Trf()->transform.Position();
  if (bar && !bar->itemSlots.empty()) {
    // The newest entry is the last one: with 3 items this asks for index 2. If that gives no slot,
    // the bar's last slot is the target.
    ItemSlot* slot = im->ItemCount() > 0 ? bar->GetItemSlotByIndex(im->ItemCount() - 1) : nullptr;
    if (!slot) slot = bar->itemSlots.back().Get();
    rt::RectTransform* rect = slot ? slot->myTrf.Get() : nullptr;
    if (!rect && slot) rect = slot->gameObject()->GetComponent<rt::RectTransform>();
    if (rect) target = rect->WorldPosition();
  }
  rt::Ref<FieldItemIcon> self(this);
  // The bar is refreshed on landing, even if the icon itself is gone by then; the Ref guards the
  // icon's own call.
  rt::DOMove(Trf(), {target.x, target.y, 0}, flySpeed).OnComplete([self] {
    if (ItemManager* m = ItemManager::Instance())
      if (m->itemUI) m->itemUI->Renewal();
    if (self) self->DisableObject();
  });
}

void FieldItemIcon::ItemFadeUp(ItemInformation* item, rt::Vec3 start, float upValue, float dur) {
  Init(item);
  IconNode()->transform.SetLocalScale({1, 1, 1});
  Trf()->transform.SetPosition(start);
  rt::Ref<FieldItemIcon> self(this);
  if (myIconRen) {
    rt::DOFade(myIconRen.Get(), 0, dur).SetEase(rt::Ease::Linear).OnComplete([self] {
      if (self) self->DisableObject();
    });
  } else {
    // With no renderer there is no fade to wait for, so a timer of the same length returns the
    // icon.
    Invoke(dur, [self] {
      if (self) self->DisableObject();
    });
  }
  rt::DOMoveY(Trf(), start.y + upValue, dur).SetEase(rt::Ease::Linear);
}
