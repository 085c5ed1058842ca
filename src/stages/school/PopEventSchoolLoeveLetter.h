#pragma once
// The love letter's close-up: its text exists only while the letter is open
// (and, when `shownWhile` is set, only while that object is active too: a
// rule or title goes with the thing it names).
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

class PopEvent;

class PopEventSchoolLoeveLetter : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventSchoolLoeveLetter)
 public:
  rt::Ref<PopEvent> popEvent;
  rt::Ref<rt::GameObject> textObj;
  rt::Ref<rt::GameObject> shownWhile;

  void DoInit() override;
  void LateUpdate() override;
  // Whether the text should show now (open, and its object there).
  bool WantsText() const;

 private:
  bool added_ = false;
  bool open_ = false;
};
