#pragma once
// A short strip at the top of the screen saying that progress is not being
// saved (the save folder cannot be written). Shown over every scene for a few
// seconds; the store keeps retrying quietly meanwhile.
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

class SaveNotice : public rt::Component {
  RT_COMPONENT(SaveNotice)
 public:
  static constexpr float kShowSeconds = 4;
  static constexpr const char* kEntry = "save_NotSaved";

  // Puts the strip up (again, if it is up already).
  static SaveNotice* Show();
  static SaveNotice* Find();

  double shownAt = 0;
  void Update() override;
};
