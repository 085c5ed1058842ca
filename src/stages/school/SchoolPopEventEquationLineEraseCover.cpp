/*
 * Shows eraser marks by setting the x scale of their pieces to 1 and hides them with 0, all at
 * once or in turn. CoverOn, CoverOff and PlayEraseAnimation first stop the running routine, or it
 * would go on showing pieces after CoverOff.
 */
#include "stages/school/SchoolPopEventEquationLineEraseCover.h"

RT_REGISTER(SchoolPopEventEquationLineEraseCover) { RT_FIELD(coverTrfs); }

namespace school_erase_cover {
void ScalePiece(const rt::Ref<rt::GameObject>& go, float x) {
  if (go) go->transform.SetLocalScale({x, 1, 1});
}
}  // namespace school_erase_cover

void SchoolPopEventEquationLineEraseCover::CoverOn() {
  StopRoutine(eraseCor_);
  for (auto& c : coverTrfs) school_erase_cover::ScalePiece(c, 1);
}

void SchoolPopEventEquationLineEraseCover::CoverOff() {
  StopRoutine(eraseCor_);
  for (auto& c : coverTrfs) school_erase_cover::ScalePiece(c, 0);
}

void SchoolPopEventEquationLineEraseCover::PlayEraseAnimation() {
  StopRoutine(eraseCor_);
  eraseCor_ = StartRoutine(EraseAnimation());
  // A cover inside a closed close-up cannot run its marks: show them at once.
  if (!eraseCor_.IsRunning()) CoverOn();
}

rt::Routine SchoolPopEventEquationLineEraseCover::EraseAnimation() {
  for (size_t i = 0; i < coverTrfs.size(); ++i) {
    school_erase_cover::ScalePiece(coverTrfs[i], 1);
    // Pieces follow 0.15 seconds apart, so the fourth appears about 0.45 seconds after the first.
    co_await rt::Seconds(0.15f);
  }
}
