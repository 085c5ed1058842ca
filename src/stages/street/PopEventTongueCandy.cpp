/*
 * Runs a close-up where giving a held candy starts a melting scene that leaves a key to take. Two
 * saved flags, one for the key being made and one for it being taken, decide what a tap does and
 * what is shown after a reload. The melt is a coroutine that starts a second, endless one, which
 * pops falling drops from a pool. The drops share alphaValue, the fade level that Update copies to
 * them. Closing the close-up stops both coroutines and shows the state the flags describe.
 */
#include "stages/street/PopEventTongueCandy.h"

#include "stage/items/ItemInformation.h"

#include <algorithm>

#include "core/PoolingManagerBase.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "engine/core/random.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/sprite_renderer.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/PopEvent.h"

RT_REGISTER(NeedleParticle) {
  b.Base<PoolObjectBase>();
  RT_FIELD(popEventTongueCandy);
  RT_FIELD(myRen);
  RT_FIELD(pushPosition);
}

void NeedleParticle::DoFall(rt::Vec3 startPosition, float speed) {
  Obj()->SetActive(true);
  if (PopEventTongueCandy* owner = popEventTongueCandy.Get()) {
    // NeedleMaking lists the drop before calling here, so this scan keeps it from being listed
    // twice.
    bool listed = false;
    for (auto& p : owner->onNeedleParticles) listed = listed || p.Get() == this;
    if (!listed) owner->onNeedleParticles.emplace_back(this);
  }
  rt::GameObject* node = Trf();
  node->transform.SetLocalPosition(startPosition);
  // Time is distance over speed: from y 0 to the default -54 at speed 36 takes 1.5 seconds. A
  // speed of zero or less gives 0 instead of a division by zero.
  float duration = speed > 0 ? std::abs(startPosition.y - pushPosition) / speed : 0;
  rt::Ref<NeedleParticle> self(this);
  rt::DOLocalMoveY(node, pushPosition, duration).SetEase(rt::Ease::Linear).OnComplete([self] {
    if (self) self->DisableObject();
  });
}

void NeedleParticle::DisableObject() {
  // A drop can be disabled in mid-fall, and a tween left running would go on moving it after the
  // pool hands it out again.
  rt::KillTweensOf(Trf());
  PoolObjectBase::DisableObject();
  if (PopEventTongueCandy* owner = popEventTongueCandy.Get()) owner->Forget(this);
}

RT_REGISTER(PopEventTongueCandy) {
  RT_FIELD(myPopEvent);
  RT_FIELD(madeCandyKey);
  RT_FIELD(getCandyKey);
  RT_FIELD(needleObj);
  RT_FIELD(needleRen);
  RT_FIELD(candyObj);
  RT_FIELD(bigCandyRen);
  RT_FIELD(middleCandyRen);
  RT_FIELD(candyItem);
  RT_FIELD(candyKeyItem);
  RT_FIELD(candyMeltAnimationStr);
  RT_FIELD(lickingClip);
  RT_FIELD(wantDialogue);
  RT_FIELD(doneDialogue);
  RT_FIELD(needlePoolManager);
  RT_FIELD(alphaValue);
  RT_METHOD(ClickThis);
}

void PopEventTongueCandy::Forget(NeedleParticle* p) {
  // Empty references are dropped along with the given drop, so the list does not fill up with dead
  // entries.
  onNeedleParticles.erase(std::remove_if(onNeedleParticles.begin(), onNeedleParticles.end(),
                                         [p](const rt::Ref<NeedleParticle>& r) { return !r || r.Get() == p; }),
                          onNeedleParticles.end());
}

void PopEventTongueCandy::DoInit() {
  if (PopEvent* pop = myPopEvent.Get()) {
    rt::Ref<PopEventTongueCandy> self(this);
    pop->staticCloseAction.Add(
        [self] {
          if (self) self->ClearAll();
        },
        this);
  }
  // The reset has to come before the test below, or an old flag would still bring up the finished
  // key.
  if (saver_support::IsResetRequested()) {
    madeCandyKey.SetDefault();
    getCandyKey.SetDefault();
  }
  if (madeCandyKey.GetValue() && !getCandyKey.GetValue()) SetMadeCandyKey();
}

// Shows the end of the melt without playing it: the candy object is on and both candy layers are
// at alpha 0, the values the routine fades them to.
void PopEventTongueCandy::SetMadeCandyKey() {
  if (candyObj) candyObj->SetActive(true);
  if (bigCandyRen) bigCandyRen->color.a = 0;
  if (middleCandyRen) middleCandyRen->color.a = 0;
}

void PopEventTongueCandy::ClickThis() {
  ItemManager* im = ItemManager::Instance();
  if (!im) return;
  if (madeCandyKey.GetValue()) {
    if (getCandyKey.GetValue()) {
      if (doneDialogue.Count() > 0) DialougeStatic::PlayThis(doneDialogue, nullptr, false);
      return;
    }
    im->AddItemToHeroWithUI(candyKeyItem.Get(), true);
    getCandyKey.SetValue(true);
    if (candyObj) candyObj->SetActive(false);
    return;
  }
  // An unset candyItem is refused first, since it could otherwise compare equal to an empty hand.
  if (!candyItem || im->GetEquipItemInformation() != candyItem.Get()) {
    if (wantDialogue.Count() > 0) DialougeStatic::PlayThis(wantDialogue, nullptr, false);
    return;
  }
  im->RemoveEquipItem();
  madeCandyKey.SetValue(true);  // saved at once: a restart finds the key
  // If the close-up is closed midway, the routine stops and ClearAll shows the finished key from
  // the flag set above.
  StartRoutine(CandyMeltAnimationCor());
}

// Fades needleRen and mirrors its alpha into alphaValue, so the drops follow the same curve.
// Without a renderer the handle is empty, and the caller must wait by the clock instead.
rt::TweenHandle PopEventTongueCandy::DoNeedleFade(float alpha, float fadeTime) {
  if (!needleRen) return {};
  rt::Ref<PopEventTongueCandy> self(this);
  rt::SpriteRenderer* ren = needleRen.Get();
  return rt::DOFade(ren, alpha, fadeTime)
      .SetEase(rt::Ease::Linear)
      .OnUpdate([self, ren] {
        if (self) self->alphaValue = ren->color.a;
      })
      .OnComplete([self, ren] {
        if (self) self->alphaValue = ren->color.a;
      });
}

// The alpha is copied every frame, so a drop popped halfway through a fade takes the current level
// too.
void PopEventTongueCandy::Update() {
  for (auto& p : onNeedleParticles)
    if (NeedleParticle* n = p.Get())
      if (n->myRen) n->myRen->color.a = alphaValue;
}

// The steps are one second of fading in, one for the big candy, one of pause and one for the
// middle candy, about four in all. The lock is held for roughly the first three.
rt::Routine PopEventTongueCandy::CandyMeltAnimationCor() {
  UIManager* ui = UIManager::Instance();
  if (ui) ui->AddAllLockReason(candyMeltAnimationStr);
  // Tells ClearAll that the lock is held and has to be given back if the routine is cut short.
  meltLock_ = true;
  if (needleObj) needleObj->SetActive(true);
  if (candyObj) candyObj->SetActive(true);
  needleCor = StartRoutine(NeedleMaking());
  if (needleRen) needleRen->color.a = 0;
  alphaValue = 0;
  SoundExtensions::FilterPlay(lickingClip);
  {
    rt::TweenHandle t = DoNeedleFade(1, 1);
    if (t) co_await t;
    else co_await rt::Seconds(1);
  }
  if (bigCandyRen) {
    rt::TweenHandle t = rt::DOFade(bigCandyRen.Get(), 0, 1).SetEase(rt::Ease::Linear);
    co_await t;
  } else {
    co_await rt::Seconds(1);
  }
  co_await rt::Seconds(1);
  // Not awaited: the drops fade out while the middle candy fades below.
  DoNeedleFade(0, 1);
  co_await rt::Frames(1);
  if (ui) ui->RemoveAllLockReason(candyMeltAnimationStr);
  meltLock_ = false;
  if (middleCandyRen) {
    rt::TweenHandle t = rt::DOFade(middleCandyRen.Get(), 0, 1).SetEase(rt::Ease::Linear);
    co_await t;
  } else {
    co_await rt::Seconds(1);
  }
  if (needlePoolManager) needlePoolManager->ClearPopList();
  onNeedleParticles.clear();
  // NeedleMaking has no end of its own and must be stopped here, or it would go on popping drops.
  if (needleCor.IsRunning()) needleCor.Stop();
}

rt::Routine PopEventTongueCandy::NeedleMaking() {
  rt::Random& random = rt::Random::Global();
  for (;;) {
    if (needlePoolManager)
      if (NeedleParticle* n = needlePoolManager->PopObject<NeedleParticle>()) {
        // The owner must be set before DoFall, which reads it to reach the list.
        n->popEventTongueCandy = this;
        onNeedleParticles.emplace_back(n);
        // At the default depth of 54 units, speeds of 36 to 44 give falls of about 1.2 to 1.5
        // seconds.
        n->DoFall({static_cast<float>(random.RangeInclusive(-9, 8)), 0, 0},
                  static_cast<float>(random.RangeInclusive(36, 44)));
      }
    co_await rt::Seconds(random.Range(0.3f, 0.6f));
  }
}

void PopEventTongueCandy::ClearAll() {
  // Goes first, so that neither routine can pop a drop or start a fade during the cleanup.
  StopAllRoutines();
  // A close during the melt must not leave the input locked.
  if (meltLock_) {
    if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(candyMeltAnimationStr);
    meltLock_ = false;
  }
  if (needleObj) needleObj->SetActive(false);
  if (madeCandyKey.GetValue() && !getCandyKey.GetValue()) SetMadeCandyKey();
  else if (candyObj) candyObj->SetActive(false);
  if (needlePoolManager) needlePoolManager->ClearPopList();
  onNeedleParticles.clear();
  // Fades run apart from the routines, so StopAllRoutines does not end them; one left alive would
  // overwrite the alpha set above.
  if (needleRen) rt::KillTweensOf(needleRen.Get());
  if (bigCandyRen) rt::KillTweensOf(bigCandyRen.Get());
  if (middleCandyRen) rt::KillTweensOf(middleCandyRen.Get());
}
