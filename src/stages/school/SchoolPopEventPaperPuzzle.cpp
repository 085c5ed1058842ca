/*
 * Filters drawn answer rows by their spread, clearing canMake for a narrow one and leaving an
 * empty row alone.
 */
#include "stages/school/SchoolPopEventPaperPuzzle.h"

#include <algorithm>

RT_REGISTER(SchoolPopEventPaperPuzzle) {
  b.Base<InputArrayPassword>();
  RT_FIELD(answerInformations);
  RT_FIELD(answerRenInformations);
  RT_FIELD(answerIndexSavers);
  RT_FIELD(schoolPopEventPaperEquations);
  RT_FIELD(answerValueLength);
}

void SchoolPopEventPaperPuzzle::ResetCustom() {
  if (answerSavers.empty()) return;
  int lo = answerSavers[0].GetValue(), hi = lo;
  for (auto& s : answerSavers) {
    lo = std::min(lo, s.GetValue());
    hi = std::max(hi, s.GetValue());
  }
  // 1, 3, 2 is refused; 1, 4, 2 passes.
  if (hi - lo <= 2) canMake = false;
}
