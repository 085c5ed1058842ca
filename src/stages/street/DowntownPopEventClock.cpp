/*
 * Turns a clock's saved digits into the stage's day or night. DoInit numbers the buttons and links
 * them to the clock; after that each tap on a button steps its own digit, checks the whole time,
 * saves the result, passes it to the stage and redraws the field. Taps count only while the case
 * is open. ResetCustom draws a new answer that fits what the fields can show.
 */
#include "stages/street/DowntownPopEventClock.h"


#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/popups/PopEvent.h"
#include "stages/street/StageDowntown.h"

RT_REGISTER(DowntownPopEventClock) {
  b.Base<InputArrayPassword>();
  RT_FIELD(myPopEvent);
  RT_FIELD(stageDowntown);
  RT_FIELD(downtownPopEventClockButtons);
  RT_FIELD(amSprite);
  RT_FIELD(pmSprite);
  RT_FIELD(caseDoor);
}

RT_REGISTER(DowntownPopEventClockButton) {
  RT_FIELD(downtownPopEventClock);
  RT_FIELD(displayType);
  RT_FIELD(aMpPmRen);
  RT_FIELD(myText);
  RT_METHOD(ClickThis);
}

void DowntownPopEventClock::DoInit() {
  InputArrayPassword::DoInit();
  for (size_t i = 0; i < downtownPopEventClockButtons.size(); ++i)
    if (DowntownPopEventClockButton* b = downtownPopEventClockButtons[i].Get()) {
      // The index and the clock must be set before Init, because Renewal finds its digit through
      // both.
      b->myIndex = static_cast<int>(i);
      b->downtownPopEventClock = this;
      b->Init();
    }
  // The stage gets the saved state at start, so a clock left on the right time brings the night
  // back without a tap.
  if (StageDowntown* stage = stageDowntown.Get()) stage->SetNight(IsSolved());
}

int DowntownPopEventClock::FieldLength(int index) {
  if (index < 0 || index >= static_cast<int>(downtownPopEventClockButtons.size())) return 0;
  DowntownPopEventClockButton* b = downtownPopEventClockButtons[static_cast<size_t>(index)].Get();
  return b ? DowntownPopEventClockButton::Length(b->displayType) : 0;
}

void DowntownPopEventClock::ResetCustom() {
  // The base draw takes one range for every digit, which can give an hour
  // the minute field cannot show: draw each field in its own range instead.
  rt::Random& rnd = DrawRandom();
  size_t n = answerSavers.size();
  // Draws the whole answer again while it equals the start digits, since such a clock would be
  // solved before the first tap. One differing field is enough to accept the draw.
  for (int draw = 0; draw < kMaxAnswerDraws; ++draw) {
    bool same = true;
    for (size_t i = 0; i < n; ++i) {
      int v;
      // A negative or absent static element leaves its field to the random draw.
      if (isElementStatic && i < staticElements.size() && staticElements[i] >= 0) {
        v = staticElements[i];  // a field that stays (PM)
      } else {
        int len = FieldLength(static_cast<int>(i));
        // A field without a button has length 0 and takes the value 0, so no empty range is drawn
        // from.
        v = len > 0 ? rnd.Range(0, len) : 0;
      }
      answerSavers[i].SetValue(v);
      int start = i < defaultPassword.size() ? defaultPassword[i] : 0;
      if (v != start) same = false;
    }
    if (!same) return;
  }
  // Reached when no draw differed, for example when every field is static and equal to its start
  // digit. The limit on draws keeps that case from looping forever.
  rt::LogError("DowntownPopEventClock '{}': every draw gave the start time; using the fixed answer", saveId);
  WriteStaticAnswer();
}

bool DowntownPopEventClock::IsCaseOpen() {
  CabinetDoor* door = caseDoor.Get();
  // A clock with no door set counts as open, so its fields can be stepped at once.
  return !door || door->isOpenSaver.GetValue();
}

int DowntownPopEventClockButton::Length(DisplayType type) {
  switch (type) {
    case DisplayType::AmPm: return 2;
    case DisplayType::Hour: return 12;
    // Minutes step in tens, so six digits cover 00 to 50.
    case DisplayType::Minute: return 6;
  }
  return 1;
}

std::string DowntownPopEventClockButton::DisplayText(DisplayType type, int digit) {
  // Hour digits count from 0 but show from 1: digit 0 gives "01" and digit 11 gives "12". Minute
  // digit 3 gives "30", and digit 0 is padded to "00".
  int shown = type == DisplayType::Hour ? digit + 1 : digit * 10;
  if (type == DisplayType::AmPm) return "";
  std::string s = std::to_string(shown);
  return s.size() < 2 ? "0" + s : s;
}

void DowntownPopEventClockButton::ClickThis() {
  DowntownPopEventClock* clock = downtownPopEventClock.Get();
  if (!clock || !clock->IsCaseOpen()) return;
  // The step has to come before CheckPassword, which must judge the new digit and not the one
  // shown before the tap.
  PlusValue(Length(displayType));
  bool night = clock->CheckPassword();
  clock->solveSaver.SetValue(night);
  if (StageDowntown* stage = clock->stageDowntown.Get()) stage->SetNight(night);
  Renewal();
}

void DowntownPopEventClockButton::PlusValue(int length) {
  DowntownPopEventClock* clock = downtownPopEventClock.Get();
  if (!clock || myIndex < 0 || myIndex >= static_cast<int>(clock->passwordSavers.size())) return;
  IntStageSaver& s = clock->passwordSavers[static_cast<size_t>(myIndex)];
  int v = s.GetValue() + 1;
  // An hour digit of 11 steps to 12, reaches the length and returns to 0, so "12" is followed by
  // "01".
  if (v >= length) v = 0;
  s.SetValue(v);
}

void DowntownPopEventClockButton::Renewal() {
  DowntownPopEventClock* clock = downtownPopEventClock.Get();
  if (!clock || myIndex < 0 || myIndex >= static_cast<int>(clock->passwordSavers.size())) return;
  int digit = clock->passwordSavers[static_cast<size_t>(myIndex)].GetValue();
  if (displayType == DisplayType::AmPm) {
    if (aMpPmRen) aMpPmRen->sprite = digit != 0 ? clock->pmSprite : clock->amSprite;
    return;
  }
  if (myText) myText->SetText(DisplayText(displayType, digit));
}
