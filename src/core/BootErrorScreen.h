#pragma once
// What a failed boot shows: the game cannot start without its boot scene, so
// it says so on screen with the loader's message, and the run ends with a
// non-zero exit code a few seconds later (at once on a tap or the back key;
// headless, right after the frame that shows it).
#include <string>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

class BootErrorScreen : public rt::Component {
  RT_COMPONENT(BootErrorScreen)
 public:
  static constexpr float kShowSeconds = 6;
  static constexpr int kExitCode = 2;

  // Logs `why`, puts the screen up and ends the run with kExitCode.
  static BootErrorScreen* Show(const std::string& why);
  static BootErrorScreen* Find();

  double shownAt = 0;
  void Update() override;

 private:
  int framesShown_ = 0;
};
