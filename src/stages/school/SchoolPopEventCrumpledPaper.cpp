/*
 * Turns a crumpled paper flat once and remembers it in a saver. A click saves the flat state
 * first, then SetPaperFlat rewrites the sprites of the item object, swaps the two scene objects
 * and refreshes the item bar, act panel and hero. On a later start DoInit runs the same
 * SetPaperFlat from the saved state, without the sound.
 */
#include "stages/school/SchoolPopEventCrumpledPaper.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/Hero.h"
#include "stage/items/ItemActPanel.h"
#include "stage/items/ItemSlot.h"
#include "stage/items/ItemUI.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(SchoolPopEventCrumpledPaper) {
  RT_FIELD(isPaperFlatSaver);
  RT_FIELD(paperItem);
  RT_FIELD(flatPaperIconSprite);
  RT_FIELD(flatPaperHandsSprite);
  RT_FIELD(beFlatClip);
  RT_FIELD(crumpledPaperObj);
  RT_FIELD(flatPaperObj);
  RT_METHOD(ClickCrumpledPaper);
}

void SchoolPopEventCrumpledPaper::DoInit() {
  // The reset comes before the read, so a reset start takes the crumpled branch.
  if (saver_support::IsResetRequested()) isPaperFlatSaver.SetDefault();
  if (isPaperFlatSaver.GetValue()) {
    SetPaperFlat();
  } else {
    school_pop::Show(crumpledPaperObj, true);
    school_pop::Show(flatPaperObj, false);
  }
}

void SchoolPopEventCrumpledPaper::ClickCrumpledPaper() {
  if (isPaperFlatSaver.GetValue()) return;
  isPaperFlatSaver.SetValue(true);
  SetPaperFlat();
  SoundExtensions::PopPlay(beFlatClip);
}

void SchoolPopEventCrumpledPaper::SetPaperFlat() {
  ItemInformation* paper = paperItem.Get();
  if (paper) {
    paper->itemIcon = flatPaperIconSprite;
    paper->handsVisual = flatPaperHandsSprite;
    paper->handsOnPivot = {-1, 2, 0};
  }
  school_pop::Show(flatPaperObj, true);
  school_pop::Show(crumpledPaperObj, false);
  ItemManager* im = ItemManager::Instance();
  // The scene objects are already swapped here, so a missing item or manager skips only the bar,
  // panel and hero.
  if (!im || !paper) return;
  if (ItemUI* bar = im->itemUI.Get()) {
    if (ItemSlot* slot = bar->GetItemSlotByItemInformation(paper)) slot->Renewal();
    // The panel is redrawn only while the paper is the equipped item.
    if (im->GetEquipItemInformation() == paper && bar->itemActPanel) bar->itemActPanel->Renewal(false);
  }
  if (Hero* hero = Hero::Get())
    if (hero->characterAnimationController) hero->characterAnimationController->SetEquipAnimation();
}
