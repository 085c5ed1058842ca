/*
 * Puts a goods item's costume frames on the part's sprite changers and keeps linked hat and hair
 * parts in step. SetTargetGoods swaps the frames and then loads the costume's colour from the
 * goods just stored, so that order matters.
 */
#include "stage/hero/CustomPartChangerCollection.h"

#include "core/CostumeInformation.h"
#include "core/SpriteChanger.h"
#include "engine/render/sprite_renderer.h"

void CustomPartChangerCollection::RtReflect(rt::TypeBuilder<CustomPartChangerCollection>& b) {
  RT_FIELD(goodsType);
  RT_FIELD(targetGoodsInfo);
  RT_FIELD(spriteChangers);
}

void CustomPartChangerCollection::SetTargetGoods(GoodsInformation* goods) {
  SetSpriteChangers(goods);
  RenewalPallet();
}

// Every changer of the part draws the costume's frames; a goods item without
// sprites (no hat) hides the part.
void CustomPartChangerCollection::SetSpriteChangers(GoodsInformation* goods) {
  // Stored before the covered hair is redrawn below: the hair asks this part ShowsCostume, which
  // reads this field, and would otherwise follow the previous hat.
  targetGoodsInfo = goods;
  CostumeInformation* costume = goods ? goods->myCostumeInformation.Get() : nullptr;
  bool shown = costume && !costume->mySpriteCollector.sprites.empty();
  const SpriteCollector* frames = costume ? &costume->mySpriteCollector : nullptr;
  // Hair under a visible hat uses its under-hat frames, but keeps the ordinary ones when the
  // costume has no under-hat set.
  if (costume && coveringHat && coveringHat->ShowsCostume() && !costume->underHatCollector.sprites.empty())
    frames = &costume->underHatCollector;
  for (auto& ref : spriteChangers)
    if (SpriteChanger* c = ref.Get()) {
      // Without a costume the old skin stays on the changer, and the renderer is switched off
      // instead, except on a dress.
      if (frames) c->ChangeSkin(*frames);
      if (rt::SpriteRenderer* r = c->myRen.Get()) r->SetEnabled(shown || goodsType == GoodsInformation::GoodsType::dress);
    }
  // The hair is given its own goods again just to pick its frames anew. The controller sets no
  // coveredHair on the hair part, so this goes one level deep.
  if (coveredHair && coveredHair->targetGoodsInfo) coveredHair->SetSpriteChangers(coveredHair->targetGoodsInfo.Get());
}

bool CustomPartChangerCollection::ShowsCostume() const {
  GoodsInformation* goods = targetGoodsInfo.Get();
  CostumeInformation* costume = goods ? goods->myCostumeInformation.Get() : nullptr;
  return costume && !costume->mySpriteCollector.sprites.empty();
}

void CustomPartChangerCollection::RenewalPallet() {
  GoodsInformation* goods = targetGoodsInfo.Get();
  if (CostumeInformation* costume = goods ? goods->myCostumeInformation.Get() : nullptr) costume->LoadColor();
}

// Touches the renderers alone; the next SetSpriteChangers decides their state afresh.
void CustomPartChangerCollection::SetVisualActive(bool b) {
  for (auto& ref : spriteChangers)
    if (SpriteChanger* c = ref.Get())
      if (rt::SpriteRenderer* r = c->myRen.Get()) r->SetEnabled(b);
}
