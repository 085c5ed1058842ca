/*
 * Runs the window puzzle from four saved flags: window open, eraser clamped, switch on and cloud
 * made. Taps pass the padlock and glass checks first, then change a flag, and the Set and Play
 * methods bring the scene in line with it. Eraser and switch may come in either order, since both
 * paths end in CheckCloudMake, which acts once the two flags are true. Shaking, smoke and hum are
 * not saved: the popup's open action starts them again when the switch is on, and its close action
 * stops them.
 */
#include "stages/school/PopEventSchoolWindow.h"

#include "stage/items/ItemInformation.h"
#include "stage/actions/EventAction.h"
#include "core/AudioSourcePool.h"
#include "core/LocaleUtils.h"
#include "core/Oddments.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/items/ItemManager.h"
#include "stage/popitems/PopEventItem.h"
#include "stage/popups/PopEvent.h"
#include "stage/popups/PopEventLocker.h"
#include "stages/school/SchoolLines.h"

RT_REGISTER(PopEventSchoolWindow) {
  RT_FIELD(myPopEvent);
  RT_FIELD(leftWindowTrf);
  RT_FIELD(rightWindowTrf);
  RT_FIELD(fieldLeftWindowObj);
  RT_FIELD(isWindowOpenSaver);
  RT_FIELD(windowOpenClip);
  RT_FIELD(windowLocker);
  RT_FIELD(isEraserOnSaver);
  RT_FIELD(eraserObj);
  RT_FIELD(eraserFieldObj);
  RT_FIELD(eraserItemInfo);
  RT_FIELD(isCleanerSwitchOnSaver);
  RT_FIELD(switchOnPosition);
  RT_FIELD(switchOffPosition);
  RT_FIELD(switchTrf);
  RT_FIELD(cleanerTrf);
  RT_FIELD(smokeParticle);
  RT_FIELD(vibClip);
  RT_FIELD(targetPositions);
  RT_FIELD(isCloudOnSaver);
  RT_FIELD(cloudOnOffer);
  RT_FIELD(fieldCloud);
  RT_FIELD(cloudOddments);
  RT_FIELD(cloudPopEventItem);
  RT_FIELD(paneLine);
  RT_METHOD(ClickWhindow);
  RT_METHOD(ClickPane);
  RT_METHOD(ClickCleaner);
  RT_FIELD(behindGlassDialogueSet);
  RT_FIELD(emptyClampDialogueSet);
  RT_METHOD(ClickSwitch);
  RT_METHOD(ClickPadlock);
}

namespace school_window {
// Moves in x and y only; z is kept, so the object stays at its depth.
void SetLocal2(rt::GameObject* go, rt::Vec2 v) {
  if (!go) return;
  rt::Vec3 p = go->transform.LocalPosition();
  go->transform.SetLocalPosition({v.x, v.y, p.z});
}
rt::Vec2 Local2(rt::GameObject* go) {
  rt::Vec3 p = go ? go->transform.LocalPosition() : rt::Vec3{};
  return {p.x, p.y};
}
void Show(const rt::Ref<rt::GameObject>& go, bool b) {
  if (go) go->SetActive(b);
}
bool Holds(const rt::Ref<ItemInformation>& item) {
  ItemManager* im = ItemManager::Instance();
  // An unset item counts as not held. Without that test an empty hand could match it, null against
  // null.
  return im && item && im->GetEquipItemInformation() == item.Get();
}
}  // namespace school_window

void PopEventSchoolWindow::DoInit() {
  if (saver_support::IsResetRequested()) {
    isWindowOpenSaver.SetDefault();
    isEraserOnSaver.SetDefault();
    isCleanerSwitchOnSaver.SetDefault();
    isCloudOnSaver.SetDefault();
  }
  if (!hooked_) {
    // Taken once, at the first start: later starts must not read a shaken place.
    eraserOriginPosition = school_window::Local2(cleanerTrf.Get());
  }
  // This moves the cleaner to eraserOriginPosition, so the origin must have been read above. A
  // saved running switch does not shake here but waits for the popup's open action.
  ShakeOff();
  SetWindowOpen(isWindowOpenSaver.GetValue());
  SetEraserOn(isEraserOnSaver.GetValue());
  SetSwitchOn(isCleanerSwitchOnSaver.GetValue());
  SetCloudOn(isCloudOnSaver.GetValue());
  if (!hooked_ && myPopEvent) {
    rt::Ref<PopEventSchoolWindow> self(this);
    myPopEvent->staticOpenAction.Add([self] {
      if (self && self->isCleanerSwitchOnSaver.GetValue()) self->ShakeOn();
    });
    myPopEvent->staticCloseAction.Add([self] {
      if (self) self->ShakeOff();
    });
  }
  // The flag guards both the origin and the hooks, so it is set even when there is no popup to
  // hook.
  hooked_ = true;
}

bool PopEventSchoolWindow::IsCloudTaken() {
  PopEventItem* item = cloudPopEventItem.Get();
  return item && item->CheckIsGet();
}

void PopEventSchoolWindow::SetWindowOpen(bool b) {
  school_window::Show(fieldLeftWindowObj, !b);
  if (b && leftWindowTrf && rightWindowTrf) {
    rt::Vec3 p = leftWindowTrf->transform.LocalPosition();
    rt::Vec3 r = rightWindowTrf->transform.LocalPosition();
    // Open means that the left pane lies over the right one: it takes the right pane's x and y and
    // keeps its own z.
    leftWindowTrf->transform.SetLocalPosition({r.x, r.y, p.z});
  }
}

void PopEventSchoolWindow::SetEraserOn(bool b) {
  school_window::Show(eraserObj, b);
  school_window::Show(eraserFieldObj, b);
}

void PopEventSchoolWindow::SetSwitchOn(bool b) {
  school_window::SetLocal2(switchTrf.Get(), b ? switchOnPosition : switchOffPosition);
}

void PopEventSchoolWindow::SetCloudOn(bool b) {
  // The saver stays true after the cloud has been picked up, so the item has to be asked too, or a
  // taken cloud would come back at the next start.
  bool shown = b && !IsCloudTaken();
  school_window::Show(cloudOnOffer, shown);
  school_window::Show(fieldCloud, shown);
  Oddments* odd = cloudOddments.Get();
  if (!odd) return;
  if (rt::SpriteRenderer* ren = odd->myRen.Get()) {
    rt::Color c = ren->color;
    // Alpha and collider are both set outright, because PlayCloudOn starts them at 0 and disabled
    // and changes them only later.
    c.a = shown ? 1.0f : 0.0f;
    ren->color = c;
  }
  if (rt::Collider2D* col = odd->myCol.Get()) col->SetEnabled(shown);
}

void PopEventSchoolWindow::ClickWhindow() {
  PopEventLocker* lock = windowLocker.Get();
  if ((lock && lock->isLock.GetValue()) || isWindowOpenSaver.GetValue()) return;
  if (leftWindowTrf && rightWindowTrf) {
    rt::Vec3 r = rightWindowTrf->transform.LocalPosition();
    rt::DOLocalMoveX(leftWindowTrf.Get(), r.x, 0.3f).SetEase(rt::Ease::Linear);
  }
  school_window::Show(fieldLeftWindowObj, false);
  // Stored while the 0.3 second slide is still running, so a second tap returns at the top and the
  // slide is not started again.
  isWindowOpenSaver.SetValue(true);
  SoundExtensions::FilterPlay(windowOpenClip);
}

bool PopEventSchoolWindow::IsPadlocked() {
  PopEventLocker* lock = windowLocker.Get();
  return lock && lock->isLock.GetValue();
}

// While padlocked the padlock shakes at every tap; the line says what was
// tapped, so the window is never silent before its key.
bool PopEventSchoolWindow::SayPadlocked(const char* key) {
  // True tells the caller that the tap is used up and nothing else should happen.
  if (!IsPadlocked()) return false;
  school_lines::Say(key);
  return true;
}

void PopEventSchoolWindow::ClickPadlock() {
  PopEventLocker* lock = windowLocker.Get();
  // With the needed item in hand no line is spoken. IsPadlocked is false without a lock, so the
  // pointer is valid on the right of the test.
  if (IsPadlocked() && !school_window::Holds(lock->needItem)) school_lines::Say("school_cleanerWindow_locked");
}

bool PopEventSchoolWindow::SayBehindGlass() {
  if (IsPadlocked() || isWindowOpenSaver.GetValue()) return false;  // the padlock shakes instead
  if (behindGlassDialogueSet.Count() > 0) DialougeStatic::PlayThis(behindGlassDialogueSet, nullptr, false);
  // A shut window uses up the tap even when there is no dialogue to play.
  return true;
}

void PopEventSchoolWindow::ClickPane() {
  if (SayPadlocked("school_cleanerWindow_locked")) return;
  // The first tap after the padlock is gone opens the window; later ones play the pane's line.
  if (!isWindowOpenSaver.GetValue()) {
    ClickWhindow();
    return;
  }
  if (EventAction* line = paneLine.Get()) line->StartEventAction();
}

void PopEventSchoolWindow::ClickCleaner() {
  // Past this line the padlock is off and the window open, as each check returns true when it
  // stops the tap.
  if (SayPadlocked("school_cleaner_locked") || SayBehindGlass()) return;
  if (isWindowOpenSaver.GetValue() && !isEraserOnSaver.GetValue() && !school_window::Holds(eraserItemInfo)) {
    if (emptyClampDialogueSet.Count() > 0) DialougeStatic::PlayThis(emptyClampDialogueSet, nullptr, false);
    return;
  }
  if (isWindowOpenSaver.GetValue() && isEraserOnSaver.GetValue()) {
    // The eraser stays clamped for good; a tap on it still says so.
    school_lines::Say(isCleanerSwitchOnSaver.GetValue() ? "school_cleaner_eraserShaking" : "school_cleaner_eraserIn");
    return;
  }
  if (!isWindowOpenSaver.GetValue() || !school_window::Holds(eraserItemInfo)) return;
  // Here the clamp is empty and the eraser in hand. It leaves the hand for good, and the saver
  // takes over as the record of where it is.
  if (ItemManager* im = ItemManager::Instance()) im->RemoveEquipItem();
  isEraserOnSaver.SetValue(true);
  SetEraserOn(true);
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
  // The switch may already be on. ShakeOn then ran without smoke, so the cloud and the smoke both
  // have to be started from here.
  CheckCloudMake();
  PlayParticle();
}

void PopEventSchoolWindow::ClickSwitch() {
  if (SayPadlocked("school_cleaner_switchLocked") || SayBehindGlass()) return;
  if (!isWindowOpenSaver.GetValue()) return;
  // An eraser in hand goes into the clamp even when the tap lands on the switch; the switch itself
  // stays as it was.
  if (!isEraserOnSaver.GetValue() && school_window::Holds(eraserItemInfo)) {
    ClickCleaner();
    return;
  }
  bool on = !isCleanerSwitchOnSaver.GetValue();
  // Store before ShakeOn: its smoke and the cloud check both read this saver and would see the old
  // state.
  isCleanerSwitchOnSaver.SetValue(on);
  SetSwitchOn(on);
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
  if (!on) {
    ShakeOff();
  } else {
    ShakeOn();
    CheckCloudMake();
  }
}

bool PopEventSchoolWindow::CheckCanMakeCloud() { return isEraserOnSaver.GetValue() && isCleanerSwitchOnSaver.GetValue(); }

void PopEventSchoolWindow::PlayParticle() {
  if (CheckCanMakeCloud())
    if (rt::ParticleEmitter* p = smokeParticle.Get()) p->Play();
}

void PopEventSchoolWindow::CheckCloudMake() {
  // The saver lets this happen once. Switching off and on again shakes the cleaner but makes no
  // second cloud.
  if (isCloudOnSaver.GetValue() || !CheckCanMakeCloud()) return;
  isCloudOnSaver.SetValue(true);
  PlayCloudOn();
  // Players never saw what the cloud was for: its line points at smoke.
  DialogueSet2 said;
  // Both keys become pieces of a single dialogue, played one after the other by one call.
  for (const char* key : {"school_cleaner_cloudMade", "school_cleaner_cloudMade2"})
    said.dialougePieces.emplace_back(rt::LocalizedString(LocaleUtils::DefaultTableStr, key));
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
  DialougeStatic::PlayThis(said, nullptr, true);
}

void PopEventSchoolWindow::PlayCloudOn() {
  school_window::Show(cloudOnOffer, true);
  school_window::Show(fieldCloud, true);
  Oddments* odd = cloudOddments.Get();
  if (!odd) return;
  if (rt::SpriteRenderer* ren = odd->myRen.Get()) {
    rt::Color c = ren->color;
    c.a = 0;
    ren->color = c;
    // The fade waits 0.2 seconds and takes 2, so the cloud is fully visible after 2.2 seconds. Its
    // collider is back after 0.2, so it can be tapped while still faint.
    rt::DOFade(ren, 1, 2).SetDelay(0.2f).SetEase(rt::Ease::Linear);
  }
  if (rt::Collider2D* col = odd->myCol.Get()) {
    col->SetEnabled(false);
    rt::Ref<rt::Collider2D> c(col);
    Invoke(0.2f, [c] {
      if (c) c->SetEnabled(true);
    });
  }
}

bool PopEventSchoolWindow::IsHumPlaying() const {
  AudioSourcePool* p = vibAudioPool.Get();
  // A source that is held but no longer active counts as silent, so ShakeOn may replace it.
  return p && p->isActive;
}

void PopEventSchoolWindow::ShakeOn() {
  // A frequency of 30 gives 0.5 / 30, about 0.017 seconds for each move. The cleaner shakes
  // without an eraser too; PlayParticle adds smoke only when one is clamped.
  PlayShakeAnimation({1, 0}, 30);
  PlayParticle();
  // One hum at a time: a second start keeps the one playing.
  if (!IsHumPlaying()) vibAudioPool = SoundExtensions::PopLoopPlay(vibClip);
}

void PopEventSchoolWindow::PlayShakeAnimation(rt::Vec2 direction, float frequency) {
  // The old move must go first, or two chains would pull the same object at once.
  if (cleanerTrf) rt::KillTweensOf(cleanerTrf.Get());
  nowIndex = 0;
  // A frequency of zero or less falls back to half a second a move, which also avoids dividing by
  // zero.
  timer = frequency > 0 ? 0.5f / frequency : 0.5f;
  aligned_.clear();
  for (rt::Vec2 p : targetPositions) {
    if (p.x > 0) aligned_.push_back(direction);
    else if (p.y < 0) aligned_.push_back(-direction);
    else aligned_.push_back(p);
  }
  shaking_ = true;
  PlayNextLevel();
}

void PopEventSchoolWindow::PlayNextLevel() {
  if (!shaking_ || aligned_.empty() || !cleanerTrf) return;
  // The index steps before it is used, so four entries run 1, 2, 3, 0 and round again.
  nowIndex = (nowIndex + 1) % static_cast<int>(aligned_.size());
  // Offsets count from the stored origin and not from the current place, so the cleaner cannot
  // drift however long it shakes.
  rt::Vec2 to = eraserOriginPosition + aligned_[nowIndex];
  rt::Vec3 p = cleanerTrf->transform.LocalPosition();
  rt::Ref<PopEventSchoolWindow> self(this);
  // Each finished move starts the next one. The chain ends when shaking_ is false or this
  // component is gone.
  rt::DOLocalMove(cleanerTrf.Get(), {to.x, to.y, p.z}, timer).OnComplete([self] {
    if (self) self->PlayNextLevel();
  });
}

void PopEventSchoolWindow::ShakeOff() {
  shakeCor.Stop();
  // Cleared before the tween is killed, so a late call of PlayNextLevel returns without starting a
  // new move.
  shaking_ = false;
  if (cleanerTrf) {
    rt::KillTweensOf(cleanerTrf.Get());
    // A killed move leaves the cleaner somewhere on its way, so it is put back by hand.
    school_window::SetLocal2(cleanerTrf.Get(), eraserOriginPosition);
  }
  if (rt::ParticleEmitter* p = smokeParticle.Get()) p->Stop();
  if (AudioSourcePool* hum = vibAudioPool.Get()) hum->DisableObject();
  vibAudioPool = rt::Ref<AudioSourcePool>();
}

rt::Routine PopEventSchoolWindow::ShakeAnimation(rt::Vec2 direction, float frequency) {
  float half = frequency > 0 ? 0.5f / frequency : 0.5f;
  rt::GameObject* t = cleanerTrf.Get();
  if (!t) co_return;
  rt::Vec2 legs[] = {eraserOriginPosition + direction, eraserOriginPosition, eraserOriginPosition - direction,
                     eraserOriginPosition};
  for (;;)
    for (rt::Vec2 to : legs) {
      rt::Vec3 p = t->transform.LocalPosition();
      co_await rt::DOLocalMove(t, {to.x, to.y, p.z}, half).SetEase(rt::Ease::Linear);
    }
}
