/*
 * Carries the dance puzzle from collecting the arrow buttons to taking the key. Each pickup lights
 * its arrow on the pad, and the one that completes the set makes the pad rise. On the pad, presses
 * become hops that are pushed into the code puzzle, whose winning show drops the key and then asks
 * the pad to end the dance; mice hopping in a close-up play back the same answer. playingJump and
 * stepping_ keep the pad's moves from overlapping, and isPlayerDdrMode says whether he is dancing.
 * Holds are named strings, so each must be removed by the name it was added with.
 */
#include "stages/club/ClubDancePad.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/audio/audio_source.h"
#include "engine/render/lighting.h"
#include "engine/render/sorting.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/popups/PopEvent.h"
#include "engine/render/sprite_renderer.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stages/home/WaitForDialogueEnd.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/Hero.h"
#include "stage/hud/UIManager.h"
#include "stage/items/FieldItemIcon.h"
#include "stage/items/ItemManager.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/actions/EventObject.h"
#include "stage/touch/TouchThing.h"
#include "stages/club/ClubGuestBoard.h"
#include "stages/club/StageClubUI.h"
#include "stages/club/StageClubUIDdrPanel.h"
#include "engine/anim/animator.h"

// ---------- the pad ----------

RT_REGISTER(EventActionDdr) {
  b.Base<EventAction>();
  RT_FIELD(stageClub);
  RT_FIELD(visualTrf);
  RT_FIELD(onPosition);
  RT_FIELD(offPosition);
  RT_FIELD(onOnOffer);
  RT_FIELD(mySg);
  RT_FIELD(apearClip);
  RT_FIELD(clubDdrZonePuzzle);
  RT_FIELD(leftBtnInfo);
  RT_FIELD(rightBtnInfo);
  RT_FIELD(downBtnInfo);
  RT_FIELD(upBtnInfo);
  RT_FIELD(lockReasonStr);
  RT_FIELD(moveLockReasonStr);
  RT_FIELD(moveSpeed);
  RT_FIELD(camMoveDur);
  RT_FIELD(targetCamPosition);
  RT_FIELD(ddrClickClip);
  RT_FIELD(wrongDanceText);
  RT_FIELD(risenDialogue);
  RT_FIELD(keyTakenDialogue);
  RT_METHOD(SayKeyTaken);
  RT_METHOD(ClickButtonLeft);
  RT_METHOD(ClickButtonRight);
  RT_METHOD(ClickButtonDown);
  RT_METHOD(ClickButtonUp);
  RT_METHOD(ClickCloseButton);
}

void EventActionDdr::SetOn(bool isOn) {
  if (visualTrf) visualTrf->transform.SetLocalPosition(isOn ? onPosition : offPosition);
  onOnOffer.SetActive(isOn);
  if (mySg) mySg->SetActive(isOn);
}

rt::RoutineHandle EventActionDdr::PlayOnAnimation() { return StartRoutine(OnRoutine()); }

rt::Routine EventActionDdr::OnRoutine() {
  // The shake is not awaited: its 2.5 seconds run on past the 2-second rise.
  if (CameraController* cam = CameraController::Current())
    rt::DOShakePosition(cam->Rig(), 2.5f, 2, 60, 90, false, true);
  // PickupRoutine calls SetOn(true) first, which puts the picture at the top, so it is set back
  // down here before it climbs.
  if (visualTrf) visualTrf->transform.SetLocalPosition(offPosition);
  if (apearClip) ClubPlayFadeLoop(apearClip, 2, 0.2f);
  if (visualTrf) co_await rt::DOLocalMove(visualTrf.Get(), onPosition, 2).SetEase(rt::Ease::Linear);
}


// ---------- an arrow button ----------

RT_REGISTER(EventActionDirButton) {
  b.Base<EventAction>();
  RT_FIELD(stageClub);
  RT_FIELD(buttonName);
  RT_FIELD(locale_ButtonName);
  RT_FIELD(myDirRen);
  RT_FIELD(myShadow);
  RT_FIELD(centerDirRen);
  RT_FIELD(lightSprite2D);
  RT_FIELD(isGot);
  RT_FIELD(objectsOnOffer);
  RT_FIELD(gotDialogue);
}

void EventActionDirButton::DoInit() {
  isGot.CheckResetDefault();
  bool got = isGot.GetValue();
  // The button in the field and its lit copy on the pad are opposites: once it is got, the first
  // is hidden and the second shown.
  SetActive(!got);
  SetCenterButtonOn(got);
}

void EventActionDirButton::SetCenterButtonOn(bool b) {
  if (centerDirRen) {
    centerDirRen->gameObject()->SetActive(b);
    // Alpha goes back to 1 here and for the light, because PickupRoutine starts both fades from 0.
    centerDirRen->color.a = 1;
  }
  if (lightSprite2D) {
    lightSprite2D->gameObject()->SetActive(b);
    lightSprite2D->color.a = 1;
  }
}

void EventActionDirButton::StartEventAction() {
  if (isGot.GetValue()) return;
  // Saved before the show starts, so a second tap is turned away above and a quit during the show
  // keeps the button.
  isGot.SetValue(true);
  SetActive(false);
  StartRoutine(PickupRoutine());
}

rt::Routine EventActionDirButton::PickupRoutine() {
  static const std::string kLock = "GetDir";
  SoundExtensions::PlayCommon(&SoundManager::getItemClip);
  ItemManager* items = ItemManager::Instance();
  targetFieldItemIcon = items ? items->PopFieldItemIcon() : nullptr;
  if (targetFieldItemIcon) targetFieldItemIcon->HandsUpInitOnlyImage(myDirRen ? myDirRen->sprite : nullptr, {0, 8, 0});
  LockReason* lock = UIManager::HeroMoveLock();
  if (lock) lock->AddLockReason(kLock);
  Hero* hero = Hero::Get();
  if (hero && hero->characterAnimationController) hero->characterAnimationController->PlayGetItemAnimation();
  if (LocalizationManager* lm = LocalizationManager::Instance()) {
    // The article and the name are set before the line plays, so a text that uses itemName gets
    // this button's name.
    lm->SetGlobalArticle(LocalizationManager::EnglishArticle::the);
    lm->SetGlobalVariable("itemName", locale_ButtonName.GetLocalizedString());
  }
  // Shared, so a dialogue that ends after this routine was dropped writes nothing freed.
  const DialogueSet2* line = !gotDialogue.dialougePieces.empty() ? &gotDialogue : items ? &items->itemGetDialogueSet : nullptr;
  // Starts false when there is no line to play, and the wait below then ends at once.
  auto talking = std::make_shared<bool>(line != nullptr);
  if (line) DialougeStatic::PlayThis(*line, [talking] { *talking = false; }, true);
  // Named before the co_await: temporaries inside a co_await expression are
  // destroyed twice by this compiler (here: the shared count dropped twice).
  auto talkDone = [talking] { return !*talking; };
  co_await rt::Until(talkDone);
  // From here the camera shows the pad (lighting, maybe rising) while "GetDir"
  // still holds the hero: a tap on it is kept for when the hold lifts.
  StageClub* clubNow = stageClub.Get();
  rt::Ref<EventActionDdr> padRef(clubNow ? clubNow->eventActionDdr.Get() : nullptr);
  if (padRef) padRef->KeepPadTaps(true);
  CameraController* cam = CameraController::Current();
  if (cam) {
    cam->DoSetZoom(1.5f, 1.5f, rt::Ease::OutQuad);
    // Zoom and move both take 1.5 seconds and so end together; the rig keeps its own z.
    co_await rt::DOMove(cam->Rig(), {9, -36, cam->Rig()->transform.Position().z}, 1.5f);
  }
  if (centerDirRen) centerDirRen->gameObject()->SetActive(true);
  if (hero && hero->characterAnimationController) hero->characterAnimationController->PlayIdle();
  if (targetFieldItemIcon) {
    targetFieldItemIcon->DisableObject();
    targetFieldItemIcon = nullptr;
  }
  if (StageClub* club = stageClub.Get()) SoundExtensions::FilterPlay(club->ddrButtonOnClip);
  if (lightSprite2D) {
    rt::Light2D* l = lightSprite2D.Get();
    l->gameObject()->SetActive(true);
    l->color.a = 0;
    rt::Ref<rt::Light2D> lr(l);
    // The light climbs to 0.25 over one second and then jumps to 1 on completion. It is not
    // awaited, but the arrow's fade below takes the same second and is.
    rt::DOValue(
        l, [l] { return l->color.a; }, [l](float a) { l->color.a = a; }, 0.25f, 1)
        .SetEase(rt::Ease::Linear)
        .OnComplete([lr] {
          if (lr) lr->color.a = 1;
        });
  }
  if (rt::SpriteRenderer* r = centerDirRen.Get()) {
    r->color.a = 0;
    rt::TweenHandle fade = rt::DOValue(
        r, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, 1, 1)
        .SetEase(rt::Ease::Linear);
    co_await fade;
  }
  StageClub* club = stageClub.Get();
  EventActionDdr* pad = club ? club->eventActionDdr.Get() : nullptr;
  // Only a pickup that finds the whole set lit raises the pad; otherwise the camera waits 0.3
  // seconds and goes back.
  bool rose = club && pad && club->IsDdrButtonsAllOn();
  if (rose) {
    pad->SetOn(true);
    co_await pad->PlayOnAnimation();
    co_await rt::Seconds(0.5f);
  } else {
    co_await rt::Seconds(0.3f);
  }
  if (cam) {
    cam->DoSetZoom(1, 1, rt::Ease::OutQuad);
    rt::Vec2 back = GameManager::Instance() ? GameManager::Instance()->GetTargetSectionCamPosition() : rt::Vec2{0, 0};
    rt::DOMove(cam->Rig(), {back.x, back.y, cam->Rig()->transform.Position().z}, 1);
  }
  // Shorter than the camera's one-second way back, so the hero is free about 0.2 seconds before it
  // arrives.
  co_await rt::Seconds(0.8f);
  if (lock) lock->RemoveLockReason(kLock);
  // Must come after the lock is lifted: this call replays a kept tap as a fresh one, and the hold
  // would still be in its way.
  if (padRef) padRef->KeepPadTaps(false);
  if (rose && !pad->risenDialogue.dialougePieces.empty()) DialougeStatic::PlayThis(pad->risenDialogue, nullptr, true);
}

// ---------- dancing on the pad ----------

namespace club_pad {
// Adds or removes one named reason, so reasons put in by others stay in place.
void MoveLock(const std::string& reason, bool on) {
  LockReason* lock = UIManager::HeroMoveLock();
  if (!lock) return;
  if (on)
    lock->AddLockReason(reason);
  else
    lock->RemoveLockReason(reason);
}
rt::Vec2 SectionCam() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->GetTargetSectionCamPosition() : rt::Vec2{0, 0};
}
rt::TweenHandle CamTo(rt::Vec2 p, float dur) {
  CameraController* cam = CameraController::Current();
  if (!cam) return {};
  return rt::DOMove(cam->Rig(), {p.x, p.y, cam->Rig()->transform.Position().z}, dur);
}
rt::TweenHandle CamY(float y, float dur) {
  CameraController* cam = CameraController::Current();
  if (!cam) return {};
  return rt::DOMoveY(cam->Rig(), y, dur);
}
void MusicVolume(float v) {
  SoundManager* sm = SoundManager::Instance();
  if (sm && sm->BGMAudioSource) sm->BGMAudioSource->SetVolume(v);
}
}  // namespace club_pad

void EventActionDdr::DdrButtonInfo::RtReflect(rt::TypeBuilder<DdrButtonInfo>& b) {
  RT_FIELD(myIndex);
  RT_FIELD(clickedLed);
  RT_FIELD(passColor);
  RT_FIELD(sprite);
  RT_FIELD(passRotValue);
}

// The default case returns the down button, so the result is never null and callers use it without
// a test.
EventActionDdr::DdrButtonInfo* EventActionDdr::InfoOf(Dir4 dir) {
  switch (dir) {
    case Dir4::Left: return &leftBtnInfo;
    case Dir4::Right: return &rightBtnInfo;
    case Dir4::Up: return &upBtnInfo;
    case Dir4::Down: default: return &downBtnInfo;
  }
}

// With the pad at {100, 50} the centre is {118, 77} and the way out is {118, 32}: the same x, 45
// units lower.
rt::Vec2 EventActionDdr::GetHeroInCenterPosition() {
  rt::Vec3 p = gameObject()->transform.Position();
  return {p.x + 18, p.y + 27};
}

rt::Vec2 EventActionDdr::GetHeroOutPosition() {
  rt::Vec3 p = gameObject()->transform.Position();
  return {p.x + 18, p.y - 18};
}

// On the pad the hero's group gets order 2 and his shadow 1, so he draws above it. Off the pad
// both return to 0, and the shadow returns to the "Shadow" layer if there is one.
void EventActionDdr::SetHeroInOrderSet(bool b) {
  Hero* hero = Hero::Get();
  if (!hero) return;
  CharacterAnimationController* ac = hero->characterAnimationController.Get();
  rt::SortingGroup* g = ac && ac->orderGroup ? ac->orderGroup.Get() : hero->gameObject()->GetComponent<rt::SortingGroup>();
  if (g) g->sortingOrder = b ? 2 : 0;
  // On the pad the shadow draws among the pad's sprites, above its floor.
  if (rt::SpriteRenderer* sh = ac && ac->shaodowObj ? ac->shaodowObj->GetComponent<rt::SpriteRenderer>() : nullptr) {
    sh->sortingLayerName = b || !rt::SortingLayers::Exists("Shadow") ? "Default" : "Shadow";
    sh->sortingOrder = b ? 1 : 0;
  }
}

namespace club_pad {
void HeroAnimSpeed(float v) {
  Hero* hero = Hero::Get();
  CharacterAnimationController* ac = hero ? hero->characterAnimationController.Get() : nullptr;
  if (ac && ac->heroAnim) ac->heroAnim->speed = v;
}
}  // namespace club_pad

StageClubUIDdrPanel* EventActionDdr::Panel() {
  StageClub* club = stageClub.Get();
  StageClubUI* ui = club ? club->stageClubUI.Get() : nullptr;
  return ui ? ui->stageClubUIDdrPanel.Get() : nullptr;
}

void EventActionDdr::PlayHeroInAnimation() {
  // Refused during a hop, during a step on or off, and when he is already dancing.
  if (playingJump || stepping_ || isPlayerDdrMode) return;
  StartRoutine(HeroInRoutine());
}

void EventActionDdr::PlayHeroOutAnimation() {
  if (playingJump || stepping_ || !isPlayerDdrMode) return;
  StartRoutine(HeroOutRoutine());
}

void EventActionDdr::ClickCloseButton() {
  PlayHeroOutAnimation();
  SoundExtensions::PlayCommon(&SoundManager::closeBackButtonClip);
}

rt::Routine EventActionDdr::HeroInRoutine() {
  // Both flags are set before the first wait, so a second request is refused at once. Walking on
  // has stepping_ and isPlayerDdrMode set, walking off only stepping_; TapKeyWhileDancing tells
  // the two apart by this.
  stepping_ = true;
  isPlayerDdrMode = true;
  hopsSinceTry = 0;
  CharacterMoveController* mc = Hero::GetMover();
  if (mc) {
    mc->FootstepSoundPlayOn();
    mc->FootstepSoundPlay();
  }
  // The two holds last differently: the move lock stays for the whole dance until HeroOutRoutine
  // removes it, while the UI lock covers just the walk on.
  club_pad::MoveLock(moveLockReasonStr, true);
  UIManager::SetAllLock(lockReasonStr, true);
  SetKeyTapHook(true);
  SetHeroInOrderSet(true);
  club_pad::HeroAnimSpeed(0.7f);
  club_pad::CamTo(targetCamPosition, camMoveDur);
  if (mc) {
    rt::RoutineHandle walk = mc->PlayAutoMoveSpeed(GetHeroInCenterPosition(), moveSpeed, false);
    co_await walk;
  }
  if (StageClubUIDdrPanel* panel = Panel()) panel->PlayOnAnimation();
  UIManager::SetAllLock(lockReasonStr, false);
  stepping_ = false;
}

namespace club_pad {
EventActionGetItem* KeyPickup(ClubDdrZonePuzzle* code);
}  // namespace club_pad

rt::Routine EventActionDdr::HeroOutRoutine() {
  stepping_ = true;
  isPlayerDdrMode = false;
  if (StageClubUIDdrPanel* panel = Panel()) panel->PlayOffAnimation();
  club_pad::CamTo(club_pad::SectionCam(), camMoveDur);
  CharacterMoveController* mc = Hero::GetMover();
  if (mc) {
    mc->FaceDir4(Dir4::Down);
    // He leaves in two straight walks. With the pad at y 50 he goes from 77 down to 59, then on to
    // 32.
    rt::Vec2 c = GetHeroInCenterPosition();
    rt::RoutineHandle down = mc->PlayAutoMoveSpeed({c.x, c.y - 18}, moveSpeed, false);
    co_await down;
    rt::RoutineHandle off = mc->PlayAutoMoveSpeed(GetHeroOutPosition(), moveSpeed, false);
    co_await off;
  }
  // Put back only once he is off, so he keeps drawing above the pad for the whole walk.
  SetHeroInOrderSet(false);
  club_pad::HeroAnimSpeed(1);
  club_pad::MoveLock(moveLockReasonStr, false);
  if (mc) mc->FootstepSoundPlayOff();
  stepping_ = false;
  // The key hook lives through the step-off: a tap on the key then is kept
  // and, once he is off the pad, he goes for it as for any tap.
  SetKeyTapHook(false);
  if (keyTapPending_) {
    keyTapPending_ = false;
    EventActionGetItem* pickup = club_pad::KeyPickup(clubDdrZonePuzzle.Get());
    EventObject* eo = pickup ? pickup->eventObject.Get() : nullptr;
    LockReason* lock = UIManager::HeroMoveLock();
    // The pad's own hold was removed above, so a lock found here belongs to something else, and
    // the kept tap is then dropped.
    if (eo && !pickup->CheckIsGet() && (!lock || !lock->IsLock()))
      eo->TouchThis(pickup->gameObject()->transform.Position());
  }
}

void EventActionDdr::PlayHeroJumpAnimation(Dir4 targetDir) {
  if (playingJump || stepping_) return;
  bool solvedByThis = false;
  bool missedByThis = false;
  ClubDdrZonePuzzle* code = clubDdrZonePuzzle.Get();
  // Until the won dance's show is over the arrows rest: the pad steps off then.
  if (code && code->IsShowing()) return;
  // Once the code is solved, hops still play but are no longer pushed or counted.
  if (code && !code->IsSolved()) {
    // The input window keeps the last hops and is saved at every push.
    code->PushPassword(InfoOf(targetDir)->myIndex);
    // Judged at the press but shown on landing: both results travel to JumpRoutine as arguments.
    solvedByThis = code->CheckPassword();
    // Every full dance's worth of hops that did not solve it is a miss the
    // player is told about; a later hop can still finish the window.
    if (!solvedByThis && ++hopsSinceTry >= std::max(1, code->passwordLength)) {
      // With a length of 4, the fourth unsolved hop reports a miss and the count starts again from
      // 0. The pushed hops are not cleared, so a fifth can still solve it.
      missedByThis = true;
      hopsSinceTry = 0;
    }
  }
  playingJump = true;
  StartRoutine(JumpRoutine(targetDir, solvedByThis, missedByThis));
}

// One 0.3 s hop of the hero to a point on the pad: slide there while the
// picture rises and falls.
rt::Routine EventActionDdr::HopRoutine(rt::Vec2 to, Dir4 facing) {
  SoundExtensions::PlayCommon(&SoundManager::jumpingUpClip);
  CharacterMoveController* mc = Hero::GetMover();
  if (mc) {
    rt::GameObject* body = mc->gameObject();
    // The slide is not awaited; its 0.3 seconds match the 0.15 up and 0.15 down of the picture
    // below.
    rt::DOMove(body, {to.x, to.y, body->transform.Position().z}, 0.3f).SetEase(rt::Ease::Linear);
    mc->FaceDir4(facing);
  }
  rt::GameObject* g = mc ? mc->graphicTrf.Get() : nullptr;
  if (!g) {
    // With no picture to lift, the wait is the same, so the landing effects keep their timing.
    co_await rt::Seconds(0.3f);
    co_return;
  }
  // The resting height is read from the picture itself, so hops must not overlap: one begun in
  // mid-air would take that height for the ground. playingJump prevents this.
  float y = g->transform.LocalPosition().y;
  co_await rt::DOLocalMoveY(g, y + 12, 0.15f).SetEase(rt::Ease::OutQuad);
  if (mc->graphicTrf) co_await rt::DOLocalMoveY(g, y, 0.15f).SetEase(rt::Ease::InQuad);
}

rt::Routine EventActionDdr::JumpRoutine(Dir4 dir, bool solvedByThis, bool missedByThis) {
  co_await HopRoutine(LandingPoint(GetHeroInCenterPosition(), dir), dir);
  if (rt::SpriteRenderer* led = InfoOf(dir)->clickedLed.Get()) {
    // A light needs 0.4 seconds after landing to go out, and the next hop can land in 0.3. Without
    // this the old fade would go on writing the same alpha.
    rt::KillTweensOf(led);
    led->color.a = 1;
    rt::DOValue(
        led, [led] { return led->color.a; }, [led](float a) { led->color.a = a; }, 0, 0.3f)
        .SetDelay(0.1f)
        .SetEase(rt::Ease::Linear);
  }
  if (StageClubUIDdrPanel* panel = Panel()) panel->MakeDirPass(dir);
  if (ddrClickClip) SoundExtensions::FilterPlay(ddrClickClip);
  // Cleared before the show begins, because EndDance, called at its end, does nothing while this
  // is set.
  playingJump = false;
  if (solvedByThis && clubDdrZonePuzzle) clubDdrZonePuzzle->PlayClearAnimation();
  if (missedByThis) PlayWrongDance();
}

namespace club_pad {
EventActionGetItem* KeyPickup(ClubDdrZonePuzzle* code) {
  rt::GameObject* key = code && code->keyTrf ? code->keyTrf.Get() : nullptr;
  return key ? key->GetComponent<EventActionGetItem>() : nullptr;
}
}  // namespace club_pad

void EventActionDdr::SetKeyTapHook(bool on) {
  ClubDdrZonePuzzle* code = clubDdrZonePuzzle.Get();
  rt::GameObject* key = code && code->keyTrf ? code->keyTrf.Get() : nullptr;
  TouchThing* touch = key ? key->GetComponent<TouchThing>() : nullptr;
  if (!touch) return;
  if (!on) {
    touch->tapWhileMoveLocked = nullptr;
    return;
  }
  // The hook is stored on the key's touch object, so it holds a reference it can test rather than
  // a bare pointer to the pad.
  rt::Ref<EventActionDdr> self(this);
  touch->tapWhileMoveLocked = [self] {
    if (self) self->TapKeyWhileDancing();
  };
}

void EventActionDdr::TapKeyWhileDancing() {
  ClubDdrZonePuzzle* code = clubDdrZonePuzzle.Get();
  EventActionGetItem* pickup = club_pad::KeyPickup(code);
  // A pickup is found only through `code`, so past the first test `code` is not null.
  if (!pickup || pickup->CheckIsGet() || !code->lastKeyOnOffer || !code->lastKeyOnOffer->ActiveInHierarchy()) return;
  LockReason* lock = UIManager::HeroMoveLock();
  if (!lock) return;
  // The key is drawn from its first frame of falling, while the camera still
  // holds close and then while the hero steps off: a tap on it then is kept,
  // else it read as a tap that ended the dance and walked him away.
  if (lock->strings.count(code->allLockReasonStr) || (stepping_ && !isPlayerDdrMode)) {
    keyTapPending_ = true;
    return;
  }
  // A tap while he is still walking on ends here and is not kept.
  if (!isPlayerDdrMode || playingJump || stepping_) return;
  // Only the pad's own hold: not during a line or another pickup.
  if (lock->strings.size() != 1 || !lock->strings.count(moveLockReasonStr)) return;
  // Held through the whole taking, so arrows, the close button and EndDance cannot start a second
  // move.
  playingJump = true;
  StartRoutine(TakeKeyRoutine());
}

namespace club_pad {
// The pad's two tap areas: while up and while sunk (one is active at a time).
std::vector<TouchThing*> PadTouches(rt::GameObject* pad) {
  std::vector<TouchThing*> out;
  if (!pad) return out;
  // The areas are found by child name; one that is renamed or missing is silently left out, and
  // taps on it are not kept.
  for (const char* name : {"Tap", "SunkTap"})
    if (rt::GameObject* g = pad->FindChild(name))
      if (TouchThing* t = g->GetComponent<TouchThing>()) out.push_back(t);
  return out;
}
}  // namespace club_pad

void EventActionDdr::KeepPadTaps(bool on) {
  std::vector<TouchThing*> touches = club_pad::PadTouches(gameObject());
  if (on) {
    // Forgets a tap left from an earlier hold, so that just one made during this hold is replayed.
    padTapPending_ = false;
    rt::Ref<EventActionDdr> self(this);
    for (TouchThing* t : touches)
      t->tapWhileMoveLocked = [self] {
        if (self) self->padTapPending_ = true;
      };
    return;
  }
  // The hooks come off before the replay, so the touch below cannot be caught and kept again.
  for (TouchThing* t : touches) t->tapWhileMoveLocked = nullptr;
  if (!padTapPending_) return;
  padTapPending_ = false;
  // The kept tap goes to whichever tap area is shown now, as a fresh tap.
  for (TouchThing* t : touches)
    if (t->gameObject()->ActiveInHierarchy()) {
      // The replay uses the area's own position, not the point the finger touched, and returns
      // after one area so that one tap gives one touch.
      t->DoTouch(t->gameObject()->transform.Position());
      return;
    }
}

void EventActionDdr::EndDance() {
  // Not dancing, or the key is being taken (that steps off by itself).
  if (!isPlayerDdrMode || playingJump || stepping_) return;
  // A tap kept from the show: take the key from the pad, then step off.
  if (keyTapPending_) {
    keyTapPending_ = false;
    // Set here because TakeKeyRoutine does not set it itself, only clears it.
    playingJump = true;
    StartRoutine(TakeKeyRoutine());
    return;
  }
  PlayHeroOutAnimation();
}

rt::Routine EventActionDdr::TakeKeyRoutine() {
  // Brings him back from whichever arrow he stands on to the centre, where the walk in
  // HeroOutRoutine starts.
  co_await HopRoutine(GetHeroInCenterPosition(), Dir4::Down);
  if (EventActionGetItem* pickup = club_pad::KeyPickup(clubDdrZonePuzzle.Get())) pickup->StartEventAction();
  // The got-item line holds the hero's moves until it is read.
  std::string mine = moveLockReasonStr;
  // Done when the pad's own reason is the sole one left: with the pad's and a line's reasons both
  // present it waits, and with just the pad's it goes on.
  auto lineDone = [mine] {
    LockReason* lock = UIManager::HeroMoveLock();
    return !lock || (lock->strings.size() == 1 && lock->strings.count(mine));
  };
  co_await rt::Until(lineDone);
  // Has to be cleared before the next call, which refuses to start while it is set.
  playingJump = false;
  PlayHeroOutAnimation();
}

// Bound to the key's pick-up: after its got-item line, where the key leads.
void EventActionDdr::SayKeyTaken() {
  if (!keyTakenDialogue.dialougePieces.empty()) StartRoutine(KeyTakenLineRoutine());
}

rt::Routine EventActionDdr::KeyTakenLineRoutine() {
  // One frame lets the got-item line start; a wait begun before it could find no dialogue and end
  // at once.
  co_await rt::Frames(1);
  auto gotLineDone = WaitForDialogueEnd::Wait();
  co_await gotLineDone;
  DialougeStatic::PlayThis(keyTakenDialogue, nullptr, true);
}

void EventActionDdr::PlayWrongDance() {
  SoundExtensions::PlayCommon(&SoundManager::errorClip);
  // A short sideways shake ("no") of the pad's picture only: the hero stays on his arrow.
  if (rt::GameObject* v = visualTrf.Get()) {
    rt::KillTweensOf(v);
    // A shake that is cut short leaves the picture off its place, so it is set back before the new
    // one takes its starting point.
    v->transform.SetLocalPosition(onPosition);
    rt::Ref<rt::GameObject> vr(v);
    rt::Vec3 rest = onPosition;
    rt::DOShakePosition(v, 0.4f, rt::Vec3{2, 0, 0}, 20, 90, true, true).OnComplete([vr, rest] {
      if (vr) vr->transform.SetLocalPosition(rest);
    });
  }
  StageClub* club = stageClub.Get();
  StageClubUI* ui = club ? club->stageClubUI.Get() : nullptr;
  if (ui && !wrongDanceText.IsEmpty()) ui->MakePopUpText(wrongDanceText.GetLocalizedString(), 2.6f);
}

// ---------- the dance code ----------

RT_REGISTER(ClubDdrZonePuzzle) {
  b.Base<InputArrayPassword>();
  RT_FIELD(eventActionDdr);
  RT_FIELD(lastKeyOnOffer);
  RT_FIELD(keyTrf);
  RT_FIELD(shadowTrf);
  RT_FIELD(shadowRen);
  RT_FIELD(fallStartPosition);
  RT_FIELD(fallEndPosition);
  RT_FIELD(clearZoneObj);
  RT_FIELD(twinkleObjs);
  RT_FIELD(allLockReasonStr);
  RT_FIELD(ddrClearClip);
  RT_FIELD(keyFallClip);
}

// Puts up the solved state at once, with the key at its parent's origin and none of the lights,
// camera moves or fall of ClearRoutine.
void ClubDdrZonePuzzle::SolveAction(bool) {
  if (lastKeyOnOffer) lastKeyOnOffer->SetActive(true);
  if (clearZoneObj) clearZoneObj->SetActive(true);
  if (keyTrf) keyTrf->transform.SetLocalPosition({0, 0, 0});
}

rt::RoutineHandle ClubDdrZonePuzzle::PlayClearAnimation() { return StartRoutine(ClearRoutine()); }

rt::Routine ClubDdrZonePuzzle::ClearRoutine() {
  showing_ = true;
  // Saved before the show, so a quit in the middle of it keeps the puzzle solved.
  solveSaver.SetValue(true);
  UIManager::SetAllLock(allLockReasonStr, true);
  if (CharacterMoveController* mc = Hero::GetMover()) mc->FaceDir4(Dir4::Up);
  if (clearZoneObj) clearZoneObj->SetActive(true);
  club_pad::CamY(club_pad::SectionCam().y, 1);
  club_pad::MusicVolume(0.3f);
  if (ddrClearClip) SoundExtensions::FilterPlay(ddrClearClip);
  // Ten steps of 0.25 seconds make 2.5 seconds, with one light on at a time. With three lights,
  // step 3 is back at index 0; an empty list skips the loop, which also keeps the modulo from
  // dividing by zero.
  for (int step = 0; step < 10 && !twinkleObjs.empty(); ++step) {
    for (auto& o : twinkleObjs)
      if (o) o->SetActive(false);
    if (auto& lit = twinkleObjs[static_cast<size_t>(step) % twinkleObjs.size()]) lit->SetActive(true);
    co_await rt::Seconds(0.25f);
  }
  co_await StartRoutine(KeyFallRoutine());
  club_pad::MusicVolume(1);
  // The key lies there now: the input opens before the camera's way back, so
  // a tap on the key then takes it (it hit the input block and read as lost).
  UIManager::SetAllLock(allLockReasonStr, false);
  float camY = eventActionDdr ? eventActionDdr->targetCamPosition.y : club_pad::SectionCam().y;
  // If the key is tapped during this second, TakeKeyRoutine has charge of stepping off, and
  // EndDance below leaves it alone.
  co_await club_pad::CamY(camY, 1);
  showing_ = false;
  // The dance is over: the arrows go and the hero steps off, so the key lies
  // in plain sight and nothing is left on screen that no longer does anything.
  if (EventActionDdr* pad = eventActionDdr.Get()) pad->EndDance();
}

rt::Routine ClubDdrZonePuzzle::KeyFallRoutine() {
  if (lastKeyOnOffer) lastKeyOnOffer->SetActive(true);
  rt::GameObject* key = keyTrf.Get();
  if (!key) co_return;
  key->transform.SetLocalPosition({fallStartPosition.x, fallStartPosition.y, 0});
  if (rt::SpriteRenderer* sh = shadowRen.Get()) {
    sh->color.a = 0;
    // The shadow waits 0.3 seconds and fades in to an alpha of 0.3 over 0.2, so it is complete at
    // 0.5, just as the key lands.
    rt::DOValue(
        sh, [sh] { return sh->color.a; }, [sh](float a) { sh->color.a = a; }, 0.3f, 0.2f)
        .SetDelay(0.3f)
        .SetEase(rt::Ease::Linear);
  }
  float end = fallEndPosition.y;
  co_await rt::DOLocalMoveY(key, end, 0.5f).SetEase(rt::Ease::InQuad);
  if (keyFallClip) SoundExtensions::FilterPlay(keyFallClip);
  // `key` is a bare pointer, so the reference is tested again after each wait in case the object
  // went away meanwhile.
  if (!keyTrf) co_return;
  // The two bounces rise to local heights 10 and 2, which are not distances above `end`. With the
  // 0.5-second drop, the whole fall takes one second.
  co_await rt::DOLocalMoveY(key, 10, 0.15f).SetEase(rt::Ease::OutQuad);
  if (!keyTrf) co_return;
  co_await rt::DOLocalMoveY(key, end, 0.15f).SetEase(rt::Ease::InQuad);
  if (!keyTrf) co_return;
  co_await rt::DOLocalMoveY(key, 2, 0.1f).SetEase(rt::Ease::OutQuad);
  if (!keyTrf) co_return;
  co_await rt::DOLocalMoveY(key, end, 0.1f).SetEase(rt::Ease::InQuad);
}

// ---------- the hopping cousins ----------

RT_REGISTER(PopEventMouseJumpMouse) {
  RT_FIELD(visualTrf);
  RT_FIELD(shadowTrf);
  RT_FIELD(stepRen);
  RT_FIELD(doJump);
  RT_FIELD(doIdle);
}

void PopEventMouseJumpMouse::DoReset() {
  // The routine is stopped before the tweens are killed, so it cannot go on to start the next half
  // of the hop.
  if (jumpingCor) jumpingCor.Stop();
  if (visualTrf) {
    rt::KillTweensOf(visualTrf.Get());
    visualTrf->transform.SetLocalPosition({0, 0, 0});
  }
  if (shadowTrf) {
    rt::KillTweensOf(shadowTrf.Get());
    shadowTrf->transform.SetLocalScale({1, 1, 1});
  }
  jumping = false;
  jumps = 0;
  if (stepRen) stepRen->gameObject()->SetActive(false);
}

rt::RoutineHandle PopEventMouseJumpMouse::PlayJumpAnimation() {
  // The handle is kept so that DoReset can stop a hop midway, and returned so that the loop can
  // wait for its end.
  jumpingCor = StartRoutine(JumpRoutine());
  return jumpingCor;
}

rt::Routine PopEventMouseJumpMouse::JumpRoutine() {
  jumping = true;
  ++jumps;
  SoundExtensions::PlayCommon(&SoundManager::jumpingUpClip);
  if (shadowTrf) rt::DOScale(shadowTrf.Get(), 0.9f, 0.25f);
  // Up 24 units and down again at 0.25 seconds each way, with the shadow shrinking to 0.9 and
  // growing back in step.
  if (visualTrf) co_await rt::DOLocalMoveY(visualTrf.Get(), 24, 0.25f);
  if (shadowTrf) rt::DOScale(shadowTrf.Get(), 1, 0.25f).SetEase(rt::Ease::InQuad);
  if (visualTrf) co_await rt::DOLocalMoveY(visualTrf.Get(), 0, 0.25f).SetEase(rt::Ease::InQuad);
  jumping = false;
}

RT_REGISTER(PopEventMouseJump) {
  RT_FIELD(myPopEvent);
  RT_FIELD(popEventMouseJumps);
  RT_FIELD(clubDdrZone);
  RT_FIELD(stepSprites);
}

void PopEventMouseJump::DoInit() {
  if (!myPopEvent) return;
  rt::Ref<PopEventMouseJump> self(this);
  myPopEvent->staticOpenAction.Add(
      [self] {
        if (self) self->OnOpen();
      },
      this);
  myPopEvent->staticCloseAction.Add(
      [self] {
        if (self) self->OnClose();
      },
      this);
}

void PopEventMouseJump::OnOpen() {
  for (auto& m : popEventMouseJumps)
    if (m) m->DoReset();
  loopCor.Stop();
  // A loop still holding an older number ends itself at its next check, so two loops cannot go on
  // numbering the same mice.
  ++loopGeneration_;
  loopCor = StartRoutine(LoopRoutine());
}

void PopEventMouseJump::OnClose() {
  // The loop ends with its close-up and starts again from the first slot.
  loopCor.Stop();
  ++loopGeneration_;
  for (auto& m : popEventMouseJumps)
    if (m) m->DoReset();
}

void PopEventMouseJump::HideSteps() {
  for (auto& m : popEventMouseJumps)
    if (m && m->stepRen) m->stepRen->gameObject()->SetActive(false);
}

void PopEventMouseJump::ShowStep(PopEventMouseJumpMouse* mouse, size_t step) {
  // `step` counts from 0 along the answer; past the last sprite the mouse still hops, but no
  // number is shown.
  if (!mouse || !mouse->stepRen || step >= stepSprites.size()) return;
  mouse->stepRen->sprite = stepSprites[step];
  mouse->stepRen->gameObject()->SetActive(true);
}

rt::Routine PopEventMouseJump::LoopRoutine() {
  const int generation = loopGeneration_;
  co_await rt::Seconds(0.5f);
  while (clubDdrZone && generation == loopGeneration_) {
    // Each round numbers the mice afresh as they hop; all numbers stay up
    // through the pause at its end.
    HideSteps();
    for (size_t i = 0; i < clubDdrZone->answerSavers.size() && generation == loopGeneration_; ++i) {
      int v = clubDdrZone->answerSavers[i].GetValue();
      // Each answer value is the index of a mouse. For {2, 0}, mouse 2 hops first with sprite 0,
      // then mouse 0 with sprite 1. If a value repeats, that mouse's later number replaces its
      // earlier one; a value with no mouse leaves just the pause.
      if (v >= 0 && v < static_cast<int>(popEventMouseJumps.size()) && popEventMouseJumps[static_cast<size_t>(v)]) {
        PopEventMouseJumpMouse* m = popEventMouseJumps[static_cast<size_t>(v)].Get();
        ShowStep(m, i);
        co_await m->PlayJumpAnimation();
      }
      co_await rt::Seconds(0.3f);
    }
    co_await rt::Seconds(2);
  }
}
