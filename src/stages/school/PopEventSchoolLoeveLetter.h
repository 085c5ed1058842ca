#pragma once
// The love letter's close-up: its text exists only while the letter is open.
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

class PopEvent;

class PopEventSchoolLoeveLetter : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventSchoolLoeveLetter)
 public:
  rt::Ref<PopEvent> popEvent;
  rt::Ref<rt::GameObject> textObj;

  void DoInit() override;

 private:
  bool added_ = false;
};
