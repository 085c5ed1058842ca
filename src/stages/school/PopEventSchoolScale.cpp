/*
 * Shows what lies on one plate and handles the taps on it. ClickScale answers with a line, gives
 * the animal back or hands the tap to the item setter. ItemChangeEvent redraws the weight and the
 * field sprite, then tells the puzzle, whose animal table supplies both. isClicking_ tells a
 * change made by a tap from one raised at start-up.
 */
#include "stages/school/PopEventSchoolScale.h"

#include <string>

#include "core/LocalizationManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/render/sprite_renderer.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/items/ItemManager.h"
#include "stage/hud/UIManager.h"
#include "engine/render/sprite_text.h"
#include "stage/popitems/PopEventItemSetter.h"
#include "stages/school/PopEventSchoolScalePuzzle.h"

RT_REGISTER(PopEventSchoolScale) {
  RT_FIELD(popEventSchoolScalePuzzle);
  RT_FIELD(myItemSetter);
  RT_FIELD(myFieldRen);
  RT_FIELD(myText);
  RT_FIELD(emptyDialogueSet);
  RT_FIELD(wrongDialogueSet);
  RT_FIELD(doneDialogueSet);
  RT_FIELD(takeBackDialogueSet);
  RT_METHOD(Renewal);
  RT_METHOD(ClickScale);
  RT_METHOD(ItemChangeEvent);
}

namespace school_scale {
// Null for an empty plate and also for an item the table does not list; the callers then show
// weight 0 and no sprite.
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
  PopEventSchoolScalePuzzle* p = popEventSchoolScalePuzzle.Get();
  // Told before the plate is judged: if this placing solves the puzzle, the IsSolved test below
  // ends the method without an error sound.
  if (p) p->ScaleItemChangeEvent();
  // Only a player's placing is judged, not the plates' start-up.
  PopEventItemSetter* setter = myItemSetter.Get();
  if (!isClicking_ || !p || p->IsSolved() || !setter || !setter->GetOnItemInformation()) return;
  if (HoldsPosterAnimal()) return;
  SoundExtensions::PlayCommon(&SoundManager::errorClip);
  if (wrongDialogueSet.Count() > 0) DialougeStatic::PlayThis(wrongDialogueSet, nullptr, false);
}

bool PopEventSchoolScale::HoldsPosterAnimal() {
  PopEventSchoolScalePuzzle* p = popEventSchoolScalePuzzle.Get();
  PopEventItemSetter* setter = myItemSetter.Get();
  if (!p || !setter) return false;
  int on = p->GetPasswordByItem(setter->GetOnItemInformation());
  // Both sides are positions in the puzzle's animal table, so entry 2 on the plate matches answer
  // 2 of this scale.
  return on >= 0 && on == p->AnswerAnimal(myIndex);
}

void PopEventSchoolScale::ClickScale() {
  PopEventItemSetter* setter = myItemSetter.Get();
  if (!setter) return;
  if (!setter->isActive) {
    if (doneDialogueSet.Count() > 0) DialougeStatic::PlayThis(doneDialogueSet, nullptr, false);
    return;
  }
  bool empty = !setter->GetOnItemInformation();
  if (empty && !ItemManager::HeldItem() && emptyDialogueSet.Count() > 0) {
    DialougeStatic::PlayThis(emptyDialogueSet, nullptr, false);
    return;
  }
  ItemInformation* lying = setter->GetOnItemInformation();
  ItemManager* im = ItemManager::Instance();
  // With a take-back line set, an occupied plate returns its animal whatever is in hand, so
  // swapping two animals takes two taps. Without such a line the setter handles the tap.
  if (lying && im && takeBackDialogueSet.Count() > 0) {
    im->AddItemToHero(lying, true);
    setter->RemovePopEventItem();
    if (LocalizationManager* lm = LocalizationManager::Instance()) lm->SetItemNameWithArticle(lying);
    UIManager::PlayCommonSound(&SoundManager::getItemClip);
    DialougeStatic::PlayThis(takeBackDialogueSet, nullptr, false);
    return;
  }
  // ItemChangeEvent judges a placing only when it runs inside this call, so the flag must be
  // raised before it and dropped straight after.
  isClicking_ = true;
  setter->ClickItemZone();
  isClicking_ = false;
}
