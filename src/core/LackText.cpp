/*
 * Shows a notice with two tweens started together: one lifts the node over the whole fade time,
 * the other fades it during the second half and then hands the object back through DisableObject.
 * Both have this object as target, so a single KillTweens stops them on reuse or return.
 */
#include "core/LackText.h"

#include "core/MyExtensions.h"
#include "core/PoolingManagerBase.h"

RT_REGISTER(LackText) {
  b.Base<PoolObjectBase>();
  RT_FIELD(myRtf);
  RT_FIELD(myText);
  RT_FIELD(myCg);
  RT_FIELD(outLines);
}

void LackText::SetOutLineAlpha(rt::Text* outline, float alpha) {
  if (outline) outline->outlineColor.a = alpha;
}

void LackText::SetOutLineAlpha(float alpha) {
  for (auto& o : outLines) SetOutLineAlpha(o.Get(), alpha);
}

float LackText::RiseY() const {
  return myRtf ? myRtf->anchoredPosition.y : gameObject()->transform.LocalPosition().y;
}

void LackText::MakeReadable() {
  rt::Text* t = myText.Get();
  if (!t) return;
  t->horizontalOverflow = rt::HorizontalWrapMode::Wrap;
  t->verticalOverflow = rt::VerticalWrapMode::Overflow;
  t->plate = true;
  rt::Color c = t->outline ? t->outlineColor : rt::Color{0.1f, 0.08f, 0.1f, 1};
  t->plateColor = {c.r, c.g, c.b, 0.8f};
  if (!myRtf) return;
  const float widest = MyExtensions::targetResolution.x - 2 * kScreenMargin;
  // Only narrows: a text already within the limit keeps its width.
  if (myRtf->sizeDelta.x > widest) myRtf->SetSizeDelta({widest, myRtf->sizeDelta.y});
}

void LackText::DoFadeUp(float fadeTime, float fromY) {
  PoolingManagerBase* pool = myPoolManager.Get();
  MakeReadable();
  // A notice taken again may still have tweens from its last use, which would pull against the new
  // ones.
  rt::KillTweens(this);
  if (pool) Node()->SetSiblingIndex(static_cast<int>(pool->popList.size()) + 1);
  Obj()->SetActive(true);
  rt::Ref<LackText> self = this;
  auto setY = [self](float y) {
    if (!self) return;
    if (self->myRtf)
      self->myRtf->SetAnchoredPosition({self->myRtf->anchoredPosition.x, y});
    else {
      rt::Vec3 p = self->transform().LocalPosition();
      self->transform().SetLocalPosition({p.x, y, p.z});
    }
  };
  if (myRtf) myRtf->SetAnchoredPosition({0, fromY});
  else transform().SetLocalPosition({0, fromY, transform().LocalPosition().z});
  // The last fade ended with these alphas at 0, so a reused notice has to be made opaque again.
  if (myCg) myCg->SetAlpha(1);
  SetOutLineAlpha(1);

  auto alive = [self] { return static_cast<bool>(self); };
  rt::DoFloat([self] { return self ? self->RiseY() : 0.0f; }, setY, fromY + 48, fadeTime)
      .SetEase(rt::Ease::Linear)
      .SetTarget(this)
      .SetLink(alive);
  // With a fadeTime of 2 the notice stays opaque for 1 second and fades to 0 during the next.
  rt::DoFloat([self] { return self ? self->Alpha() : 0.0f; },
              [self](float a) {
                if (!self) return;
                if (self->myCg) self->myCg->SetAlpha(a);
                // The outline drops to a third once the fade begins: at a group alpha of 0.9 it is
                // about 0.3.
                self->SetOutLineAlpha(a * 0.333f);
              },
              0, fadeTime * 0.5f)
      .SetDelay(fadeTime * 0.5f)
      .SetEase(rt::Ease::Linear)
      .SetTarget(this)
      .SetLink(alive)
      .OnComplete([self] {
        if (!self) return;
        self->SetOutLineAlpha(0);
        self->DisableObject();
      });
  // Notices in use stack in the order they were taken.
  if (pool)
    for (size_t i = 0; i < pool->popList.size(); ++i)
      if (auto* lt = dynamic_cast<LackText*>(pool->popList[i].Get())) lt->Node()->SetSiblingIndex(static_cast<int>(i));
}

void LackText::DisableObject() {
  // Stops the tweens before the base class takes over, so none goes on moving or fading a returned
  // notice.
  rt::KillTweens(this);
  PoolObjectBase::DisableObject();
}
