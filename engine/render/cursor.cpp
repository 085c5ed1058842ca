/*
 * Keeps one picture and its hot spot in static state and paints them from an overlay pass. Set
 * adds that pass once, at the first non-null picture; hiding only clears the picture, after which
 * DrawRect returns false and the pass draws nothing.
 */
#include "engine/render/cursor.h"

#include "engine/input/input.h"
#include "engine/render/draw_context.h"
#include "engine/render/renderer.h"

namespace rt {
namespace {

// Above the UI canvas and any other overlay.
constexpr int kCursorOverlayOrder = 1 << 20;

struct CursorState {
  SpritePtr picture;
  Vec2 hotSpot;
  bool passAdded = false;
};

CursorState& S() {
  static CursorState s;
  return s;
}

}  // namespace

void SoftwareCursor::Set(SpritePtr picture, Vec2 hotSpot) {
  CursorState& s = S();
  s.picture = std::move(picture);
  s.hotSpot = hotSpot;
  if (s.passAdded || !s.picture) return;
  s.passAdded = true;
  Renderer::Get().AddOverlayPass(
      [](DrawContext& ctx) {
        Rect r;
        if (DrawRect(r)) ctx.DrawSprite(*S().picture, r);
      },
      kCursorOverlayOrder);
}

const SpritePtr& SoftwareCursor::Picture() { return S().picture; }
Vec2 SoftwareCursor::HotSpot() { return S().hotSpot; }

bool SoftwareCursor::DrawRect(Rect& out) {
  const CursorState& s = S();
  Vec2 p;
  if (!s.picture || !Input::MousePosition(p)) return false;
  Vec2 size = s.picture->Size();
  // A hot spot of (3, 2) with the mouse at (50, 40) puts the top-left at (47, 38).
  out = {p.x - s.hotSpot.x, p.y - s.hotSpot.y, size.x, size.y};
  return true;
}

}  // namespace rt
