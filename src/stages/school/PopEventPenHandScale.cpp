/*
 * Hides or uncovers one line through the x scale of its cover and works out where a pen starts and
 * ends on it.
 */
#include "stages/school/PopEventPenHandScale.h"

RT_REGISTER(PopEventPenHandScale) {
  RT_FIELD(coverSizerTrf);
  RT_FIELD(fullCoverSize);
}

void PopEventPenHandScale::SetDraw(bool isDraw) {
  rt::GameObject* c = Cover();
  rt::Vec3 s = c->transform.LocalScale();
  c->transform.SetLocalScale({isDraw ? 0.0f : fullCoverSize, s.y, s.z});
}

rt::Vec2 PopEventPenHandScale::GetDrawEndPosition() {
  rt::Vec3 p = Cover()->transform.Position();
  return {p.x, p.y};
}

rt::Vec2 PopEventPenHandScale::GetDrawStartPosition() {
  rt::Vec2 e = GetDrawEndPosition();
  // A cover at x = 10 with size 28 starts at x = -18.
  return {e.x - fullCoverSize, e.y};
}
