/*
 * Runs two toilet room props, a wash stand and a urinal, whose progress is kept in savers. At the
 * stand, turning the tap on fills the empty thing lying in the basin, and the mop wipes the
 * mirror's stain once. The urinal takes the water gun on one tap and fires it on the next, which
 * uncovers the gray key. Savers are written before the long animations start, so leaving in the
 * middle loses no progress. The stand's sound loop and its pumping flag are shared by nearly all
 * of its water steps.
 */
#include "stages/club/ClubToiletProps.h"

#include "stage/actions/TapAnswer.h"
#include "stage/dialogue/DialougeStatic.h"

#include "core/AudioSourcePool.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_renderer.h"
#include "stage/hud/UIManager.h"
#include "stage/items/GetItemUI.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/popitems/PopEventItem.h"
#include "stage/popitems/PopEventItemSetter.h"
#include "stage/popups/PopEvent.h"
#include "stage/popups/PopEventOnOffButton.h"

namespace club_toilet_props {
// An unset object is skipped, so callers need no check of their own.
void Show(const rt::Ref<rt::GameObject>& o, bool b) {
  if (o) o->SetActive(b);
}
void Tap() { SoundExtensions::PlayCommon(&SoundManager::tapClip); }
void Play(const rt::AudioClipRef& clip) {
  if (clip) SoundExtensions::FilterPlay(clip);
}
}  // namespace club_toilet_props


// ---------- wash stand ----------

RT_REGISTER(PopEventClubWashStand) {
  RT_FIELD(myPopEvent);
  RT_FIELD(waterLoopClip);
  RT_FIELD(popEventOnOffButton);
  RT_FIELD(waterPillarObj);
  RT_FIELD(waterParticleObj);
  RT_FIELD(emptyWaterGunItem);
  RT_FIELD(fillWaterGunItem);
  RT_FIELD(filledDialogue);
  RT_FIELD(tongFilledDialogue);
  RT_FIELD(basinWrongDialogue);
  RT_FIELD(waterGunObj);
  RT_FIELD(waterLineAnim);
  RT_FIELD(watergunFillLockStr);
  RT_FIELD(waterTubeRen);
  RT_FIELD(waterTubeSprites);
  RT_FIELD(drainClip);
  RT_FIELD(popEventItemSetter);
  RT_FIELD(watertongEmptyItem);
  RT_FIELD(watertongWaterItem);
  RT_FIELD(isMopUseSaver);
  RT_FIELD(mopItemInformation);
  RT_FIELD(mopTrf);
  RT_FIELD(stainObj);
  RT_FIELD(mopStartPosition);
  RT_FIELD(mopEraseDownPosition);
  RT_FIELD(mopEraseUpPosition);
  RT_FIELD(cleaningClip);
  RT_FIELD(stainDialogue);
  RT_FIELD(stainWrongItemDialogue);
  RT_FIELD(cleanMirrorDialogue);
  RT_FIELD(tapOffDialogue);
  RT_METHOD(WaterOn);
  RT_METHOD(WaterOff);
  RT_METHOD(RenewalWaterParticle);
  RT_METHOD(TryMakeWaterTong);
  RT_METHOD(ClickWashStandHole);
  RT_METHOD(ClickStain);
  RT_METHOD(ClickMirror);
}

void PopEventClubWashStand::DoInit() {
  if (PopEvent* pop = myPopEvent.Get()) {
    // The handlers test a Ref to the stand before using it, so a call that comes after the stand
    // is gone does nothing.
    rt::Ref<PopEventClubWashStand> self(this);
    pop->staticOpenAction.Add([self] {
      if (self) self->TryWaterLoopActive();
    }, this);
    pop->staticCloseAction.Add([self] {
      if (self) self->TryWaterLoopDisactive();
    }, this);
  }
  isMopUseSaver.CheckResetDefault();
  stainObj.SetActive(!isMopUseSaver.GetValue());
  // The water's picture follows the tap's saved state. No sound starts here: the loop waits for
  // the close-up's open action.
  bool on = IsTapOn();
  waterPillarObj.SetActive(on);
  RenewalWaterParticle();
}

void PopEventClubWashStand::OnDestroy() {
  // The loop is pooled and outlives the scene objects: hand it back.
  TryWaterLoopDisactive();
}

// A stand with no button set counts as having its tap off.
bool PopEventClubWashStand::IsTapOn() { return popEventOnOffButton && popEventOnOffButton->isOnOffSaver.GetValue(); }

void PopEventClubWashStand::TryWaterLoopActive() {
  PopEvent* pop = myPopEvent.Get();
  // Both the open action and WaterOn come here, so either may happen first; the loop starts once
  // the close-up is open, the tap is on and no pump runs.
  if (!pop || !pop->isOn || !IsTapOn() || pumping_) return;
  // One loop at most: a second start would leave the first playing with nobody to stop it.
  if (waterLoopPool) return;
  waterLoopPool = SoundExtensions::PopLoopPlay(waterLoopClip);
}

void PopEventClubWashStand::TryWaterLoopDisactive() {
  if (!waterLoopPool) return;
  AudioSourcePool* s = waterLoopPool.Get();
  // The member is cleared before the source is handed back, so a second call finds nothing to stop
  // and cannot disable a pooled source that someone else may be using by then.
  waterLoopPool = nullptr;
  s->DisableObject();
}

void PopEventClubWashStand::WaterOn() {
  TryWaterLoopActive();
  waterPillarObj.SetActive(true);
  RenewalWaterParticle();
  // Comes last because an empty gun in the basin starts the pump, which takes back the loop and
  // hides the pillar turned on above.
  TryMakeWaterTong();
}

// Once the filled thing is out of the basin the tap shuts itself: a stream
// left running over an empty basin for the rest of the game read as a fault.
void PopEventClubWashStand::TurnTapOff() {
  PopEventOnOffButton* tap = popEventOnOffButton.Get();
  // A tap already off is left alone, so callers need not know its state.
  if (!tap || !tap->isOnOffSaver.GetValue()) return;
  tap->isOnOffSaver.SetValue(false);
  tap->SetUp();
  WaterOff();  // the button's own hook may not be wired to this stand
}

void PopEventClubWashStand::WaterOff() {
  waterPillarObj.SetActive(false);
  club_toilet_props::Show(waterParticleObj, false);
  TryWaterLoopDisactive();
}

void PopEventClubWashStand::RenewalWaterParticle() {
  PopEventItemSetter* slot = popEventItemSetter.Get();
  // The item field is tested by itself: an empty basin gives null, which would equal an unset
  // field and count as filled.
  bool filledTong = slot && watertongWaterItem && slot->GetOnItemInformation() == watertongWaterItem.Get();
  club_toilet_props::Show(waterParticleObj, filledTong && IsTapOn());
}

void PopEventClubWashStand::TryMakeWaterTong() {
  if (!IsTapOn() || pumping_) return;
  PopEventItemSetter* slot = popEventItemSetter.Get();
  if (!slot) return;
  ItemInformation* lying = slot->GetOnItemInformation();
  if (!lying) return;
  // The two fillings differ: the tong is swapped in place and stays in the basin until it is
  // tapped, while the gun leaves the basin and goes through the pump.
  if (lying == watertongEmptyItem.Get()) {
    slot->SetPopEventItem(watertongWaterItem.Get());
    RenewalWaterParticle();
  } else if (lying == emptyWaterGunItem.Get()) {
    PlayWaterGunFillAnimation();
  }
}

void PopEventClubWashStand::ClickWashStandHole() {
  if (pumping_) return;
  PopEventItemSetter* slot = popEventItemSetter.Get();
  if (!slot) return;
  // Read before ClickItemZone, which may change what lies in the basin; comparing before with now
  // tells what this tap did.
  ItemInformation* before = slot->GetOnItemInformation();
  ItemManager* items = ItemManager::Instance();
  // With lines to say, the filled tong is handed over here and its picture stays up until the
  // dialogue's callback takes it down. Without lines the tap goes on to ClickItemZone like any
  // other.
  if (before && before == watertongWaterItem.Get() && items && !tongFilledDialogue.dialougePieces.empty()) {
    items->AddItemToHero(before, true);
    slot->RemovePopEventItem();
    TurnTapOff();
    if (items->getItemUI) items->getItemUI->GetItemUIOn(before);
    DialougeStatic::PlayThis(tongFilledDialogue, [] {
      if (ItemManager* m = ItemManager::Instance()) m->GetItemUIOff();
    }, true);
    UIManager::PlayCommonSound(&SoundManager::getItemClip);
    return;
  }
  // Held is set only when the basin was empty, so the wrong item lines cannot come up over
  // something already lying there.
  ItemInformation* held = !before && items ? items->GetEquipItemInformation() : nullptr;
  slot->ClickItemZone();
  if (held && slot->isActive && slot->FindIndexByItemInformation(held) < 0 && !basinWrongDialogue.dialougePieces.empty()) {
    DialougeStatic::PlayThis(basinWrongDialogue, nullptr, true);
    return;
  }
  ItemInformation* now = slot->GetOnItemInformation();
  if (before && before == watertongWaterItem.Get() && !now) TurnTapOff();
  // The hint is for an empty thing laid down by this very tap while the water is off. One that lay
  // there before has now equal to before and gets no hint.
  bool empty = now && (now == watertongEmptyItem.Get() || now == emptyWaterGunItem.Get());
  if (empty && now != before && !IsTapOn() && !tapOffDialogue.dialougePieces.empty())
    DialougeStatic::PlayThis(tapOffDialogue, nullptr, true);
}

void PopEventClubWashStand::PlayWaterGunFillAnimation() {
  if (PopEventItemSetter* slot = popEventItemSetter.Get()) slot->RemovePopEventItem();
  // The gun is the player's from here on, even if the stage is left mid-pump.
  if (ItemManager* items = ItemManager::Instance()) items->AddItemToHero(fillWaterGunItem.Get(), true);
  // Set before the routine starts: until PumpRoutine clears it, basin taps, further filling and
  // the water loop are all turned away.
  pumping_ = true;
  StartRoutine(PumpRoutine());
}

rt::Routine PopEventClubWashStand::PumpRoutine() {
  // A local copy keeps the lock and the unlock on the same name across the waits.
  std::string lock = watergunFillLockStr;
  UIManager::SetAllLock(lock, true);
  TryWaterLoopDisactive();
  club_toilet_props::Show(waterGunObj, true);
  waterPillarObj.SetActive(false);
  if (waterLineAnim) waterLineAnim->Play("WaterPush");
  AudioSourcePool* drain = SoundExtensions::PopLoopPlay(drainClip);
  // The Ref is tested after the waits, since the pooled source may be gone by then.
  rt::Ref<AudioSourcePool> drainRef(drain);
  // Each picture holds for 0.3 seconds, so five of them would take 1.5, and the pause after the
  // loop adds 0.5.
  for (const rt::SpritePtr& s : waterTubeSprites) {
    if (waterTubeRen) waterTubeRen->sprite = s;
    co_await rt::Seconds(0.3f);
  }
  co_await rt::Seconds(0.5f);
  if (drainRef) drainRef->DisableObject();
  club_toilet_props::Show(waterGunObj, false);
  pumping_ = false;
  // The pump only hid the water and left the tap's saver on; without this the loop would start
  // again when the close-up is next opened.
  TurnTapOff();
  UIManager::SetAllLock(lock, false);
  ItemManager* items = ItemManager::Instance();
  if (!items) co_return;
  if (filledDialogue.dialougePieces.empty()) {
    items->AddItemToHeroWithUI(fillWaterGunItem.Get(), false);
    co_return;
  }
  if (items->getItemUI) items->getItemUI->GetItemUIOn(fillWaterGunItem.Get());
  DialougeStatic::PlayThis(filledDialogue, [] {
    if (ItemManager* m = ItemManager::Instance()) m->GetItemUIOff();
  }, true);
  UIManager::PlayCommonSound(&SoundManager::getItemClip);
}

void PopEventClubWashStand::ClickStain() {
  // ClickStain and ClickMirror pass taps to each other on opposite values of the same saver, so
  // one of them always handles the tap and the calls cannot circle.
  if (isMopUseSaver.GetValue()) {
    ClickMirror();
    return;
  }
  ItemInformation* held = ItemManager::HeldItem();
  if (held && held != mopItemInformation.Get() && stainWrongItemDialogue.Count() > 0) {
    // Players tried the bucket's water on it: the plain refusal did not say a scrub was wanted.
    DialougeStatic::PlayThis(stainWrongItemDialogue, nullptr, true);
    SoundExtensions::PlayCommon(&SoundManager::tapClip);
    return;
  }
  // An unset mop field is caught first: with nothing held, both sides would be null and the wipe
  // would start without a mop.
  if (!mopItemInformation || held != mopItemInformation.Get()) {
    // A description: another item held gets the refusal instead.
    TapAnswer::Describe([this] {
      DialougeStatic::PlayThis(stainDialogue, nullptr, true);
      SoundExtensions::PlayCommon(&SoundManager::tapClip);
    });
    return;
  }
  // Saved before the wipe is played: if the stage is left halfway, the mop is spent but DoInit
  // finds the stain gone.
  isMopUseSaver.SetValue(true);
  if (ItemManager* items = ItemManager::Instance()) items->RemoveEquipItem();
  StartRoutine(WipeRoutine());
}

void PopEventClubWashStand::ClickMirror() {
  if (!isMopUseSaver.GetValue()) {
    ClickStain();
    return;
  }
  if (cleanMirrorDialogue.dialougePieces.empty()) return;
  TapAnswer::Describe([this] {
    DialougeStatic::PlayThis(cleanMirrorDialogue, nullptr, true);
    SoundExtensions::PlayCommon(&SoundManager::tapClip);
  });
}

rt::Routine PopEventClubWashStand::WipeRoutine() {
  static const std::string kLock = "MopAnimation";
  UIManager::SetAllLock(kLock, true);
  club_toilet_props::Tap();
  rt::GameObject* mop = mopTrf.Get();
  auto at = [](rt::Vec2 p) { return rt::Vec3{p.x, p.y, 0}; };
  if (mop) {
    mop->SetActive(true);
    mop->transform.SetLocalPosition(at(mopStartPosition));
    co_await rt::DOLocalMove(mop, at(mopEraseDownPosition), 0.7f).SetEase(rt::Ease::Linear);
  }
  club_toilet_props::Play(cleaningClip);
  // Three strokes of 0.3 seconds up and 0.3 down take 1.8 in all. The stain goes after the first
  // upward move; hiding it again in later rounds changes nothing.
  for (int i = 0; i < 3; ++i) {
    // The Ref is tested again before each move, because mop is a bare pointer and its object may
    // be destroyed during a wait.
    if (mopTrf) co_await rt::DOLocalMove(mop, at(mopEraseUpPosition), 0.3f);
    stainObj.SetActive(false);
    if (mopTrf) co_await rt::DOLocalMove(mop, at(mopEraseDownPosition), 0.3f);
  }
  if (mopTrf) {
    co_await rt::DOLocalMove(mop, at(mopStartPosition), 0.7f).SetEase(rt::Ease::Linear);
    if (mopTrf) mop->SetActive(false);
  }
  UIManager::SetAllLock(kLock, false);
}

// ---------- urinal ----------

RT_REGISTER(PopEventUrinal) {
  RT_FIELD(isWaterGunOnSaver);
  RT_FIELD(isGrayKeyOnSaver);
  RT_FIELD(grayKeyOnOffer);
  RT_FIELD(grayKeyItem);
  RT_FIELD(watergunItem);
  RT_FIELD(watergunObject);
  RT_FIELD(waterGunStartPosition);
  RT_FIELD(waterGunEndPosition);
  RT_FIELD(waterParticleObj);
  RT_FIELD(stickerObj);
  RT_FIELD(waterShotClip);
  RT_METHOD(ClickThis);
  RT_FIELD(stickerDialogue);
  RT_FIELD(doneDialogue);
  RT_FIELD(gunSetDialogue);
}

void PopEventUrinal::DoInit() {
  isWaterGunOnSaver.CheckResetDefault();
  isGrayKeyOnSaver.CheckResetDefault();
  bool gun = isWaterGunOnSaver.GetValue();
  bool key = isGrayKeyOnSaver.GetValue();
  club_toilet_props::Show(watergunObject, gun);
  // A gun set earlier goes straight to its end place, without the slide that ClickThis plays.
  if (gun && watergunObject) watergunObject->transform.SetLocalPosition({waterGunEndPosition.x, waterGunEndPosition.y, 0});
  club_toilet_props::Show(grayKeyOnOffer, key);
  // Sticker and key are opposites of one saver, so a reload shows either the covered or the
  // uncovered state.
  club_toilet_props::Show(stickerObj, !key);
  club_toilet_props::Show(waterParticleObj, false);
}

void PopEventUrinal::ClickThis() {
  // Two savers make three states: no gun, gun set, key out. A tap moves at most one state on, so
  // placing the gun and firing it take two taps.
  if (isWaterGunOnSaver.GetValue()) {
    if (isGrayKeyOnSaver.GetValue()) {
      if (!doneDialogue.dialougePieces.empty())
        TapAnswer::Describe([this] { DialougeStatic::PlayThis(doneDialogue, nullptr, true); });
      return;
    }
    // Written before the jet starts, so another tap cannot fire it twice, and leaving during the
    // spray still brings the key back through DoInit.
    isGrayKeyOnSaver.SetValue(true);
    StartRoutine(JetRoutine());
    return;
  }
  // With no item set in the scene, no held item can match, and the tap gets the sticker's lines.
  if (!watergunItem || ItemManager::HeldItem() != watergunItem.Get()) {
    if (!stickerDialogue.dialougePieces.empty())
      TapAnswer::Describe([this] { DialougeStatic::PlayThis(stickerDialogue, nullptr, true); });
    return;
  }
  if (ItemManager* items = ItemManager::Instance()) items->RemoveEquipItem();
  isWaterGunOnSaver.SetValue(true);
  if (rt::GameObject* g = watergunObject.Get()) {
    g->SetActive(true);
    g->transform.SetLocalPosition({waterGunStartPosition.x, waterGunStartPosition.y, 0});
    rt::DOLocalMove(g, {waterGunEndPosition.x, waterGunEndPosition.y, 0}, 0.3f);
  }
  club_toilet_props::Tap();
  if (!gunSetDialogue.dialougePieces.empty()) DialougeStatic::PlayThis(gunSetDialogue, nullptr, true);
}

rt::Routine PopEventUrinal::JetRoutine() {
  static const std::string kLock = "WaterPlayLock";
  UIManager::SetAllLock(kLock, true);
  club_toilet_props::Play(waterShotClip);
  club_toilet_props::Show(stickerObj, false);
  club_toilet_props::Show(waterParticleObj, true);
  // The key is shown as the spray begins, so the two seconds only hold the water and the lock; it
  // is already in place when the lock goes.
  club_toilet_props::Show(grayKeyOnOffer, true);
  co_await rt::Seconds(2.0f);
  club_toilet_props::Show(waterParticleObj, false);
  UIManager::SetAllLock(kLock, false);
}
