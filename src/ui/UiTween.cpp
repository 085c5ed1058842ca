/*
 * Builds tweens that read and write one property of a screen element through a pair of lambdas,
 * then ties each to the component it changes. That component is both the key Kill looks up and the
 * life link, so a caller needs to keep no handle to stop a motion. Scale goes by the game object
 * instead and is stopped through the other Kill. WindowOn and WindowOff combine these helpers,
 * first stopping what an earlier open or close left running on the window.
 */
#include "ui/UiTween.h"

#include "engine/motion/motion.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {
template <typename C>
rt::TweenHandle Key(rt::TweenHandle h, C* c) {
  // The lambdas hold raw pointers, so the link must end the tween before the component's memory
  // goes. The cast gives the key the same base pointer that Kill passes on.
  return h.SetTarget(static_cast<rt::Component*>(c)).SetLink(rt::AliveLink(c));
}
}  // namespace

rt::TweenHandle UiTween::AnchorY(rt::RectTransform* trf, float y, float duration) {
  if (!trf) return {};
  // Writes y alone, so an AnchorX tween can run on the same element at once; AnchorPos would fight
  // with both.
  return Key(rt::DoFloat([trf] { return trf->anchoredPosition.y; }, [trf](float v) { trf->anchoredPosition.y = v; },
                         y, duration),
             trf);
}

rt::TweenHandle UiTween::AnchorX(rt::RectTransform* trf, float x, float duration) {
  if (!trf) return {};
  return Key(rt::DoFloat([trf] { return trf->anchoredPosition.x; }, [trf](float v) { trf->anchoredPosition.x = v; },
                         x, duration),
             trf);
}

rt::TweenHandle UiTween::AnchorPos(rt::RectTransform* trf, rt::Vec2 p, float duration) {
  if (!trf) return {};
  return Key(rt::DoVec2([trf] { return trf->anchoredPosition; }, [trf](rt::Vec2 v) { trf->anchoredPosition = v; }, p,
                        duration),
             trf);
}

rt::TweenHandle UiTween::Size(rt::RectTransform* trf, rt::Vec2 size, float duration) {
  if (!trf) return {};
  return Key(rt::DoVec2([trf] { return trf->sizeDelta; }, [trf](rt::Vec2 v) { trf->sizeDelta = v; }, size, duration),
             trf);
}

rt::TweenHandle UiTween::Alpha(rt::CanvasGroup* cg, float a, float duration) {
  if (!cg) return {};
  return Key(rt::DoFloat([cg] { return cg->alpha; }, [cg](float v) { cg->alpha = v; }, a, duration), cg);
}

rt::TweenHandle UiTween::Alpha(rt::Graphic* g, float a, float duration) {
  if (!g) return {};
  return Key(rt::DoFloat([g] { return g->color.a; }, [g](float v) { g->color.a = v; }, a, duration), g);
}

rt::TweenHandle UiTween::Tint(rt::Graphic* g, rt::Color c, float duration) {
  if (!g) return {};
  return Key(rt::DoColor([g] { return g->color; }, [g](rt::Color v) { g->color = v; }, c, duration), g);
}

rt::TweenHandle UiTween::Scale(rt::GameObject* go, float s, float duration) {
  if (!go) return {};
  return rt::DOScale(go, s, duration);
}

void UiTween::SetAnchorY(rt::RectTransform* trf, float y) {
  if (trf) trf->anchoredPosition.y = y;
}

void UiTween::SetAlpha(rt::Graphic* g, float a) {
  if (g) g->color.a = a;
}

void UiTween::SetAlpha(rt::CanvasGroup* cg, float a) {
  if (cg) cg->alpha = a;
}

void UiTween::Kill(rt::Component* c, bool complete) {
  if (c) rt::KillTweensOf(c, complete);
}

void UiTween::Kill(rt::GameObject* go, bool complete) {
  if (go) rt::KillTweensOf(go, complete);
}

void UiTween::SetActive(rt::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}

void UiTween::SetActive(rt::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

void UiTween::WindowOn(rt::GameObject* window, rt::CanvasGroup* cg, rt::Graphic* dim, float time, bool ins) {
  if (cg) {
    // A fade left from WindowOff would go on pulling the group towards 0 after the next line shows
    // it.
    Kill(cg);
    cg->alpha = 1;
  }
  if (window) Kill(window);
  if (ins) {
    if (window) window->transform.SetLocalScale({1, 1, 1});
    SetAlpha(dim, 0.6f);
    return;
  }
  if (window) {
    window->transform.SetLocalScale({0.5f, 0.5f, 1});
    Scale(window, 1, time).SetEase(rt::Ease::OutBack);
  }
  Alpha(dim, 0.6f, time).SetEase(rt::Ease::Linear);
}

void UiTween::WindowOff(rt::GameObject* window, rt::CanvasGroup* cg, rt::Graphic* dim, float time, bool ins,
                        std::function<void()> closed) {
  if (window) Kill(window);
  if (ins) {
    // Leaves the scale where an animated WindowOn starts. The group's alpha stays as it is, since
    // WindowOn sets it back to 1.
    if (window) window->transform.SetLocalScale({0.5f, 0.5f, 1});
    SetAlpha(dim, 0);
    return;
  }
  float half = time * 0.5f;
  Alpha(cg, 0, half);
  Alpha(dim, 0, half).SetEase(rt::Ease::Linear);
  // The shrink carries the callback because it lasts as long as the fades: with time 0.4 they end
  // after 0.2 s. Without a window there is no such tween, so `closed` runs at once.
  if (window)
    Scale(window, 0.8f, half).SetEase(rt::Ease::InQuad).OnComplete(std::move(closed));
  else if (closed)
    closed();
}
