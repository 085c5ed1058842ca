#pragma once
// One line the pen hand draws: a cover over it whose x scale hides the line;
// the cover's position is the line's right end.
#include "engine/core/math.h"
#include "engine/scene/reflect.h"

class PopEventPenHandScale : public rt::Component {
  RT_COMPONENT(PopEventPenHandScale)
 public:
  rt::Ref<rt::GameObject> coverSizerTrf;
  float fullCoverSize = 28;

  void SetDraw(bool isDraw);
  rt::Vec2 GetDrawStartPosition();
  rt::Vec2 GetDrawEndPosition();
  rt::GameObject* Cover() { return coverSizerTrf ? coverSizerTrf.Get() : gameObject(); }
};
