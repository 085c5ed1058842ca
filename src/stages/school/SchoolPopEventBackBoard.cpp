/*
 * Joins the equation lines to one saved flag and shows the case objects when it is set. DoInit
 * links and renews each line, then sets the case from the flag; CheckSolve sets the flag once
 * every line reports itself solved. After that, both CheckSolve and ClickResetButton return at
 * once.
 */
#include "stages/school/SchoolPopEventBackBoard.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "stage/popups/PopEvent.h"
#include "stage/popups/PopEventResetButton.h"
#include "stages/school/SchoolPopEventEquationLine.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(SchoolPopEventBackBoard) {
  RT_FIELD(myPopEvent);
  RT_FIELD(boardEraserItemInformation);
  RT_FIELD(backBoardNumberInformations);
  RT_FIELD(schoolPopEventEquationLines);
  RT_FIELD(isClearAll);
  RT_FIELD(openClip);
  RT_FIELD(erasingClip);
  RT_FIELD(caseObj);
  RT_FIELD(caseFieldObj);
  RT_FIELD(resetButton);
  RT_FIELD(refuseEvent);
  RT_FIELD(softEraserItem);
  RT_METHOD(ClickResetButton);
}

void SchoolPopEventBackBoard::BackBoardNumberInformation::RtReflect(rt::TypeBuilder<BackBoardNumberInformation>& b) {
  RT_FIELD(mySprite);
  RT_FIELD(myFieldSprite);
}

void SchoolPopEventBackBoard::DoInit() {
  const bool reset = saver_support::IsResetRequested();
  for (auto& l : schoolPopEventEquationLines) {
    if (!l) continue;
    // Linked before the reset and renewal below, so the line already has its board when they run.
    l->schoolPopEventBackBoard = this;
    if (reset) {
      isClearAll.SetDefault();
      l->DefaultValueReset();
    }
    l->Renewal();
  }
  // Covers a board with no usable lines, where the loop never reaches its own reset.
  if (reset) isClearAll.SetDefault();
  SetOpen(isClearAll.GetValue());
}

void SchoolPopEventBackBoard::SetOpen(bool b) {
  school_pop::Show(caseObj, b);
  school_pop::Show(caseFieldObj, b);
  if (b)
    if (PopEventResetButton* r = resetButton.Get()) r->SetActive(false);
}

void SchoolPopEventBackBoard::CheckRestore() {
  for (auto& l : schoolPopEventEquationLines)
    if (l) l->CheckRestore();
}

void SchoolPopEventBackBoard::ClickResetButton() {
  if (IsSolved()) return;
  CheckRestore();
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

void SchoolPopEventBackBoard::CheckSolve(rt::Vec2) {
  // An empty list is refused, since the loop below would find nothing unsolved and open the case.
  if (IsSolved() || schoolPopEventEquationLines.empty()) return;
  for (auto& l : schoolPopEventEquationLines)
    if (!l || !l->IsSolved()) return;
  isClearAll.SetValue(true);
  SetOpen(true);
  SoundExtensions::PopPlay(openClip);
}
