/*
 * Fishes a key out with a held item and a hook that goes down and comes up again. ClickBottom uses
 * up the item and saves the result before the routine starts, so the animation only catches up
 * with what is already decided. SetGetKey shows the finished state at start, and MyCloseAction
 * jumps to the end of the animation when the close-up shuts during it.
 */
#include "stages/street/PopEventDrainKey.h"

#include <cmath>

#include "core/SoundExtensions.h"
#include "engine/motion/motion.h"
#include "engine/physics/collider.h"
#include "engine/tween/ease.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/PopEvent.h"

RT_REGISTER(PopEventDrainKey) {
  RT_FIELD(myPopEvent);
  RT_FIELD(hookDrainKeySaver);
  RT_FIELD(bottomCol);
  RT_FIELD(threadKeyItemInfo);
  RT_FIELD(bottomKeyObj);
  RT_FIELD(hookOrangeKeyObjOnOffer);
  RT_FIELD(fielOrangeKeyObjOnOffer);
  RT_FIELD(fielTwinkleObjOnOffer);
  RT_FIELD(hookTrf);
  RT_FIELD(offHeight);
  RT_FIELD(hookHeight);
  RT_FIELD(getHeight);
  RT_FIELD(hookClip);
  RT_METHOD(ClickBottom);
  RT_METHOD(MyCloseAction);
}

void PopEventDrainKey::DoInit() {
  if (PopEvent* pop = myPopEvent.Get()) {
    // Removing this owner's old handler first keeps a repeated DoInit from adding a second one.
    pop->staticCloseAction.RemoveOwner(this);
    rt::Ref<PopEventDrainKey> self(this);
    pop->staticCloseAction.Add(
        [self] {
          if (self) self->MyCloseAction();
        },
        this);
  }
  hookDrainKeySaver.CheckResetDefault();
  SetGetKey(hookDrainKeySaver.GetValue());
}

// True means the key is out: the bottom key, its collider and the twinkle go, and the hook and
// both orange keys appear.
void PopEventDrainKey::SetGetKey(bool b) {
  if (bottomCol) bottomCol->SetEnabled(!b);
  Show(bottomKeyObj, !b);
  Show(fielTwinkleObjOnOffer, !b);
  Show(hookTrf, b);
  Show(hookOrangeKeyObjOnOffer, b);
  Show(fielOrangeKeyObjOnOffer, b);
  if (b && hookTrf) {
    // The same height at which HookKeyAnimation ends, so a restored close-up matches a played one.
    rt::Vec3 p = hookTrf->transform.LocalPosition();
    hookTrf->transform.SetLocalPosition({p.x, getHeight, p.z});
  }
}

void PopEventDrainKey::ClickBottom() {
  // The flag is already true while the hook moves, so a click cannot start a second run.
  if (hookDrainKeySaver.GetValue() || playingHook) return;
  ItemManager* im = ItemManager::Instance();
  ItemInformation* held = ItemManager::HeldItem();
  if (!im || !held || held != threadKeyItemInfo.Get()) return;
  im->RemoveEquipItem();
  hookDrainKeySaver.SetValue(true);
  Show(hookOrangeKeyObjOnOffer, true);
  Show(fielOrangeKeyObjOnOffer, true);
  Show(fielTwinkleObjOnOffer, false);
  hookCor_ = StartRoutine(HookKeyAnimation());
}

rt::Routine PopEventDrainKey::HookKeyAnimation() {
  rt::Ref<PopEventDrainKey> self(this);
  playingHook = true;
  if (bottomCol) bottomCol->SetEnabled(false);
  // A reference of the routine's own, usable after the waits without reading the component's
  // fields.
  rt::Ref<rt::GameObject> hook(hookTrf.Get());
  // The key goes on the hook only at the bottom.
  Show(hookOrangeKeyObjOnOffer, false);
  if (hook) {
    hook->SetActive(true);
    rt::Vec3 p = hook->transform.LocalPosition();
    hook->transform.SetLocalPosition({p.x, offHeight, p.z});
    // The time is distance over a speed of 80 units a second: from 71 down to 0 takes about 0.89
    // s, and back up to 45 about 0.56 s.
    co_await rt::DOLocalMoveY(hook.Get(), hookHeight, std::fabs(offHeight - hookHeight) / 80).SetEase(rt::Ease::Linear);
    // The component may be gone after any wait, so self is tested before its fields are used
    // again.
    if (!self) co_return;
  }
  co_await rt::Seconds(0.15f);
  if (!self) co_return;
  SoundExtensions::FilterPlay(hookClip);
  Show(hookOrangeKeyObjOnOffer, true);
  Show(bottomKeyObj, false);
  co_await rt::Seconds(0.15f);
  if (!self) co_return;
  if (hook) {
    co_await rt::DOLocalMoveY(hook.Get(), getHeight, std::fabs(getHeight - hookHeight) / 80).SetEase(rt::Ease::Linear);
    if (!self) co_return;
  }
  playingHook = false;
}

void PopEventDrainKey::MyCloseAction() {
  if (!playingHook) return;
  if (hookCor_) hookCor_.Stop();
  playingHook = false;
  if (rt::GameObject* hook = hookTrf.Get()) {
    // A move still under way could overwrite the height set below, so it is ended first.
    rt::KillTweensOf(hook);
    rt::Vec3 p = hook->transform.LocalPosition();
    hook->transform.SetLocalPosition({p.x, getHeight, p.z});
  }
  // The routine may have stopped before the swap at the bottom, so the swap is completed here.
  Show(bottomKeyObj, false);
  Show(hookOrangeKeyObjOnOffer, true);
}
