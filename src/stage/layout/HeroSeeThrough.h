#pragma once
// A tall room piece the hero can stand behind (a tree's crown): while it is
// drawn over him and covers a good part of him, it fades so he still shows
// through; it comes back whole once he steps out from behind it.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
}

class HeroSeeThrough : public rt::Component {
  RT_COMPONENT(HeroSeeThrough)
 public:
  // The piece's pictures (a map's piece and any picture shown in its place).
  std::vector<rt::Ref<rt::SpriteRenderer>> rens;
  float seeThroughAlpha = 0.5f;
  float fadeTime = 0.15f;
  // The share of the hero's picture a piece must cover to fade.
  float coverShare = 0.3f;

  // The share of `hero` that `piece` covers (0 when they miss).
  static float CoveredShare(const rt::Rect& hero, const rt::Rect& piece);

  void LateUpdate() override;
};
