/*
 * Works out the largest centred play area that keeps its proportions in a window.
 */
#include "engine/input/letterbox.h"

#include <algorithm>

namespace rt {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
  Letterbox lb;
  lb.window = {std::max(1, windowWidth), std::max(1, windowHeight)};
  float W = static_cast<float>(lb.window.x), H = static_cast<float>(lb.window.y);
  // The tighter side decides: 1000 x 960 gives scale 3, a 540 pixel width and side bars of 230.
  lb.scale = std::min(W / kPlayWidth, H / kPlayHeight);
  float pw = kPlayWidth * lb.scale, ph = kPlayHeight * lb.scale;
  lb.play = {(W - pw) * 0.5f, (H - ph) * 0.5f, pw, ph};
  return lb;
}

Vec2 Letterbox::ClampToPlay(Vec2 px) const {
  return {std::clamp(px.x, play.x, play.x + play.w), std::clamp(px.y, play.y, play.y + play.h)};
}

}  // namespace rt
