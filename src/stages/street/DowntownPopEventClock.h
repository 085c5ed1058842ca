#pragma once
// The street clock's close-up: an orange service cover, then three fields
// (AM/PM, hour, minute) stepped by taps. The right time is the night, and any
// field stepped off it is day again: the solved flag is written both ways.
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
class Text;
}  // namespace rt
class CabinetDoor;
class DowntownPopEventClockButton;
class PopEvent;
class StageDowntown;

class DowntownPopEventClock : public InputArrayPassword {
  RT_COMPONENT(DowntownPopEventClock)
 public:
  rt::Ref<PopEvent> myPopEvent;
  rt::Ref<StageDowntown> stageDowntown;
  std::vector<rt::Ref<DowntownPopEventClockButton>> downtownPopEventClockButtons;
  rt::SpritePtr amSprite;
  rt::SpritePtr pmSprite;
  rt::Ref<CabinetDoor> caseDoor;

  void DoInit() override;
  void SolveAction(bool) override {}  // the fields switch the night themselves
  // A speed-run draw keeps each field inside what it can show, and never the start.
  void ResetCustom() override;
  bool IsCaseOpen();
  // How many values a field shows (its wrap), by its digit index; 0 without a field.
  int FieldLength(int index);
};

class DowntownPopEventClockButton : public rt::Component {
  RT_COMPONENT(DowntownPopEventClockButton)
 public:
  enum class DisplayType { AmPm = 0, Hour = 1, Minute = 2 };

  int myIndex = 0;  // assigned at start
  rt::Ref<DowntownPopEventClock> downtownPopEventClock;
  DisplayType displayType = DisplayType::AmPm;
  rt::Ref<rt::SpriteRenderer> aMpPmRen;
  rt::Ref<rt::Text> myText;

  void ClickThis();
  void Renewal();
  void PlusValue(int length);
  void Init() { Renewal(); }

  static int Length(DisplayType type);
  // "01".."12" for the hour, "00".."50" for the minute, "" for AM/PM.
  static std::string DisplayText(DisplayType type, int digit);
};

RT_ENUM_NAMES(DowntownPopEventClockButton::DisplayType, "AmPm", "Hour", "Minute")
