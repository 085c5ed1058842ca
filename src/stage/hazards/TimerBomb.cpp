#include "stage/hazards/TimerBomb.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/ParticlePool.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stage/build/BuildObject.h"
#include "stage/build/MultipleEventAction.h"
#include "stage/hazards/MakeBombFire.h"
#include "stage/hazards/TimePanel.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemManager.h"

RT_REGISTER(TimerBomb) {
  b.Base<IdObject>();
  RT_FIELD(myBuildObject);
  RT_FIELD(eventActionGetBuildItem);
  RT_FIELD(poolBuildObject);
  RT_FIELD(sprites);
  RT_FIELD(firePositions);
  RT_FIELD(myVisualRen);
  RT_FIELD(particleTrf);
  RT_FIELD(boomParticle);
  RT_FIELD(isFireMode);
  RT_FIELD(targetTimeSaver);
  RT_FIELD(fireTimer);
  RT_FIELD(originPosi);
  RT_FIELD(lockKeyName);
  RT_FIELD(makeBombFire);
  RT_FIELD(shadowRen);
  RT_METHOD(DoBoom);
  RT_METHOD(Updatex);
}

namespace {
TimePanel* TheTimePanel() {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->timePanel.Get() : nullptr;
}

bool TimeLocked() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->timeLockReason.IsLock();
}

// Run once when the held item changes away from a lit bomb (shared by every bomb).
void RemoveLockReason() {
  if (ItemManager* im = ItemManager::Instance()) im->itemChangeLock.RemoveLockReason("BombFire");
  if (TimePanel* p = TheTimePanel()) p->SetOff(false);
}
}  // namespace

void TimerBomb::SetSavers() {
  isFireMode.SetSaveName(myIdNumber);
  targetTimeSaver.SetSaveName(myIdNumber);
  fireTimer.SetSaveName(myIdNumber);
  originPosi.SetSaveName(myIdNumber);
}

void TimerBomb::SaveDefault() {
  isFireMode.SetValue(isFireMode.DeafaultValue);
  targetTimeSaver.SetValue(targetTimeSaver.DeafaultValue);
  fireTimer.SetValue(fireTimer.DeafaultValue);
  // A bomb laid out in the scene is first placed where it stands: its fresh
  // bomb comes back there, not at the world's origin.
  rt::Vec3 origin = originPosi.DeafaultValue;
  if (BuildObject* bo = myBuildObject.Get()) {
    rt::Vec2 p = bo->BodyPosition();
    origin = {p.x, p.y, 0};
  }
  originPosi.SetValue(origin);
}

void TimerBomb::Init() {
  if (particleTrf) particleTrf->SetActive(false);
  if (rt::SpriteRenderer* r = myVisualRen.Get(); r && !sprites.empty()) r->sprite = sprites[0];
}

void TimerBomb::LoadAll(int idNumber) {
  // Another copy of this bomb may be burning (the field bomb being picked up):
  // bring the store up to its time first.
  if (DataManager* dm = DataManager::Instance()) dm->flushSaversAction.Invoke();
  StopBurning(false);
  IdObject::LoadAll(idNumber);
  isEuipLockOn = false;
  if (isFireMode.GetValue()) FireTimerOn(targetTimeSaver.GetValue());
  if (EventActionGetBuildItem* take = eventActionGetBuildItem.Get()) take->isEquipDirect = isFireMode.GetValue();
}

void TimerBomb::SaveInit(rt::Vec3 point) {
  SetSavers();
  isFireMode.SetValue(false);
  fireTimer.SetValue(0);
  originPosi.SetValue(point);
}

void TimerBomb::FireTimerOn(float seconds) {
  if (burning_) return;  // lighting a lit bomb does nothing
  if (particleTrf) particleTrf->SetActive(true);
  isFireMode.SetValue(true);
  targetTimeSaver.SetValue(seconds);
  if (CheckEquip()) {
    isEuipLockOn = true;
    EquipLockOn();
  }
  // A bomb loaded lit goes on from its saved time.
  elapsed_ = std::max(0.0f, fireTimer.GetValue());
  lastSaved_ = elapsed_;
  target_ = seconds;
  burning_ = true;
  if (DataManager* dm = DataManager::Instance()) {
    rt::Ref<TimerBomb> self(this);
    flushId_ = dm->flushSaversAction.Add([self] {
      if (self) self->FlushFuse();
    });
  }
  if (EventActionGetBuildItem* take = eventActionGetBuildItem.Get()) take->isEquipDirect = true;
  fuse_ = StartRoutine(FireEvent());
}

rt::Routine TimerBomb::FireEvent() {
  // The first step is the next frame's: a bomb picked up or loaded again does
  // not count the frame it came back on twice.
  co_await rt::Frames(1);
  while (burning_) {
    // A room change holds the time lock: every other frame is skipped.
    if (TimeLocked()) co_await rt::Frames(1);
    elapsed_ += rt::Time::deltaTime();
    if (elapsed_ - lastSaved_ >= kSaveInterval) FlushFuse();
    if (TimePanel* p = TheTimePanel()) p->SetTimerText(target_ - elapsed_);
    if (elapsed_ >= target_) {
      if (TimePanel* p = TheTimePanel()) p->SetTimerText(0);
      // Ends here rather than being stopped from inside by the explosion.
      FlushFuse();
      fuse_ = {};
      StopBurning(false);
      DoBoom();
      co_return;
    }
    SetTimerPercent(elapsed_ / target_);
    co_await rt::Frames(1);
  }
}

void TimerBomb::FlushFuse() {
  if (!burning_) return;
  fireTimer.SetValue(elapsed_);
  lastSaved_ = elapsed_;
}

void TimerBomb::StopBurning(bool save) {
  if (!burning_) return;
  if (save) FlushFuse();
  burning_ = false;
  if (fuse_) fuse_.Stop();
  if (flushId_)
    if (DataManager* dm = DataManager::Instance()) dm->flushSaversAction.Remove(flushId_);
  flushId_ = 0;
}

// Hidden (a scene change, the bomb put away or picked up): the fuse stops
// here and the next copy of this bomb goes on from the time written now.
void TimerBomb::OnDisable() { StopBurning(true); }

void TimerBomb::SetTimerPercent(float fraction) {
  if (firePositions.empty() && sprites.empty()) return;
  int i = static_cast<int>(static_cast<float>(sprites.size()) * fraction);
  if (!firePositions.empty() && i >= static_cast<int>(firePositions.size())) i = static_cast<int>(firePositions.size()) - 1;
  if (!sprites.empty() && i >= static_cast<int>(sprites.size())) i = static_cast<int>(sprites.size()) - 1;
  i = std::max(i, 0);
  if (particleTrf && i < static_cast<int>(firePositions.size())) {
    rt::Vec2 p = firePositions[static_cast<size_t>(i)];
    particleTrf->transform.SetLocalPosition({p.x, p.y, 0});
  }
  if (rt::SpriteRenderer* r = myVisualRen.Get(); r && i < static_cast<int>(sprites.size()))
    r->sprite = sprites[static_cast<size_t>(i)];
}

void TimerBomb::DoBoom() {
  BuildObject* field = myBuildObject.Get();
  rt::Vec3 p3 = transform().Position();
  rt::Vec2 at = field ? field->BodyPosition() : rt::Vec2{p3.x, p3.y};
  // The burnt time is written, then the bomb is done with.
  StopBurning(true);
  if (ParticlePool* pool = boomParticle.Get())
    if (ParticlePool* boom = pool->PopObject<ParticlePool>()) boom->ActiveObject(at);

  TimerBomb* fresh = nullptr;
  rt::Vec3 origin = originPosi.GetValue();
  if (BuildObject* tpl = poolBuildObject.Get()) {
    if (BuildObject* copy = tpl->PopLaunch(origin)) {
      fresh = copy->gameObject()->GetComponentInChildren<TimerBomb>(true);
      if (fresh) {
        fresh->InitIdNumber();
        fresh->SaveInit(origin);
        fresh->LoadAll(fresh->myIdNumber);
        copy->myIdObject = fresh;
      }
      copy->SaveAll();
    }
  } else {
    rt::LogWarning("TimerBomb {}: no template for the fresh bomb", gameObject()->Name());
  }

  if (MakeBombFire* blast = MakeBombFire::Find(makeBombFire.Get())) blast->BoomCheck(at, field != nullptr, fresh);

  if (field) {
    field->RemoveObject();
  } else if (ItemManager* im = ItemManager::Instance()) {
    // Changes the held item, which lifts the lock and slides the panel away.
    im->RemoveItem(im->equipIndex);
  }
}

bool TimerBomb::CheckEquip() {
  ItemManager* im = ItemManager::Instance();
  HaveItemInformation* held = im ? im->GetEquipHaveItemInformation() : nullptr;
  return held && held->myIdNumber >= 0 && held->myIdNumber == myIdNumber;
}

void TimerBomb::EquipLockOn() {
  if (ItemManager* im = ItemManager::Instance()) {
    im->itemChangeLock.AddLockReason(lockKeyName);
    im->itemChangeOnceAction.Add(RemoveLockReason);
  }
  if (TimePanel* p = TheTimePanel()) p->SetOn();
}

void TimerBomb::EquipLockOff() {
  if (ItemManager* im = ItemManager::Instance()) im->itemChangeLock.RemoveLockReason(lockKeyName);
}

void TimerBomb::Updatex() {
  if (isEuipLockOn && !CheckEquip()) EquipLockOff();
}

void TimerBomb::SetVisualActive(bool b) {
  if (myVisualRen) myVisualRen->SetEnabled(b);
  if (shadowRen) shadowRen->SetEnabled(b);
}
