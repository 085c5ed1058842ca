/*
 * Applies the getter and setter pattern to single components: sprites, UI graphics, cameras,
 * sounds and animators. Each function captures the raw component pointer and passes its tween
 * through KeyTo, so the link ends the tween when that component dies. The key is the component
 * too, so KillTweensOf on the owning GameObject does not reach these tweens.
 */
#include "engine/motion/motion_fx.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace rt {

// Writes the full colour, alpha included, so a DOFade running on the same sprite would be
// overwritten, or overwrite it.
TweenHandle DOColor(SpriteRenderer* r, Color to, float d) {
  return KeyTo(DoColor([r] { return r->color; }, [r](Color c) { r->color = c; }, to, d), r);
}
// Touches alpha only; the red, green and blue set by other code stay as they are.
TweenHandle DOFade(SpriteRenderer* r, float a, float d) {
  return KeyTo(DoFloat([r] { return r->color.a; }, [r](float v) { r->color.a = v; }, a, d), r);
}
TweenHandle DOColor(Graphic* g, Color to, float d) {
  return KeyTo(DoColor([g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, to, d), g);
}
// Reads and writes through the graphic's accessors, unlike the sprite version, which works on the
// field itself.
TweenHandle DOFade(Graphic* g, float a, float d) {
  return KeyTo(DoFloat([g] { return g->GetAlpha(); }, [g](float v) { g->SetAlpha(v); }, a, d), g);
}
TweenHandle DOFillAmount(Image* i, float to, float d) {
  return KeyTo(DoFloat([i] { return i->GetFillAmount(); }, [i](float v) { i->SetFillAmount(v); }, to, d), i);
}
TweenHandle DOFade(CanvasGroup* g, float a, float d) {
  return KeyTo(DoFloat([g] { return g->GetAlpha(); }, [g](float v) { g->SetAlpha(v); }, a, d), g);
}
TweenHandle DOOrthoSize(Camera* c, float to, float d) {
  return KeyTo(DoFloat([c] { return c->orthographicSize; }, [c](float v) { c->orthographicSize = v; }, to, d), c);
}
// Drives zoom, a separate field from the one DOOrthoSize drives, so the two tweens can run side by
// side without overwriting each other's value.
TweenHandle DOZoom(Camera* c, float to, float d) {
  return KeyTo(DoFloat([c] { return c->zoom; }, [c](float v) { c->zoom = v; }, to, d), c);
}
// The start is read from the field, but writes go through SetAnchoredPosition, as in the two
// single-axis versions.
TweenHandle DOAnchorPos(RectTransform* r, Vec2 to, float d) {
  return KeyTo(DoVec2([r] { return r->anchoredPosition; }, [r](Vec2 v) { r->SetAnchoredPosition(v); }, to, d), r);
}
// y is read again at each write, so this can run together with DOAnchorPosY: from {0, 0}, x to 100
// and y to 50 end at {100, 50}.
TweenHandle DOAnchorPosX(RectTransform* r, float to, float d) {
  return KeyTo(DoFloat([r] { return r->anchoredPosition.x; },
                       [r](float x) { r->SetAnchoredPosition({x, r->anchoredPosition.y}); }, to, d),
               r);
}
TweenHandle DOAnchorPosY(RectTransform* r, float to, float d) {
  return KeyTo(DoFloat([r] { return r->anchoredPosition.y; },
                       [r](float y) { r->SetAnchoredPosition({r->anchoredPosition.x, y}); }, to, d),
               r);
}
TweenHandle DOSizeDelta(RectTransform* r, Vec2 to, float d) {
  return KeyTo(DoVec2([r] { return r->sizeDelta; }, [r](Vec2 v) { r->sizeDelta = v; }, to, d), r);
}
// Volume is read from the field and written through SetVolume, so each step takes the same route
// as a direct call to that setter.
TweenHandle DOFade(AudioSource* s, float v, float d) {
  return KeyTo(DoFloat([s] { return s->volume; }, [s](float x) { s->SetVolume(x); }, v, d), s);
}
TweenHandle DOSpeed(Animator* a, float to, float d) {
  return KeyTo(DoFloat([a] { return a->speed; }, [a](float v) { a->speed = v; }, to, d), a);
}
// Changes the renderer's size and leaves the transform's scale alone, so it does not compete with
// DOScale.
TweenHandle DOSize(SpriteRenderer* r, Vec2 to, float d) {
  return KeyTo(DoVec2([r] { return r->size; }, [r](Vec2 v) { r->size = v; }, to, d), r);
}

}  // namespace rt
