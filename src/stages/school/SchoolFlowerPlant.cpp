/*
 * Hands a pot's tap to the flower bed and shows what the bed decides: wet soil, blossom or flash.
 * The bed sets myIndex and calls Init for the settled look, and starts PlayBloomAnimation when the
 * order is done.
 */
#include "stages/school/SchoolFlowerPlant.h"

#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "stages/school/SchoolFlowerPlantPuzzle.h"

RT_REGISTER(SchoolFlowerPlant) {
  b.Base<EventAction>();
  RT_FIELD(schoolFlowerPlantPuzzle);
  RT_FIELD(flowerObj);
  RT_FIELD(flowerTrf);
  RT_FIELD(flashRen);
  RT_FIELD(wetObj);
  RT_FIELD(touchCol);
  RT_METHOD(StartEventAction);
}

void SchoolFlowerPlant::StartEventAction() {
  if (SchoolFlowerPlantPuzzle* p = schoolFlowerPlantPuzzle.Get()) p->PlantTouched(myIndex);
}

void SchoolFlowerPlant::Init() {
  SchoolFlowerPlantPuzzle* p = schoolFlowerPlantPuzzle.Get();
  SetBloom(p && p->IsSolved());
}

void SchoolFlowerPlant::SetWet(bool b) {
  if (wetObj) wetObj->SetActive(b);
}

void SchoolFlowerPlant::SetBloom(bool b) {
  if (flowerObj) flowerObj->SetActive(b);
  // Full size is set again because PlayBloomAnimation starts from zero and may have been cut
  // short.
  if (b && flowerTrf) flowerTrf->transform.SetLocalScale({1, 1, 1});
  if (flashRen) {
    rt::Color c = flashRen->color;
    c.a = 0;
    flashRen->color = c;
  }
}

void SchoolFlowerPlant::PlayBloomAnimation() {
  if (flowerObj) flowerObj->SetActive(true);
  if (flowerTrf) flowerTrf->transform.SetLocalScale({0, 0, 0});
  if (flashRen) {
    rt::Color c = flashRen->color;
    c.a = 1;
    flashRen->color = c;
  }
  rt::Ref<rt::SpriteRenderer> flash = flashRen;
  if (!flowerTrf) return;
  // The blossom grows for half a second and the flash fades for another half, which fills the one
  // second the bed's ClearAnimation waits. The flash is tested again as it may be gone by then.
  rt::DOScale(flowerTrf.Get(), 1, 0.5f).OnComplete([flash] {
    if (flash) rt::DOFade(flash.Get(), 0, 0.5f).SetEase(rt::Ease::InQuad);
  });
}

void SchoolFlowerPlant::PlayWaterAnimation() {
  SchoolFlowerPlantPuzzle* p = schoolFlowerPlantPuzzle.Get();
  if (p) p->PlantTouched(myIndex);
}
