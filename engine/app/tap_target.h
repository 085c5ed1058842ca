#pragma once
// Where a walkthrough's `tap PATH` lands, and what a tap at a point reaches.
//
// A tap aims at the middle of what the player sees of the object (a UI
// element's rectangle, else the visible sprites of the object and its active
// children), and is refused when the object would not get a tap there: so a
// walkthrough proves that what is drawn is what can be tapped.
#include <functional>
#include <string>

#include "engine/core/math.h"

namespace rt {

class GameObject;

// The middle of what is drawn for `go`, in play-area units. False with `err`
// when nothing of it is drawn or its middle lies off the play area.
bool DrawnTapPoint(GameObject* go, const std::string& path, Vec2& out, std::string& err);

struct TapReach {
  GameObject* receiver = nullptr;  // what takes the tap; null: nothing does
  GameObject* hit = nullptr;       // the top thing under the point (for messages)
  bool ui = false;
};

// What a tap at a play-area point reaches, as the game would route it: the UI
// element on top and the handler above it; where no UI is hit, the game's own
// world receiver (see SetWorldTapReceiver), then a world object with a pointer
// handler under the point.
TapReach TapReachAt(Vec2 playAreaPoint);

// The game's tap routing on the play field: the object that takes a tap at a
// world point, or null. The stage sets this (its touch controller).
using WorldTapReceiver = std::function<GameObject*(Vec2 worldPoint)>;
void SetWorldTapReceiver(WorldTapReceiver fn);

// A UI catcher that hands its taps on to the play field beneath it (true for
// such a receiver): the tap then reaches what the world receiver finds there,
// and the catcher itself only where the world has nothing.
using UiTapPassThrough = std::function<bool(GameObject* uiReceiver)>;
void SetUiTapPassThrough(UiTapPassThrough fn);

// Aims `tap PATH`: the drawn middle, checked against what a tap there would
// reach (`go` itself or something inside it). False with `err` naming the
// object, the point and what is there instead.
bool AimTap(const std::string& path, Vec2& out, std::string& err);

}  // namespace rt
