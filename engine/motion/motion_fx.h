#pragma once
// Tweens on drawing, UI and sound components. Each is keyed by the component
// (KillTweensOf(component)) and ends silently when the component is destroyed.
#include "engine/motion/motion.h"

namespace rt {

class SpriteRenderer;
class Graphic;
class Image;
class CanvasGroup;
class Camera;
class RectTransform;
class AudioSource;
class Animator;

TweenHandle DOColor(SpriteRenderer* r, Color to, float duration);
TweenHandle DOFade(SpriteRenderer* r, float alpha, float duration);
TweenHandle DOColor(Graphic* g, Color to, float duration);  // Image, Text
TweenHandle DOFade(Graphic* g, float alpha, float duration);
TweenHandle DOFillAmount(Image* i, float to, float duration);
TweenHandle DOFade(CanvasGroup* g, float alpha, float duration);
TweenHandle DOOrthoSize(Camera* c, float to, float duration);
TweenHandle DOZoom(Camera* c, float to, float duration);
TweenHandle DOAnchorPos(RectTransform* r, Vec2 to, float duration);
TweenHandle DOAnchorPosX(RectTransform* r, float to, float duration);
TweenHandle DOAnchorPosY(RectTransform* r, float to, float duration);
TweenHandle DOSizeDelta(RectTransform* r, Vec2 to, float duration);
TweenHandle DOFade(AudioSource* s, float volume, float duration);
TweenHandle DOSpeed(Animator* a, float to, float duration);
TweenHandle DOSize(SpriteRenderer* r, Vec2 to, float duration);  // sliced sprites

}  // namespace rt
