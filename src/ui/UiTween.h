#pragma once
// Tweens of screen elements (anchored place, size, group and graphic alpha,
// colours), keyed by the component they change, so Kill(component) stops
// exactly those (a door's fade survives stopping its wobble), and linked to
// it, so they end quietly when it goes away. Every call accepts null and then
// returns a dead handle.
#include <functional>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"

namespace rt {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace rt

class UiTween {
 public:
  static rt::TweenHandle AnchorY(rt::RectTransform* trf, float y, float duration);
  static rt::TweenHandle AnchorX(rt::RectTransform* trf, float x, float duration);
  static rt::TweenHandle AnchorPos(rt::RectTransform* trf, rt::Vec2 p, float duration);
  static rt::TweenHandle Size(rt::RectTransform* trf, rt::Vec2 size, float duration);
  static rt::TweenHandle Alpha(rt::CanvasGroup* cg, float a, float duration);
  static rt::TweenHandle Alpha(rt::Graphic* g, float a, float duration);
  static rt::TweenHandle Tint(rt::Graphic* g, rt::Color c, float duration);
  static rt::TweenHandle Scale(rt::GameObject* go, float s, float duration);

  static void SetAnchorY(rt::RectTransform* trf, float y);
  static void SetAlpha(rt::Graphic* g, float a);
  static void SetAlpha(rt::CanvasGroup* cg, float a);
  // Stops the tweens of this component, or the scene tweens of this object.
  static void Kill(rt::Component* c, bool complete = false);
  static void Kill(rt::GameObject* go, bool complete = false);
  static void SetActive(rt::Component* c, bool active);
  static void SetActive(rt::GameObject* go, bool active);

  // The settings-style window: it pops from half size over a background dimmed
  // to 0.6, and closes shrinking and fading in half the time; `ins` does either
  // at once. `closed` runs when the closing ends (never for an instant close).
  static void WindowOn(rt::GameObject* window, rt::CanvasGroup* cg, rt::Graphic* dim, float time, bool ins);
  static void WindowOff(rt::GameObject* window, rt::CanvasGroup* cg, rt::Graphic* dim, float time, bool ins,
                        std::function<void()> closed);
};
