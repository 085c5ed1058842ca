#pragma once
// Every tap gets an answer. When a tap on a thing in the room, or an item
// used on a part of a close-up, made nothing show, sound or move within a
// short moment, one plain line says so: with an item in hand "that doesn't
// work here" (the item stays held), bare-handed "nothing happens".
//
// It never speaks over the game: the line only comes when nothing a player
// could notice changed (a line, a pop-up, the inventory, a sound, a lock,
// the hero walking, a routine, tween or animation set going, any picture of
// the scene changing), never during a sequence or lock, and once per tap.
//
// In a close-up an item is used only on parts whose code looks at the held
// item (slots, piles, locks): a part that never looks at it is one of the
// close-up's own buttons and works as it does bare-handed, line or not.
//
// An item used on a thing that answers with nothing but its plain
// description (the line a bare tap gets) is refused the same way: the
// description would tell the player nothing new about the item.
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/event_system.h"

class TapAnswer {
 public:
  // How long an answer may take to show, in game seconds.
  static constexpr float kWaitSeconds = 0.3f;
  static constexpr const char* kItemNoUseKey = "common_itemNoUse";
  static constexpr const char* kNothingKey = "common_tapNothing";

  // What a player could notice, read at one moment. Two equal readings mean
  // nothing of it changed between them.
  struct Marks {
    uint64_t dialogues = 0;  // lines started
    uint64_t items = 0;      // inventory or held-item changes
    uint64_t sounds = 0;     // audible starts
    uint64_t popups = 0;     // close-up opens and closes
    std::set<std::string> heroLocks;
    std::set<std::string> allLocks;
    bool heroMoving = false;
    bool operator==(const Marks&) const = default;
  };
  static Marks Now();

  // What code running now set going: routines, tweens, delayed calls and
  // animator changes. Read before and after a piece of code runs.
  struct Starts {
    uint64_t routines = 0, tweens = 0, delayed = 0, animators = 0;
    bool operator==(const Starts&) const = default;
  };
  static Starts StartsNow();

  // The look of every picture and text under `root` (the whole world when
  // null): visibility, picture, colour, place, words.
  static uint64_t LookOf(rt::GameObject* root);

  // Runs the action of a tapped room object (`run`) and watches for its
  // answer. `object` is the tapped thing; its own looks count as an answer.
  static void RunRoomAction(rt::GameObject* object, const std::function<void()>& run);

  // The pointer hook: presses on close-up parts with an item in hand.
  static void OnDispatch(rt::EventSystem::Dispatch phase, rt::GameObject* hit, rt::GameObject* taker);
  static void InstallPressWatcher();

  // Runs `show`, the showing of a thing's plain description (a line that
  // does not depend on the held item). What it sets going is not counted as
  // the item's answer.
  static void Describe(const std::function<void()>& show);
  // Refusals of items that only got the description, so far.
  static uint64_t RefusedCount();
  // Forgets what bare taps said (a new scene).
  static void ForgetDescriptions();

  // A watch is waiting for an answer.
  static bool Pending();
  // Forgets the waiting watch (a scene change, tests).
  static void Cancel();
  // Lines this module has shown so far.
  static uint64_t ShownCount();
};
