#include "core/LackText.h"

#include "core/PoolingManagerBase.h"

RT_REGISTER(LackText) {
  b.Base<PoolObjectBase>("PoolObjectBase")
      .Field("myRtf", &LackText::myRtf)
      .Field("myText", &LackText::myText)
      .Field("outLines", &LackText::outLines);
}

void LackText::SetOutLineAlpha(rt::Color& outline, float alpha) { outline.a = alpha; }

void LackText::SetOutLineAlpha(float alpha) {
  for (auto& o : outLines) SetOutLineAlpha(o, alpha);
}

void LackText::DoFadeUp(float fadeTime) {
  PoolingManagerBase* pool = myPoolManager.Get();
  rt::GameObject* node = Rtf();
  if (pool) node->SetSiblingIndex(static_cast<int>(pool->popList.size()) + 1);
  Obj()->SetActive(true);
  node->transform.SetLocalPosition({0, 0, node->transform.LocalPosition().z});
  myCgAlpha = 1;
  SetOutLineAlpha(1);

  rt::Ref<LackText> self = this;
  auto alive = [self] { return static_cast<bool>(self); };
  moveTween_ = rt::DoFloat([self] { return self ? self->Rtf()->transform.LocalPosition().y : 0.0f; },
                           [self](float y) {
                             if (!self) return;
                             rt::Vec3 p = self->Rtf()->transform.LocalPosition();
                             self->Rtf()->transform.SetLocalPosition({p.x, y, p.z});
                           },
                           48, fadeTime)
                   .SetEase(rt::Ease::Linear)
                   .SetTarget(this)
                   .SetLink(alive);
  fadeTween_ = rt::DoFloat([self] { return self ? self->myCgAlpha : 0.0f; },
                           [self](float a) {
                             if (!self) return;
                             self->myCgAlpha = a;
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
      if (auto* o = pool->popList[i].Get()) {
        auto* lt = dynamic_cast<LackText*>(o);
        (lt ? lt->Rtf() : o->Trf())->SetSiblingIndex(static_cast<int>(i));
      }
}

void LackText::DisableObject() {
  rt::KillTweens(this);
  PoolObjectBase::DisableObject();
}
