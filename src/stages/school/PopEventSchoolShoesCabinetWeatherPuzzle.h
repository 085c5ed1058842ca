#pragma once
// The hallway's weather locker: icon wheels (sun, cloud, rain, snow); the
// diary drawn by the pen hand shows the code as the hint icons.
#include <vector>

#include "engine/render/sprite.h"
#include "stage/popups/InputArrayPassword.h"
#include "stages/school/SchoolPopHelpers.h"

namespace rt {
class SpriteRenderer;
}
class CabinetDoor;
class PopEventSchoolShoesCabinetWeatherPuzzleButton;

class PopEventSchoolShoesCabinetWeatherPuzzle : public InputArrayPassword {
  RT_COMPONENT(PopEventSchoolShoesCabinetWeatherPuzzle)
 public:
  struct WeatherPuzzleInformation {
    rt::SpritePtr weatherIconSprite;
    rt::SpritePtr hintIconSprite;
    static void RtReflect(rt::TypeBuilder<WeatherPuzzleInformation>& b);
  };

  std::vector<WeatherPuzzleInformation> weatherPuzzleInformations;
  std::vector<rt::Ref<rt::SpriteRenderer>> hintRens;
  std::vector<rt::Ref<PopEventSchoolShoesCabinetWeatherPuzzleButton>> shoesCabinetWeatherPuzzleButtons;
  rt::Ref<CabinetDoor> myCabinetDoor;

  void DoInit() override;
  void SolveAction(bool withAnimation) override;
  void ClickButton(int index);
  // A tap on the shut door (its line comes from the scene): it rattles while locked.
  void RattleDoor();
  void OnEnable() override;
  // The entry a saved value names (out of range reads as entry 0, with a log line); null without entries.
  WeatherPuzzleInformation* InfoAt(int value);

 private:
  school_pop::DialsTurned dialsTurned_;
};
