/*
 * Runs a two-step puzzle whose progress lives in two saved flags, one for the cap and one for the
 * water. DoInit rebuilds the picture from them. ClickPlus uses up the held cap and sets the first;
 * ClickCap goes through DoDown, which sets the second and leaves the show to WaterDownRoutine.
 * That routine hangs DownIns on the close-up's close action, so leaving early jumps to the end
 * state, and the hook is cleared when the water has finished shrinking.
 */
#include "stages/home/PopEventToilet.h"

#include "core/AudioSourcePool.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/sprite_renderer.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/PopEvent.h"

RT_REGISTER(PopEventToilet) {
  RT_FIELD(myPopEvent);
  RT_FIELD(waterTrf);
  RT_FIELD(waterSpriteRen);
  RT_FIELD(whirlTrf);
  RT_FIELD(whirlRen);
  RT_FIELD(whirlAnimation);
  RT_FIELD(isWaterDown);
  RT_FIELD(bottleOpenertemObj);
  RT_FIELD(bottleOpenerFieldOb);
  RT_FIELD(fieldWaterObj);
  RT_FIELD(isCapOnSaver);
  RT_FIELD(capObj);
  RT_FIELD(capItem);
  RT_FIELD(capOnClip);
  RT_FIELD(targetScale);
  RT_FIELD(cabinetDoor);
  RT_FIELD(waterDrainClip);
  RT_FIELD(wrongItemEvent);
  RT_METHOD(ClickPlus);
  RT_METHOD(SetCapOn);
  RT_METHOD(ClickCap);
  RT_METHOD(DownIns);
}

namespace {
void ShowToiletPart(const rt::Ref<rt::GameObject>& go, bool b) {
  if (go) go->SetActive(b);
}
}  // namespace

// The reset comes before the flags are read, so a reset stage is drawn from its defaults: water
// in, no cap.
void PopEventToilet::DoInit() {
  if (saver_support::IsResetRequested()) {
    isWaterDown.SetDefault();
    isCapOnSaver.SetDefault();
  }
  draining_ = false;
  ShowToiletPart(whirlTrf, false);
  if (isWaterDown.GetValue()) {
    ShowToiletPart(waterTrf, false);
    ShowToiletPart(bottleOpenertemObj, true);
    ShowToiletPart(bottleOpenerFieldOb, true);
    ShowToiletPart(fieldWaterObj, false);
  } else {
    ShowToiletPart(waterTrf, true);
    ShowToiletPart(fieldWaterObj, true);
    ShowToiletPart(bottleOpenertemObj, false);
    ShowToiletPart(bottleOpenerFieldOb, false);
  }
  if (isCapOnSaver.GetValue()) SetCapOn();
}

void PopEventToilet::ClickPlus() {
  ItemManager* im = ItemManager::Instance();
  ItemInformation* held = im ? im->GetEquipItemInformation() : nullptr;
  if (isCapOnSaver.GetValue()) return;
  // The null test also covers an unset capItem: without it empty hands would match, and
  // RemoveEquipItem would be called on an im that may be null.
  if (!held || held != capItem.Get()) {
    wrongItemEvent.Invoke();
    return;
  }
  im->RemoveEquipItem();
  isCapOnSaver.SetValue(true);
  UIManager::PlayCommonSound(&SoundManager::tapClip);
  SetCapOn();
}

void PopEventToilet::SetCapOn() { ShowToiletPart(capObj, true); }

void PopEventToilet::ClickCap() {
  if (!isWaterDown.GetValue()) DoDown();
}

// The test for an already drained bowl sits in ClickCap, not here. The flag is set without waiting
// for the animation, so a second press does nothing and a later DoInit draws the bowl drained.
void PopEventToilet::DoDown() {
  waterDownCor = StartRoutine(WaterDownRoutine());
  ShowToiletPart(bottleOpenertemObj, true);
  ShowToiletPart(bottleOpenerFieldOb, true);
  isWaterDown.SetValue(true);
  ShowToiletPart(fieldWaterObj, false);
}

rt::Routine PopEventToilet::WaterDownRoutine() {
  draining_ = true;
  waterDrainSourcePool = SoundExtensions::PopPlay(waterDrainClip);
  rt::Ref<PopEventToilet> self(this);
  if (PopEvent* pop = myPopEvent.Get())
    pop->onceCloseAction.Add(
        [self] {
          if (self) self->DownIns();
        },
        this);
  co_await rt::Seconds(0.1f);
  if (CabinetDoor* door = cabinetDoor.Get()) door->OpenWithSound();
  co_await rt::Seconds(0.1f);
  if (rt::GameObject* water = waterTrf.Get()) {
    rt::Ref<PopEvent> pop = myPopEvent;
    // The fades below wait 2 s and last 0.5 s, so they end together with this 2.5 s shrink. Clear
    // empties the whole close action, including hooks added by others.
    rt::DOScale(water, 0.5f, 2.5f).SetEase(rt::Ease::Linear).OnComplete([self, pop] {
      if (pop) pop->onceCloseAction.Clear();
      if (self) self->draining_ = false;
    });
  }
  if (rt::GameObject* whirl = whirlTrf.Get()) {
    whirl->SetActive(true);
    whirl->transform.SetLocalScale({0, 0, 0});
    rt::DOScale(whirl, targetScale, 1).SetEase(rt::Ease::Linear);
  }
  if (rt::Animator* a = whirlAnimation.Get()) {
    a->speed = 1;
    rt::DOSpeed(a, 1.5f, 1).SetEase(rt::Ease::Linear);
  }
  if (rt::SpriteRenderer* r = whirlRen.Get()) rt::DOFade(r, 0, 0.5f).SetDelay(2).SetEase(rt::Ease::Linear);
  if (rt::SpriteRenderer* r = waterSpriteRen.Get()) rt::DOFade(r, 0, 0.5f).SetDelay(2).SetEase(rt::Ease::Linear);
}

// The reference is dropped after the source is disabled, so a second call does nothing.
void PopEventToilet::StopDrainSound() {
  if (AudioSourcePool* src = waterDrainSourcePool.Get()) src->DisableObject();
  waterDrainSourcePool = rt::Ref<AudioSourcePool>();
}

// The close-up closed before the water was gone: the drained picture at once.
void PopEventToilet::DownIns() {
  draining_ = false;
  // The routine may still be in one of its two 0.1 s waits; if it ran on, it would start new
  // tweens after the ones below are killed.
  if (waterDownCor) waterDownCor.Stop();
  ShowToiletPart(waterTrf, false);
  ShowToiletPart(bottleOpenertemObj, true);
  ShowToiletPart(whirlTrf, false);
  // Closed within the first moments: the grate still opens.
  if (CabinetDoor* door = cabinetDoor.Get(); door && !door->IsOpen()) door->SetOpen();
  for (rt::Object* o : std::initializer_list<rt::Object*>{waterTrf.Get(), whirlTrf.Get()})
    if (o) rt::KillTweensOf(o);
  // The fades and the speed change were started on the renderers and the animator, not on the game
  // objects, so they have to be killed through those.
  if (whirlRen) rt::KillTweensOf(whirlRen.Get());
  if (waterSpriteRen) rt::KillTweensOf(waterSpriteRen.Get());
  if (whirlAnimation) rt::KillTweensOf(whirlAnimation.Get());
  StopDrainSound();
}
