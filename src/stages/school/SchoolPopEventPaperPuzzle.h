#pragma once
// An earlier exam paper kept for old scenes: it sets nothing up and never
// solves; its answer filter would refuse answer rows spread by 2 or less.
#include <vector>

#include "core/IntStageSaver.h"
#include "stage/popups/InputArrayPassword.h"
#include "stages/school/SchoolPopEventPaperPuzzle2.h"

class SchoolPopEventPaperEquation;

class SchoolPopEventPaperPuzzle : public InputArrayPassword {
  RT_COMPONENT(SchoolPopEventPaperPuzzle)
 public:
  std::vector<SchoolPopEventPaperPuzzle2::AnswerInformation> answerInformations;
  std::vector<SchoolPopEventPaperPuzzle2::AnswerRenInformation> answerRenInformations;
  std::vector<IntStageSaver> answerIndexSavers;
  std::vector<rt::Ref<SchoolPopEventPaperEquation>> schoolPopEventPaperEquations;
  int answerValueLength = 0;

  void DoInit() override {}
  void ResetCustom() override;
  void SolveAction(bool) override {}
};
