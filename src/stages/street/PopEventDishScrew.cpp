/*
 * Takes out one screw when it is pressed with the dish's screwdriver equipped. The saved flag
 * changes first, then the screw rises and fades, and its object is hidden when the fade completes.
 * The dish holds the screwdriver's item and decides whether all the screws are off.
 */
#include "stages/street/PopEventDishScrew.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/sprite_renderer.h"
#include "stage/items/ItemManager.h"
#include "stages/street/PopEventTableDish.h"

RT_REGISTER(PopEventDishScrew) {
  RT_FIELD(popEventTableDish);
  RT_FIELD(isScrewOffSaver);
  RT_FIELD(screwAnim);
  RT_FIELD(screwRen);
  RT_FIELD(screwTrf);
  RT_FIELD(screwSoundClip);
  RT_METHOD(ClickThis);
}

void PopEventDishScrew::DoInit() {
  if (saver_support::IsResetRequested()) {
    isScrewOffSaver.SetDefault();
    // A reset leaves the object's active state as it stands.
    return;
  }
  gameObject()->SetActive(!isScrewOffSaver.GetValue());
}

void PopEventDishScrew::ClickThis() {
  if (isScrewOffSaver.GetValue()) return;
  ItemManager* im = ItemManager::Instance();
  PopEventTableDish* dish = popEventTableDish.Get();
  if (!im || !dish || !dish->screwDriverItemInfo || im->GetEquipItemInformation() != dish->screwDriverItemInfo.Get())
    return;
  // Saved before the animation, so a second press during the 0.7 s fade returns at the top.
  isScrewOffSaver.SetValue(true);
  if (screwAnim) screwAnim->Play("Play");
  rt::GameObject* self = gameObject();
  // The fade can outlast this object, so the callback tests a reference instead of using this.
  rt::Ref<rt::GameObject> selfRef(self);
  if (screwRen)
    rt::DOFade(screwRen.Get(), 0, 0.7f).SetEase(rt::Ease::InQuad).OnComplete([selfRef] {
      if (selfRef) selfRef->SetActive(false);
    });
  else
    self->SetActive(false);
  rt::GameObject* moving = screwTrf ? screwTrf.Get() : self;
  // Relative to the present height and as long as the fade: a screw at y = 3 ends at 11.
  rt::DOLocalMoveY(moving, moving->transform.LocalPosition().y + 8, 0.7f).SetEase(rt::Ease::Linear);
  if (dish->CheckAllScrewOff()) im->EquipItemFadeUpAnimation(self->transform.Position());
  SoundExtensions::FilterPlay(screwSoundClip);
}

void PopEventDishScrew::OnPointerDown(rt::PointerEventData&) { ClickThis(); }
