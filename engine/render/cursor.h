#pragma once
// A pointer picture the game draws itself, above everything (the UI too), at
// the mouse's last place: screen recordings and headless screenshots show it
// where the system cursor would not be captured.
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace rt {

class SoftwareCursor {
 public:
  // `hotSpot`: the picture's point that sits on the pointer, in its pixels
  // from the top-left. A null picture hides the cursor.
  static void Set(SpritePtr picture, Vec2 hotSpot);
  static void Hide() { Set(nullptr, {}); }
  static const SpritePtr& Picture();
  static Vec2 HotSpot();
  // Where the picture is drawn this frame (play-area units, top-left origin);
  // false when hidden or the mouse was never seen.
  static bool DrawRect(Rect& out);
};

}  // namespace rt
