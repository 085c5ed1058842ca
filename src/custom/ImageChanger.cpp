/*
 * Copies the sprite that one costume part of the hero shows now onto a UI image. The part is
 * looked up afresh on each call, from the game manager through the hero to its skin controller,
 * and a missing link gives a null changer that leaves the image untouched. Caching finds the
 * part's index by object name, and SetImage reads the sprite at that index.
 */
#include "custom/ImageChanger.h"

#include "core/GameManager.h"
#include "core/SpriteChanger.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "stage/hero/CharacterSkinController.h"
#include "stage/hero/Hero.h"

RT_REGISTER(ImageChanger) {
  RT_FIELD(myImg);
  RT_FIELD(myRtrf);
  RT_FIELD(goodsPartType);
  RT_FIELD(myIndex);
}

namespace image_changer {

CustomPartChangerCollection* Part(GoodsInformation::GoodsType type) {
  GameManager* gm = GameManager::Instance();
  Hero* hero = gm ? gm->hero.Get() : nullptr;
  CharacterSkinController* skin = hero ? hero->characterSkinController.Get() : nullptr;
  return skin ? skin->GetCustomPartChangerCollection(type) : nullptr;
}

}  // namespace image_changer

SpriteChanger* ImageChanger::PartChanger(GoodsInformation::GoodsType type, int index) {
  CustomPartChangerCollection* part = image_changer::Part(type);
  if (!part || index < 0 || index >= static_cast<int>(part->spriteChangers.size())) return nullptr;
  return part->spriteChangers[static_cast<size_t>(index)].Get();
}

void ImageChanger::Caching() {
  CustomPartChangerCollection* part = image_changer::Part(goodsPartType);
  if (!part || !myImg) return;
  // The loop does not stop at a match: for names a, b, b an icon named b gets index 2. With no
  // match myIndex keeps its earlier value.
  for (size_t i = 0; i < part->spriteChangers.size(); ++i)
    if (SpriteChanger* c = part->spriteChangers[i].Get())
      if (c->gameObject()->Name() == myImg->gameObject()->Name()) myIndex = static_cast<int>(i);
}

void ImageChanger::SetImage() {
  rt::Image* img = myImg.Get();
  SpriteChanger* changer = PartChanger(goodsPartType, myIndex);
  if (!img || !changer) return;
  changer->Apply();
  rt::SpriteRenderer* ren = changer->myRen.Get();
  rt::SpritePtr sprite = ren ? ren->sprite : nullptr;
  // A part drawn by the body itself (the default look) mirrors the body's picture.
  if (!sprite && changer->followRen) sprite = changer->followRen->sprite;
  // With no sprite the icon's object is switched off, so the success path below has to switch it
  // on again.
  if (!sprite) {
    img->gameObject()->SetActive(false);
    return;
  }
  img->gameObject()->SetActive(true);
  img->SetSprite(sprite);
  img->SetNativeSize();
  rt::RectTransform* r = myRtrf ? myRtrf.Get() : img->gameObject()->GetComponent<rt::RectTransform>();
  if (r) r->pivot = sprite->PivotNormalized();
}
