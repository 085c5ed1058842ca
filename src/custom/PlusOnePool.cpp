/*
 * Plays one rising, fading marker and then hands the object back through DisableObject. FadeUp
 * leaves the picture alone, so the caller chooses it with SetPlusSprite or SetMinusSprite.
 */
#include "custom/PlusOnePool.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/UiTween.h"

RT_REGISTER(PlusOnePool) {
  b.Base<PoolingObjectUIBase>();
  RT_FIELD(myImg);
  RT_FIELD(plusOneSprite);
  RT_FIELD(minusOneSprite);
}

void PlusOnePool::SetPlusSprite() {
  isPlus = true;
  if (myImg) myImg->sprite = plusOneSprite;
}

void PlusOnePool::SetMinusSprite() {
  isPlus = false;
  if (myImg) myImg->sprite = minusOneSprite;
}

PlusOnePool* PlusOnePool::FadeUp(rt::Vec2 start, rt::Vec2 offset, float upValue, float dur) {
  Obj()->SetActive(true);
  rt::RectTransform* rtf = Trf()->GetComponent<rt::RectTransform>();
  // A reused marker may still have tweens from its last run, and an old fade ending now would
  // disable it halfway through the new one.
  UiTween::Kill(rtf);
  UiTween::Kill(myImg.Get());
  if (rtf) {
    rtf->SetPlayAreaPivot(start);
    rtf->anchoredPosition = {rtf->anchoredPosition.x + offset.x, rtf->anchoredPosition.y + offset.y};
    UiTween::AnchorY(rtf, rtf->anchoredPosition.y + upValue, dur).SetEase(rt::Ease::Linear);
  }
  UiTween::SetAlpha(myImg.Get(), 1);
  rt::Ref<PlusOnePool> self(this);
  UiTween::Alpha(myImg.Get(), 0, dur).SetEase(rt::Ease::Linear).OnComplete([self] {
    if (self) self->DisableObject();
  });
  return this;
}
