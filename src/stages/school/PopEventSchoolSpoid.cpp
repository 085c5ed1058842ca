/*
 * Places the dropper over its flask and draws the liquid column inside it, either at once from the
 * saved state or with linear tweens. The column is a centre piece scaled in y, an upper piece that
 * moves with it and a lower piece that is just switched on or off. The play methods return a tween
 * handle and leave isSpoidLiquidOn alone, so the caller has to store the new state.
 */
#include "stages/school/PopEventSchoolSpoid.h"

#include "core/SoundExtensions.h"
#include "engine/motion/motion.h"
#include "engine/tween/ease.h"
#include "stages/school/PopEventSchoolFlask.h"
#include "stages/school/PopEventSchoolFlaskEvent.h"

RT_REGISTER(PopEventSchoolSpoid) {
  RT_FIELD(popEventSchoolFlaskEvent);
  RT_FIELD(isSpoidLiquidOn);
  RT_FIELD(targetFlaskIndexSaver);
  RT_FIELD(myTrf);
  RT_FIELD(topHeight);
  RT_FIELD(onTheFlaskHeight);
  RT_FIELD(fillCenterScale);
  RT_FIELD(fillCenterTrf);
  RT_FIELD(fillUpZeroHeight);
  RT_FIELD(fillUpFullHeight);
  RT_FIELD(fillUpTrf);
  RT_FIELD(fillDownObj);
  RT_FIELD(fillClip);
  RT_FIELD(shootClip);
}

namespace school_spoid {
void SetLocalY(rt::GameObject* go, float y) {
  if (!go) return;
  rt::Vec3 p = go->transform.LocalPosition();
  go->transform.SetLocalPosition({p.x, y, p.z});
}
}  // namespace school_spoid

void PopEventSchoolSpoid::Init() {
  SetFill(isSpoidLiquidOn.GetValue());
  SetInitPosition();
}

void PopEventSchoolSpoid::SetInitPosition() {
  PopEventSchoolFlaskEvent* owner = popEventSchoolFlaskEvent.Get();
  rt::GameObject* t = Trf();
  if (!owner || owner->popEventSchoolFlasks.empty()) return;
  int index = owner->SpoidFlaskIndex();
  PopEventSchoolFlask* flask = owner->popEventSchoolFlasks[index].Get();
  if (!flask) return;
  bool dipped = owner->IsSolved();
  rt::Vec3 p = t->transform.LocalPosition();
  // Only x comes from the flask. By default y is 35 once the owner is solved and 90 before that; z
  // is kept.
  t->transform.SetLocalPosition({flask->gameObject()->transform.LocalPosition().x, dipped ? onTheFlaskHeight : topHeight, p.z});
  if (dipped && flask->flaskLiquidCoverObj) flask->flaskLiquidCoverObj->SetActive(true);
}

void PopEventSchoolSpoid::SetFill(bool b) {
  if (fillUpTrf) {
    fillUpTrf->SetActive(b);
    // With the default numbers this piece travels from -24 to 13, a way of 37, while the centre's
    // scale goes from 0 to 37. Linear tweens of equal length therefore keep the two in step.
    school_spoid::SetLocalY(fillUpTrf.Get(), b ? fillUpFullHeight : fillUpZeroHeight);
  }
  if (fillDownObj) fillDownObj->SetActive(b);
  SetCenterScale(b ? fillCenterScale.y : 0);
}

void PopEventSchoolSpoid::SetCenterScale(float y) {
  if (!fillCenterTrf) return;
  rt::Vec3 s = fillCenterTrf->transform.LocalScale();
  fillCenterTrf->transform.SetLocalScale({s.x, y, s.z});
}

void PopEventSchoolSpoid::KillTweens() {
  rt::KillTweensOf(Trf());
  if (fillCenterTrf) rt::KillTweensOf(fillCenterTrf.Get());
  if (fillUpTrf) rt::KillTweensOf(fillUpTrf.Get());
}

rt::TweenHandle PopEventSchoolSpoid::PlaySpoidFillAnimation(float duration) {
  SoundExtensions::FilterPlay(fillClip);
  if (fillDownObj) fillDownObj->SetActive(true);
  rt::TweenHandle last;
  if (fillCenterTrf) last = rt::DOScaleY(fillCenterTrf.Get(), fillCenterScale.y, duration).SetEase(rt::Ease::Linear);
  if (fillUpTrf) {
    fillUpTrf->SetActive(true);
    last = rt::DOLocalMoveY(fillUpTrf.Get(), fillUpFullHeight, duration).SetEase(rt::Ease::Linear);
  }
  // The upper piece's handle wins over the centre's. Both tweens last equally long, so either one
  // marks the end; with neither piece set the handle is a default one.
  return last;
}

rt::TweenHandle PopEventSchoolSpoid::PlaySpoidShootAnimation(float duration) {
  SoundExtensions::FilterPlay(shootClip);
  rt::TweenHandle last;
  if (fillCenterTrf) last = rt::DOScaleY(fillCenterTrf.Get(), 0, duration).SetEase(rt::Ease::Linear);
  if (fillUpTrf) {
    fillUpTrf->SetActive(true);
    rt::Ref<PopEventSchoolSpoid> self(this);
    // The pieces are hidden only at the end, so the column is seen running out. isSpoidLiquidOn
    // must be false by then, or they stay visible.
    last = rt::DOLocalMoveY(fillUpTrf.Get(), fillUpZeroHeight, duration).SetEase(rt::Ease::Linear).OnComplete([self] {
      // A draw that started meanwhile keeps its pieces.
      if (!self || self->isSpoidLiquidOn.GetValue()) return;
      if (self->fillUpTrf) self->fillUpTrf->SetActive(false);
      if (self->fillDownObj) self->fillDownObj->SetActive(false);
    });
  }
  return last;
}
