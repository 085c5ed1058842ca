/*
 * Turns a press on an eyelet into one step of the lace puzzle. The eyelet keeps only its down
 * state and index; the puzzle records the press and may raise or lower every eyelet in answer.
 */
#include "stages/school/SchoolPopEventShoesHoleButton.h"

#include "stages/school/SchoolLines.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/render/sprite_renderer.h"
#include "stages/school/SchoolPopEventShoesPuzzle.h"

RT_REGISTER(SchoolPopEventShoesHoleButton) {
  RT_FIELD(shoolPopEventShoesPuzzle);
  RT_FIELD(myTrf);
  RT_FIELD(myRen);
  RT_FIELD(downSprite);
  RT_FIELD(upSprite);
  RT_METHOD(ClickThis);
}

void SchoolPopEventShoesHoleButton::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

void SchoolPopEventShoesHoleButton::ClickThis() {
  // A laced shoe must not look like one waiting for presses.
  if (SchoolPopEventShoesPuzzle* laced = shoolPopEventShoesPuzzle.Get(); laced && laced->IsSolved()) {
    school_lines::Say("school_shoe_done");
    return;
  }
  if (isDown) return;
  SchoolPopEventShoesPuzzle* p = shoolPopEventShoesPuzzle.Get();
  // Goes down before the puzzle hears of it: a wrong press makes PushButtonClick raise all
  // eyelets, and lowering this one afterwards would leave it stuck down.
  SetDown();
  if (p) {
    SoundExtensions::PopPlay(p->buttonDownClip);
    p->PushButtonClick(this);
  }
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

void SchoolPopEventShoesHoleButton::SetDown() {
  if (myRen) myRen->sprite = downSprite;
  isDown = true;
}

void SchoolPopEventShoesHoleButton::SetUp() {
  if (myRen) myRen->sprite = upSprite;
  isDown = false;
}

int SchoolPopEventShoesHoleButton::GetMyLineIndex() const {
  SchoolPopEventShoesPuzzle* p = shoolPopEventShoesPuzzle.Get();
  if (!p) return myIndex;
  // The row within its own side: with both lengths 6, eyelet 4 gives 4 - 3 = 1, level with left
  // eyelet 1.
  return myIndex < p->passwordKindsLength / 2 ? myIndex : myIndex - p->passwordLength / 2;
}

bool SchoolPopEventShoesHoleButton::GetIsRightButton() const {
  SchoolPopEventShoesPuzzle* p = shoolPopEventShoesPuzzle.Get();
  return p && p->GetIsRightIndex(myIndex);
}
