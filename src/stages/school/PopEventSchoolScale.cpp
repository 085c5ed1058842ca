#include "stages/school/PopEventSchoolScale.h"

#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_text.h"
#include "stage/popitems/PopEventItemSetter.h"
#include "stages/school/PopEventSchoolScalePuzzle.h"

RT_REGISTER(PopEventSchoolScale) {
  RT_FIELD(popEventSchoolScalePuzzle);
  RT_FIELD(myItemSetter);
  RT_FIELD(myFieldRen);
  RT_FIELD(myText);
  RT_METHOD(Renewal);
  RT_METHOD(ItemChangeEvent);
}

namespace school_scale {
PopEventSchoolScalePuzzle::ScalePuzzleInformation* OnInfo(PopEventSchoolScale& s) {
  PopEventSchoolScalePuzzle* p = s.popEventSchoolScalePuzzle.Get();
  PopEventItemSetter* setter = s.myItemSetter.Get();
  if (!p || !setter) return nullptr;
  return p->GetInfoByItem(setter->GetOnItemInformation());
}
}  // namespace school_scale

void PopEventSchoolScale::SetText() {
  if (rt::SpriteText* t = myText.Get()) {
    auto* info = school_scale::OnInfo(*this);
    t->text = std::to_string(info ? info->myWeight : 0);
  }
}

void PopEventSchoolScale::SetFieldSprite() {
  if (rt::SpriteRenderer* r = myFieldRen.Get()) {
    auto* info = school_scale::OnInfo(*this);
    r->sprite = info ? info->fieldAnimalSprite : nullptr;
  }
}

void PopEventSchoolScale::Renewal() {
  SetText();
  SetFieldSprite();
}

void PopEventSchoolScale::ItemChangeEvent() {
  Renewal();
  if (PopEventSchoolScalePuzzle* p = popEventSchoolScalePuzzle.Get()) p->ScaleItemChangeEvent();
}
