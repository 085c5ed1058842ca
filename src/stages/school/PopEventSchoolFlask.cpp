/*
 * Moves liquid one level at a time between a flask and the single spoid that the flasks share.
 * ClickThis picks a draw or a pour from the spoid's saved fill, and the chosen routine saves the
 * result, dips the spoid, moves the liquid and raises the spoid. Taps that arrive while a routine
 * plays go to the owner's queue, and the routine's last step asks for the next one.
 * CompleteIfPlaying ends a routine early by drawing the saved state. The owner has to set myIndex
 * before a level is read.
 */
#include "stages/school/PopEventSchoolFlask.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/core/log.h"
#include "engine/motion/motion.h"
#include "engine/tween/ease.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemManager.h"
#include "stages/school/PopEventSchoolFlaskEvent.h"
#include "stages/school/PopEventSchoolSpoid.h"

RT_REGISTER(PopEventSchoolFlask) {
  RT_FIELD(popEventSchoolFlaskEvent);
  RT_FIELD(liquidTrf);
  RT_FIELD(fieldLiquidTrf);
  RT_FIELD(zeroHeight);
  RT_FIELD(plusHeight);
  RT_FIELD(flaskLiquidCoverObj);
  RT_FIELD(coverHeight);
  RT_FIELD(isTouchLock);
  RT_FIELD(fillPlayingStr);
  RT_METHOD(ClickThis);
  RT_METHOD(ClickYGap);
}

namespace school_flask {
void SetLocalY(rt::GameObject* go, float y) {
  if (!go) return;
  rt::Vec3 p = go->transform.LocalPosition();
  go->transform.SetLocalPosition({p.x, y, p.z});
}
}  // namespace school_flask

void PopEventSchoolFlask::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

IntStageSaver* PopEventSchoolFlask::GetMyLevelSaver() {
  PopEventSchoolFlaskEvent* owner = popEventSchoolFlaskEvent.Get();
  // With no owner or an index outside the savers there is no level to change. GetMyLevel then
  // reads as 0, and the fill routines leave before they mark themselves as playing.
  if (!owner || myIndex < 0 || myIndex >= static_cast<int>(owner->passwordSavers.size())) return nullptr;
  return &owner->passwordSavers[myIndex];
}

int PopEventSchoolFlask::GetMyLevel() {
  IntStageSaver* s = GetMyLevelSaver();
  return s ? s->GetValue() : 0;
}

// With the default heights, level 0 sits at -45 + 14 * 0 = -45 and level 3 at -45 + 14 * 3 = -3.
float PopEventSchoolFlask::GetLiquidHeight(int level) const { return zeroHeight + plusHeight * static_cast<float>(level); }

void PopEventSchoolFlask::SetLiquidHeight() {
  school_flask::SetLocalY(liquidTrf.Get(), GetLiquidHeight(GetMyLevel()));
  SetFieldLiquidHeight();
  if (flaskLiquidCoverObj) flaskLiquidCoverObj->SetActive(false);
}

void PopEventSchoolFlask::SetFieldLiquidHeight() {
  PopEventSchoolFlaskEvent* owner = popEventSchoolFlaskEvent.Get();
  if (!owner || !fieldLiquidTrf) return;
  int level = GetMyLevel();
  // The room copy shows its level by y scale from a table, not by position. A level outside the
  // table leaves the scale as it was.
  if (level < 0 || level >= static_cast<int>(owner->fieldFlaskLevelHeights.size())) return;
  rt::Vec3 s = fieldLiquidTrf->transform.LocalScale();
  fieldLiquidTrf->transform.SetLocalScale({s.x, owner->fieldFlaskLevelHeights[level], s.z});
}

float PopEventSchoolFlask::GetYGap() {
  PopEventSchoolFlaskEvent* owner = popEventSchoolFlaskEvent.Get();
  PopEventSchoolSpoid* spoid = owner ? owner->popEventSchoolSpoid.Get() : nullptr;
  if (!spoid) return 0;
  // Local positions are subtracted, so the gap is a true height only while the spoid and the flask
  // share a parent. DipSpoid leans on the same rule when it copies the flask's x.
  return spoid->Trf()->transform.LocalPosition().y - gameObject()->transform.LocalPosition().y;
}

void PopEventSchoolFlask::ClickYGap() { rt::Log("{} spoid gap {}", gameObject()->Name(), GetYGap()); }

void PopEventSchoolFlask::ClickThis() {
  PopEventSchoolFlaskEvent* owner = popEventSchoolFlaskEvent.Get();
  UIManager* ui = UIManager::Instance();
  if (!owner) return;
  // Tested before the close lock, because a running draw or pour holds that lock itself and the
  // check below would drop the tap instead of queueing it.
  if (owner->AnyFillPlaying()) {
    // Answered at once with its sound; the draw or pour follows in turn.
    if (!owner->QueueTap(myIndex)) Refuse();
    else SoundExtensions::PlayCommon(&SoundManager::tapClip);
    return;
  }
  if (ui && ui->popEventCloseLockReason.IsLock()) return;
  // The first tap with the spoid in hand places it for good and then carries on, so the same tap
  // can also draw.
  if (!owner->isSpoidOnSaver.GetValue()) {
    ItemManager* im = ItemManager::Instance();
    if (!im || !owner->spoidItemInformation || im->GetEquipItemInformation() != owner->spoidItemInformation.Get()) {
      if (owner->noSpoidDialogueSet.Count() > 0) DialougeStatic::PlayThis(owner->noSpoidDialogueSet, nullptr, false);
      return;
    }
    im->RemoveEquipItem();
    owner->isSpoidOnSaver.SetValue(true);
    owner->SetSpoidOn(true);
  }
  if (owner->IsSolved()) return;
  PopEventSchoolSpoid* spoid = owner->popEventSchoolSpoid.Get();
  if (!spoid) return;
  int level = GetMyLevel();
  if (spoid->isSpoidLiquidOn.GetValue()) {
    // Levels run from 0 to passwordKindsLength - 1. With 5 kinds, a flask at 4 is full and refuses
    // a pour, just as one at 0 refuses a draw.
    if (level >= owner->passwordKindsLength - 1) {
      Refuse();
      return;
    }
    // A queued tap already had its sound when it was accepted, so it stays quiet when its turn
    // comes.
    if (!owner->isPlayingQueuedTap) SoundExtensions::PlayCommon(&SoundManager::tapClip);
    PlayFlaskFillAnimation();
  } else {
    if (level <= 0) {
      Refuse();
      return;
    }
    if (!owner->isPlayingQueuedTap) SoundExtensions::PlayCommon(&SoundManager::tapClip);
    PlaySpoidFillAnimation();
  }
  owner->CheckAndSolve();
}

// A full flask for a filled spoid, or an empty one for an empty spoid: it wobbles.
void PopEventSchoolFlask::Refuse() {
  rt::GameObject* go = gameObject();
  // One wobble at a time: a second shake begun midway would start from a shifted position.
  if (rt::TweenManager::Current().IsTweening(go)) return;
  rt::DOShakePosition(go, 0.2f, rt::Vec3{1.5f, 0, 0}, 20, 0, false, true);
}

void PopEventSchoolFlask::PlayFlaskFillAnimation() {
  // Asks the owner, not just this flask, because another flask may still be using the shared
  // spoid.
  if (PopEventSchoolFlaskEvent* owner = popEventSchoolFlaskEvent.Get()) owner->CompleteIfPlaying();
  playingCor = StartRoutine(FlaskFillAnimation());
}

void PopEventSchoolFlask::PlaySpoidFillAnimation() {
  if (PopEventSchoolFlaskEvent* owner = popEventSchoolFlaskEvent.Get()) owner->CompleteIfPlaying();
  playingCor = StartRoutine(SpoidFillAnimation());
}

void PopEventSchoolFlask::HoldLock(bool on) {
  // Repeated calls with the same value do nothing. A draw lets go of the lock before it ends, so
  // CompleteIfPlaying may release it a second time.
  if (on == lockHeld_) return;
  lockHeld_ = on;
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  if (on) ui->popEventCloseLockReason.AddLockReason(fillPlayingStr);
  else ui->popEventCloseLockReason.RemoveLockReason(fillPlayingStr);
}

void PopEventSchoolFlask::CompleteIfPlaying() {
  if (!isFillPlaying) return;
  isFillPlaying = false;
  // The tween dies before SetLiquidHeight writes the final height, or it would pull the liquid
  // back to its own path.
  if (liquidTrf) rt::KillTweensOf(liquidTrf.Get());
  StopRoutine(playingCor);
  SetLiquidHeight();
  HoldLock(false);
  PopEventSchoolFlaskEvent* owner = popEventSchoolFlaskEvent.Get();
  PopEventSchoolSpoid* spoid = owner ? owner->popEventSchoolSpoid.Get() : nullptr;
  if (spoid) {
    // The spoid shows what it holds now, resting above the flask it worked on.
    spoid->KillTweens();
    spoid->SetFill(spoid->isSpoidLiquidOn.GetValue());
    // A solved bench keeps the spoid dipped with the cover shown, the pose a solving pour ends in.
    // SetLiquidHeight above hides the cover, so turning it on has to come after.
    school_flask::SetLocalY(spoid->Trf(), owner->IsSolved() ? spoid->onTheFlaskHeight : spoid->topHeight);
    if (owner->IsSolved() && flaskLiquidCoverObj) flaskLiquidCoverObj->SetActive(true);
  }
  // A routine cut short after the answer was reached still opens the cabinet.
  if (owner && owner->IsSolved()) {
    // Goes to the door directly, past SolveAction(true), which would start a dialogue line and
    // close the pop-up. This also runs from OnDisable, while the close-up is already going away.
    CabinetDoor* door = owner->cabinetDoor.Get();
    if (door && !door->IsOpen()) door->SetOpen();
  }
}

void PopEventSchoolFlask::OnDisable() {
  // Taps still queued belong to the close-up that is going away.
  if (PopEventSchoolFlaskEvent* owner = popEventSchoolFlaskEvent.Get()) owner->queuedFlaskTaps.clear();
  CompleteIfPlaying();
}

rt::Routine PopEventSchoolFlask::DipSpoid() {
  PopEventSchoolFlaskEvent* owner = popEventSchoolFlaskEvent.Get();
  PopEventSchoolSpoid* spoid = owner ? owner->popEventSchoolSpoid.Get() : nullptr;
  if (!spoid) co_return;
  rt::GameObject* t = spoid->Trf();
  rt::Vec3 p = t->transform.LocalPosition();
  // The spoid jumps to the top above this flask, so each dip covers the same distance wherever the
  // last one ended.
  t->transform.SetLocalPosition({gameObject()->transform.LocalPosition().x, spoid->topHeight, p.z});
  rt::Ref<PopEventSchoolFlask> self(this);
  rt::TweenHandle dip = rt::DOLocalMoveY(t, spoid->onTheFlaskHeight, 0.3f).OnUpdate([self] {
    if (!self || !self->flaskLiquidCoverObj) return;
    // With coverHeight at 45, a gap of 50 leaves the cover off and 44 turns it on. RaiseSpoid
    // mirrors this above 45.
    if (!self->flaskLiquidCoverObj->ActiveSelf() && self->GetYGap() < self->coverHeight)
      self->flaskLiquidCoverObj->SetActive(true);
  });
  co_await dip;
}

rt::Routine PopEventSchoolFlask::RaiseSpoid() {
  PopEventSchoolFlaskEvent* owner = popEventSchoolFlaskEvent.Get();
  PopEventSchoolSpoid* spoid = owner ? owner->popEventSchoolSpoid.Get() : nullptr;
  if (!spoid) co_return;
  // A tap waits: the spoid leaves at once for the next flask (its dip starts
  // from the top), so a fast player's taps follow without the rise between.
  if (!owner->queuedFlaskTaps.empty()) {
    if (flaskLiquidCoverObj) flaskLiquidCoverObj->SetActive(false);
    school_flask::SetLocalY(spoid->Trf(), spoid->topHeight);
    co_return;
  }
  rt::Ref<PopEventSchoolFlask> self(this);
  rt::TweenHandle up = rt::DOLocalMoveY(spoid->Trf(), spoid->topHeight, 0.3f).OnUpdate([self] {
    if (!self || !self->flaskLiquidCoverObj) return;
    if (self->flaskLiquidCoverObj->ActiveSelf() && self->GetYGap() > self->coverHeight)
      self->flaskLiquidCoverObj->SetActive(false);
  });
  co_await up;
}

rt::Routine PopEventSchoolFlask::SpoidFillAnimation() {
  PopEventSchoolFlaskEvent* owner = popEventSchoolFlaskEvent.Get();
  PopEventSchoolSpoid* spoid = owner ? owner->popEventSchoolSpoid.Get() : nullptr;
  // The pointer leads into the owner's passwordSavers and is used again after the waits, so that
  // list must not be resized while a fill plays.
  IntStageSaver* level = GetMyLevelSaver();
  if (!spoid || !level) co_return;
  isFillPlaying = true;
  HoldLock(true);
  // Saved first: a stage change during the animation leaves nothing to restore.
  spoid->isSpoidLiquidOn.SetValue(true);
  level->SetValue(level->GetValue() - 1);
  spoid->targetFlaskIndexSaver.SetValue(myIndex);
  SetFieldLiquidHeight();
  co_await DipSpoid();
  // The spoid's animation and the liquid's tween run side by side, and just the liquid is awaited,
  // so both durations have to match. The level is already the new one: a draw from 3 saves 2 and
  // lowers the liquid from -3 to -17 with the default heights.
  spoid->PlaySpoidFillAnimation(0.5f);
  if (liquidTrf) co_await rt::DOLocalMoveY(liquidTrf.Get(), GetLiquidHeight(level->GetValue()), 0.5f).SetEase(rt::Ease::Linear);
  else co_await rt::Seconds(0.5f);
  // The pop-up may close from here on, while the spoid still rises. isFillPlaying stays true, so
  // new taps are still queued.
  HoldLock(false);
  co_await rt::Seconds(0.1f);
  co_await RaiseSpoid();
  // Cleared before the queue is asked for more, since PlayNextQueuedTap does nothing while a flask
  // counts as playing.
  isFillPlaying = false;
  // A draw can reach the answer too (a drawn answer may allow it).
  owner->SolveIfComplete();
  owner->PlayNextQueuedTap();
}

rt::Routine PopEventSchoolFlask::FlaskFillAnimation() {
  PopEventSchoolFlaskEvent* owner = popEventSchoolFlaskEvent.Get();
  PopEventSchoolSpoid* spoid = owner ? owner->popEventSchoolSpoid.Get() : nullptr;
  IntStageSaver* level = GetMyLevelSaver();
  if (!spoid || !level) co_return;
  isFillPlaying = true;
  HoldLock(true);
  spoid->isSpoidLiquidOn.SetValue(false);
  level->SetValue(level->GetValue() + 1);
  spoid->targetFlaskIndexSaver.SetValue(myIndex);
  SetFieldLiquidHeight();
  co_await DipSpoid();
  spoid->PlaySpoidShootAnimation(0.5f);
  if (liquidTrf) co_await rt::DOLocalMoveY(liquidTrf.Get(), GetLiquidHeight(level->GetValue()), 0.5f).SetEase(rt::Ease::Linear);
  else co_await rt::Seconds(0.5f);
  co_await rt::Seconds(0.1f);
  if (owner->IsSolved()) owner->SolveIfComplete();  // the spoid stays dipped in this flask
  else co_await RaiseSpoid();
  isFillPlaying = false;
  HoldLock(false);
  owner->PlayNextQueuedTap();
}
