/*
 * Switches one leaf between standing on the plant, falling and gone. A press goes to the plant,
 * which calls back DoFall; at start the plant calls SetOn, then SetFall for leaves already
 * plucked. Init must run before SetOn, which returns the leaf to the position Init stored.
 */
#include "stages/school/PopEventSchoolPlantLeaf.h"

#include "engine/motion/motion.h"
#include "engine/physics/collider.h"
#include "engine/tween/ease.h"
#include "stages/school/PopEventSchoolPlant.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(PopEventSchoolPlantLeaf) {
  RT_FIELD(popEventSchoolPlant);
  RT_FIELD(myTrf);
  RT_FIELD(visualObj);
  RT_FIELD(fieldVisualObj);
  RT_FIELD(fallObj);
  RT_FIELD(myCol);
  RT_FIELD(targetFallY);
  RT_FIELD(fallSpeed);
  RT_METHOD(ClickThis);
}

rt::GameObject* PopEventSchoolPlantLeaf::Trf() { return myTrf ? myTrf.Get() : gameObject(); }

void PopEventSchoolPlantLeaf::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

void PopEventSchoolPlantLeaf::ClickThis() {
  if (PopEventSchoolPlant* p = popEventSchoolPlant.Get()) p->ClickLeaf(this);
}

void PopEventSchoolPlantLeaf::Init() {
  // Taken at the first start only: a later start may find the leaf fallen.
  if (inited_) return;
  originPosition = Trf()->transform.LocalPosition();
  inited_ = true;
}

void PopEventSchoolPlantLeaf::SetVisualActive(bool b) {
  school_pop::Show(visualObj, b);
  school_pop::Show(fieldVisualObj, b);
}

void PopEventSchoolPlantLeaf::SetOn() {
  if (rt::Collider2D* c = myCol.Get()) c->SetEnabled(true);
  SetVisualActive(true);
  school_pop::Show(fallObj, false);
  Trf()->transform.SetLocalPosition(originPosition);
}

// The end state without the motion, for leaves restored from saved inputs.
void PopEventSchoolPlantLeaf::SetFall() {
  SetVisualActive(false);
  school_pop::Show(fallObj, false);
  if (rt::Collider2D* c = myCol.Get()) c->SetEnabled(false);
}

void PopEventSchoolPlantLeaf::DoFall() {
  // Off before the fall starts, so a second press cannot enter the same leaf twice.
  if (rt::Collider2D* c = myCol.Get()) c->SetEnabled(false);
  SetVisualActive(false);
  school_pop::Show(fallObj, true);
  // Once out of the frame the falling leaf is gone (the close-up is smaller than the fall).
  rt::Ref<rt::GameObject> fall = fallObj;
  // Speed-based, so fallSpeed is units per second: from y 38 to -90 at 128 takes one second.
  rt::DOLocalMoveY(Trf(), targetFallY, fallSpeed).SetSpeedBased().SetEase(rt::Ease::Linear).OnComplete([fall] {
    if (fall) fall->SetActive(false);
  });
}

void PopEventSchoolPlantLeaf::SetReset() {
  // A fall still running would drag the leaf away from the position SetOn restores.
  rt::KillTweensOf(Trf());
  SetOn();
}
