/*
 * Handles one character that can be rubbed out of a blackboard line. A tap with the board eraser
 * held saves the erasure, starts the eraser marks and lets first the line and then the board check
 * for a solve. isActiveSaver is the lasting state; Renewal brings the field picture and the cover
 * into step with it at once, while a tap shows the marks as an animation.
 */
#include "stages/school/SchoolPopEventEquationLineCharacter.h"

#include "core/SoundExtensions.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "stages/school/SchoolPopEventBackBoard.h"
#include "stages/school/SchoolPopEventEquationLine.h"
#include "stages/school/SchoolPopEventEquationLineEraseCover.h"
#include "stages/school/SchoolLines.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(SchoolPopEventEquationLineCharacter) {
  RT_FIELD(mySchoolPopEventEquationLine);
  RT_FIELD(schoolPopEventEquationLineEraseCover);
  RT_FIELD(myCharacterType);
  RT_FIELD(myRen);
  RT_FIELD(myFieldRen);
  RT_FIELD(myCol);
  RT_FIELD(isPlus);
  RT_FIELD(myNumberSaver);
  RT_FIELD(isActiveSaver);
  RT_METHOD(ClickThis);
}

void SchoolPopEventEquationLineCharacter::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

int SchoolPopEventEquationLineCharacter::Digit() {
  return school_pop::FitIndex(myNumberSaver.GetValue(), 10, 0, "SchoolPopEventEquationLineCharacter", "digit");
}

void SchoolPopEventEquationLineCharacter::ClickThis() {
  SchoolPopEventEquationLine* line = mySchoolPopEventEquationLine.Get();
  SchoolPopEventBackBoard* board = line ? line->schoolPopEventBackBoard.Get() : nullptr;
  // Tested before the held item, so taps on a solved line or an erased character stay silent and
  // bring no refusal.
  if (!line || !board || line->IsSolved() || IsErased()) return;
  if (!school_pop::Holds(board->boardEraserItemInformation)) {
    // The soft eraser gets a spoken line of its own; otherwise the board's general refusal is
    // invoked.
    if (school_pop::Holds(board->softEraserItem)) school_lines::Say("school_board_softEraser");
    else board->refuseEvent.Invoke();
    return;
  }
  // Must come before CheckEqual, which reads the saved erasures through IsErased.
  SetActive(false);
  if (auto* cover = schoolPopEventEquationLineEraseCover.Get()) cover->PlayEraseAnimation();
  // The line saves its own solve first, so that state is up to date when the board checks.
  line->CheckEqual();
  board->CheckSolve();
  SoundExtensions::PopPlay(board->erasingClip);
}

void SchoolPopEventEquationLineCharacter::SetText() {
  if (myCharacterType == CharacterType::Cal) return;  // the operator keeps its pictures
  SchoolPopEventEquationLine* line = mySchoolPopEventEquationLine.Get();
  SchoolPopEventBackBoard* board = line ? line->schoolPopEventBackBoard.Get() : nullptr;
  if (!board || board->backBoardNumberInformations.empty()) return;
  int d = Digit();
  // Digit stays within 0 to 9, but the picture list may be shorter: with 5 entries a 7 shows entry
  // 0.
  if (d >= static_cast<int>(board->backBoardNumberInformations.size())) d = 0;
  const auto& info = board->backBoardNumberInformations[d];
  if (myRen) myRen->sprite = info.mySprite;
  if (myFieldRen) myFieldRen->sprite = info.myFieldSprite;
}

void SchoolPopEventEquationLineCharacter::Renewal() {
  SetText();
  auto* cover = schoolPopEventEquationLineEraseCover.Get();
  if (!IsErased()) {
    if (cover) cover->CoverOff();
    if (myFieldRen) myFieldRen->SetEnabled(true);
  } else {
    if (cover) cover->CoverOn();
    if (myFieldRen) myFieldRen->SetEnabled(false);
  }
}

void SchoolPopEventEquationLineCharacter::SetActive(bool b) {
  isActiveSaver.SetValue(b);
  if (myFieldRen) myFieldRen->SetEnabled(b);
  // Switching off leaves the cover alone, so that ClickThis can bring the marks in piece by piece.
  if (b)
    if (auto* cover = schoolPopEventEquationLineEraseCover.Get()) cover->CoverOff();
}
